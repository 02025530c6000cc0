#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "alerts/AlertViewController.h"
#include "catalogue/FoodEntity.h"
#include "catalogue/ProductsController.h"
#include "catalogue/ProductsEntity.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "layout/PlexaCustomSprite.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessProduct.h"
#include "map/FoodGameObject.h"
#include "map/MapLayer.h"
#include "screens/UILayer.h"
#include "shell/GameApplication.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "support/InGameFixture.h"

using namespace engine;

namespace {

// The real game in this process, headless against the local game server, at the window size of
// the parameter: the stall products dialog and the quick sell over the circus map.
class StallDialogInGame : public InGameFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    std::string folderTag() const override { return "stalldlg"; }
    std::pair<int, int> windowSize() const override { return GetParam(); }
    void shoot(const std::string& name) { saveShot(name + "-" + std::to_string(GetParam().first) + ".png"); }

    // A label counts by its laid-out text, centred in its box; anything else by its content.
    static Box worldBox(const Node* node) {
        const Size size = node->getContentSize();
        Point from(0, 0), to(size.width, size.height);
        if (const auto* label = dynamic_cast<const Label*>(node)) {
            const Size text = label->getTextSize();
            const float left =
                label->getHorizontalAlignment() == TextHAlignment::Left ? 0 : (size.width - text.width) / 2;
            // Text in a box starts at its top; a label without a box is its text.
            const float bottom = label->getDimensions().height > 0 ? size.height - text.height
                                                                   : (size.height - text.height) / 2;
            from = Point(left, bottom);
            to = Point(left + text.width, bottom + text.height);
        }
        const Point a = node->convertToWorldSpace(from);
        const Point b = node->convertToWorldSpace(to);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // Every label with text and every button of the panel lies inside the panel and the window.
    // `besidePanel` (the free-bananas button) only has to lie inside the window.
    void expectContentInside(const Node* panel, const std::string& what, const Node* besidePanel = nullptr) {
        const Size win = Director::getInstance()->getWinSize();
        const Box window{0, 0, win.width, win.height};
        const Box outer = worldBox(panel);
        EXPECT_TRUE(inside(outer, window)) << what << ": panel off the window";
        std::function<void(const Node*)> walk = [&](const Node* node) {
            for (const Node* child : node->getChildren()) {
                if (child == besidePanel) {
                    EXPECT_TRUE(inside(worldBox(child), window)) << what << ": free bananas off the window";
                    continue;
                }
                const auto* label = dynamic_cast<const Label*>(child);
                const auto* picture = dynamic_cast<const Sprite*>(child);
                const bool counts = (label && !label->getString().empty()) ||
                                    dynamic_cast<const MenuItem*>(child) ||
                                    (picture && picture->getContentSize().width > 0);
                if (counts && child->isVisible()) {
                    const Box box = worldBox(child);
                    EXPECT_TRUE(inside(box, outer))
                        << what << ": "
                        << (label     ? label->getString()
                            : picture ? "picture"
                                      : "button")
                        << " at " << box.left << "," << box.bottom << "-" << box.right << "," << box.top
                        << " outside " << outer.left << "," << outer.bottom << "-" << outer.right << ","
                        << outer.top;
                    EXPECT_TRUE(inside(box, window)) << what << ": off the window";
                }
                walk(child);
            }
        };
        walk(panel);
    }
};

// The rows of the stall dialog's panel, in the order they were built.
std::vector<Node*> rowsOf(Node* panel) {
    std::vector<Node*> rows;
    for (Node* child : panel->getChildren())
        if (dynamic_cast<PlexaCustomSprite*>(child)) rows.push_back(child);
    return rows;
}

MenuItem* firstButton(Node* node) {
    for (Node* child : node->getChildren())
        if (auto* menu = dynamic_cast<Menu*>(child))
            for (Node* item : menu->getChildren())
                if (auto* button = dynamic_cast<MenuItem*>(item)) return button;
    return nullptr;
}

AlertViewController* shownDialog() {
    for (Node* child : UILayer::getLayer()->getChildren())
        if (auto* dialog = dynamic_cast<AlertViewController*>(child); dialog && dialog->getShownType() >= 0)
            return dialog;
    return nullptr;
}

// A tap on the open cart at level 3: a start row, a selling row with its countdown and quick
// sell, a locked row and a second seller; the quick sell's confirmation over the same layer.
TEST_P(StallDialogInGame, StartLockedAndSellingRowsAndTheQuickSellLieInsideTheWindow) {
    GameApplication app;
    startGame(app);
    GameController* game = GameController::getInstance();
    GameScoreDetails::getInstance()->setCurrentLevel(3);
    FoodGameObject* cart = placeCart();
    ASSERT_NE(cart, nullptr);
    Array* lines = cart->getProducts();
    ASSERT_EQ(lines->count(), 4u);
    for (std::size_t i : {1u, 3u}) {
        auto* line = lines->objectAtIndexAs<BusinessProduct>(i);
        line->setProductState(BusinessProduct::kSelling);
        line->setCurrentMakes(std::max(2, line->getTotalMakes() / 2));
    }
    lines->objectAtIndexAs<BusinessProduct>(3)->setProductState(BusinessProduct::kSelling);
    ASSERT_GT(lines->objectAtIndexAs<BusinessProduct>(2)->getStoreObject()->getRequiredLevel(), 3);

    cart->touchUpdate();
    frames(10);
    AlertViewController* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_alertType, AlertTypeStallProducts);
    EXPECT_EQ(game->getState(), GameStateAlert);
    Node* panel = dialog->getChildByTag(AlertViewController::kPanelTag);
    ASSERT_NE(panel, nullptr);
    std::vector<Node*> rows = rowsOf(panel);
    ASSERT_EQ(rows.size(), 4u);
    // The close button's menu lies over the rows; the free-bananas one beside the panel.
    const Node* freeBananas = nullptr;
    const Node* close = nullptr;
    for (Node* child : panel->getChildren())
        if (auto* menu = dynamic_cast<Menu*>(child))
            (menu->getZOrder() == 2503 ? close : freeBananas) = menu->getChildren().at(0);
    ASSERT_NE(freeBananas, nullptr) << "free bananas from level 3";
    ASSERT_NE(close, nullptr);
    expectContentInside(panel, "stall dialog", freeBananas);
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        EXPECT_GE(worldBox(rows[i]).bottom, worldBox(rows[i + 1]).top - 0.5f) << "rows " << i << " overlap";
    EXPECT_GE(worldBox(rows.back()).bottom, worldBox(close).top - 0.5f) << "close over a row";
    shoot("stall-products");

    // A second passes: the countdowns tick, nothing rebuilds.
    frames(31);
    EXPECT_EQ(dialog->getChildByTag(AlertViewController::kPanelTag), panel);

    firstButton(rows[1])->activate();
    frames(10);
    EXPECT_EQ(shownDialog(), dialog);
    EXPECT_EQ(dialog->m_alertType, AlertTypeQuickSell);
    Node* confirm = dialog->getChildByTag(AlertViewController::kQuickSellPanelTag);
    ASSERT_NE(confirm, nullptr);
    expectContentInside(confirm, "quick sell");
    shoot("quick-sell");
    dialog->removeQuickSellAlert(nullptr);
    frames(5);
    EXPECT_EQ(game->getState(), GameStateCircus);
    EXPECT_EQ(shownDialog(), nullptr);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Widths, StallDialogInGame,
                         ::testing::Values(std::pair{480, 320}, std::pair{800, 480}, std::pair{854, 480},
                                           std::pair{960, 640}, std::pair{1024, 768}, std::pair{1280, 800}),
                         [](const auto& info) { return std::to_string(info.param.first); });
