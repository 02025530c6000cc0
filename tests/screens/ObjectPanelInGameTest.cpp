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
#include "catalogue/ProductsEntity.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/text/Label.h"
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
// the parameter: the HUD's panels over the circus map.
class ObjectPanelInGame : public InGameFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    std::string folderTag() const override { return "panels"; }
    std::pair<int, int> windowSize() const override { return GetParam(); }
    void shoot(const std::string& name) { saveShot(name + "-" + std::to_string(GetParam().first) + ".png"); }

    // A label counts by its laid-out text, centred in its box; anything else by its content.
    static Box worldBox(const Node* node) {
        const Size size = node->getContentSize();
        Point from(0, 0), to(size.width, size.height);
        if (const auto* label = dynamic_cast<const Label*>(node)) {
            const Size text = label->getTextSize();
            from = Point((size.width - text.width) / 2, (size.height - text.height) / 2);
            to = Point((size.width + text.width) / 2, (size.height + text.height) / 2);
        }
        const Point a = node->convertToWorldSpace(from);
        const Point b = node->convertToWorldSpace(to);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // Every label with text and every button of the panel lies inside the panel and the window.
    void expectContentInside(const Node* panel, const std::string& what) {
        const Size win = Director::getInstance()->getWinSize();
        const Box window{0, 0, win.width, win.height};
        const Box outer = worldBox(panel);
        EXPECT_TRUE(inside(outer, window)) << what << ": panel off the window";
        std::function<void(const Node*)> walk = [&](const Node* node) {
            for (const Node* child : node->getChildren()) {
                if (child->getTag() == UILayer::kFreeBananasTag) {
                    EXPECT_TRUE(inside(worldBox(child->getChildren().at(0)), window))
                        << what << ": free bananas";
                    continue;
                }
                const auto* label = dynamic_cast<const Label*>(child);
                const bool counts =
                    (label && !label->getString().empty()) || dynamic_cast<const MenuItem*>(child);
                if (counts && child->isVisible()) {
                    const Box box = worldBox(child);
                    EXPECT_TRUE(inside(box, outer))
                        << what << ": " << (label ? label->getString() : "button") << " at " << box.left
                        << "," << box.bottom << "-" << box.right << "," << box.top << " outside "
                        << outer.left << "," << outer.bottom << "-" << outer.right << "," << outer.top;
                    EXPECT_TRUE(inside(box, window)) << what << ": off the window";
                }
                walk(child);
            }
        };
        walk(panel);
    }
};

TEST_P(ObjectPanelInGame, PanelsBarHintAndEditBoxLieInsideTheirPanelAndTheWindow) {
    GameApplication app;
    startGame(app);
    GameController* game = GameController::getInstance();
    UILayer* hud = UILayer::getLayer();
    FoodGameObject* cart = placeCart();
    ASSERT_NE(cart, nullptr);
    MapLayer::getInstance()->setCurrentObject(cart);
    const long now = BaseGameLayer::getCurrentTimeinMillis() / 1000;

    hud->constructionProgressTimer(3600, now - 1000, "Popcorn Cart", 1, 5);
    frames(10);
    ASSERT_NE(hud->getObjectPanel(), nullptr);
    expectContentInside(hud->getObjectPanel(), "construction");
    {
        // The Free Bananas button beside it stands on the line of Hurry, clear of the window's
        // bottom edge (on it, its rim was cut at 480).
        Node* panel = hud->getObjectPanel();
        Node* freeBananas = panel->getChildByTag(UILayer::kFreeBananasTag);
        ASSERT_NE(freeBananas, nullptr);
        MenuItem* hurry = nullptr;
        for (Node* child : panel->getChildren())
            if (child != freeBananas && dynamic_cast<Menu*>(child) && !child->getChildren().empty())
                hurry = dynamic_cast<MenuItem*>(child->getChildren().front());
        ASSERT_NE(hurry, nullptr);
        const Box offer = worldBox(freeBananas->getChildren().at(0)), own = worldBox(hurry);
        EXPECT_NEAR(offer.bottom, own.bottom, 0.5f);
        EXPECT_GE(offer.bottom, 2.0f);
        // Its caption is art, a quarter of the picture's height: the button is drawn at least 0.6
        // of its picture's size, or the caption does not read (7 px at 480 on the half-size panel).
        const Node* picture = freeBananas->getChildren().at(0);
        EXPECT_GE(offer.top - offer.bottom, 0.6f * picture->getContentSize().height - 0.5f);
    }
    shoot("panel-construction");

    hud->showObjectCollectionProgressBar("o9", 120, now - 30, "Popcorn Cart");
    frames(10);
    ASSERT_NE(hud->getObjectPanel(), nullptr);
    expectContentInside(hud->getObjectPanel(), "collection");
    shoot("panel-collection");

    auto* popcorn = cart->getProducts()->objectAtIndexAs<BusinessProduct>(0);
    popcorn->setCookingDuration(120000);
    popcorn->setStartTime(BaseGameLayer::getCurrentTimeinMillis() - 15000);
    popcorn->setProductState(BusinessProduct::kCooking);
    hud->remainingSeconds = popcorn->getCookingDuration() / 1000 - 15;
    hud->progressBarAnimation(popcorn);
    frames(10);
    ASSERT_NE(hud->getObjectPanel(), nullptr);
    EXPECT_EQ(game->getState(), GameStateProgressPanel);
    expectContentInside(hud->getObjectPanel(), "cooking");
    shoot("panel-cooking");

    popcorn->setProductState(BusinessProduct::kReady);
    hud->createStockBar(popcorn);
    frames(10);
    ASSERT_NE(hud->getStockBar(), nullptr);
    expectContentInside(hud->getStockBar(), "stock");
    shoot("panel-stock");
    hud->moveDownAnimation();
    EXPECT_EQ(hud->getStockBar(), nullptr);
    EXPECT_EQ(game->getState(), GameStateCircus);

    Node* bar = hud->viewForObjectCreation(true, true, "Popcorn Cart");
    frames(15);
    ASSERT_NE(bar, nullptr);
    expectContentInside(bar, "placement bar");
    {
        // Save, Rotate and Remove stand apart.
        std::vector<Box> buttons;
        std::function<void(const Node*)> find = [&](const Node* node) {
            for (const Node* child : node->getChildren()) {
                if (dynamic_cast<const MenuItem*>(child)) buttons.push_back(worldBox(child));
                find(child);
            }
        };
        find(bar);
        ASSERT_EQ(buttons.size(), 3u);
        for (std::size_t i = 0; i + 1 < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_TRUE(buttons[i].right <= buttons[j].left || buttons[j].right <= buttons[i].left)
                    << "placement bar: buttons " << i << " and " << j << " overlap";
    }
    shoot("placement-bar");
    bar->removeFromParentAndCleanup(true);
    hud->showUIItems();

    Node* hint =
        hud->viewForHintLoop("", "Tap a stall to see what it sells, then start a product to earn tickets.");
    frames(15);
    expectContentInside(hint, "hint");
    shoot("hint");
    hud->disappearHintView();

    hud->goToEditMode(nullptr);
    frames(20);
    EXPECT_EQ(game->getState(), GameStateEditMode);
    ASSERT_NE(hud->getEditBox(), nullptr);
    shoot("edit-box");
    // It hangs from the top edge with its whole width in the window.
    EXPECT_GE(worldBox(hud->getEditBox()).left, -0.5f) << "the edit box's left rim off the window";
    EXPECT_LE(worldBox(hud->getEditBox()).right, Director::getInstance()->getWinSize().width + 0.5f);
    for (const Node* child : hud->getEditBox()->getChildren()) {
        if (const auto* label = dynamic_cast<const Label*>(child)) {
            const Box box = worldBox(label);
            const Size win = Director::getInstance()->getWinSize();
            EXPECT_TRUE(inside(box, worldBox(hud->getEditBox()))) << "edit box text";
            EXPECT_TRUE(inside(box, Box{0, 0, win.width, win.height})) << "edit box text off the window";
        }
    }
    hud->editModeDone();
    frames(20);
    EXPECT_EQ(game->getState(), GameStateCircus);
    EXPECT_EQ(hud->getEditBox(), nullptr);
}

// The panel's button that carries the product (Hurry or Sell).
MenuItem* productButton(Node* node) {
    for (Node* child : node->getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child); item && item->getUserObject()) return item;
        if (MenuItem* found = productButton(child)) return found;
    }
    return nullptr;
}

TEST_P(ObjectPanelInGame, HurryPaysFirstAndSellActsOnTheStallThatHoldsTheStock) {
    GameApplication app;
    startGame(app);
    GameController* game = GameController::getInstance();
    UILayer* hud = UILayer::getLayer();
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    FoodGameObject* cart = placeCart();
    FoodGameObject* other = placeCart();
    ASSERT_TRUE(cart && other);
    other->setPosition(6, 14);
    auto* popcorn = cart->getProducts()->objectAtIndexAs<BusinessProduct>(0);
    const int hurryCost = popcorn->getStoreObject()->getHurryUpCost();
    ASSERT_GT(hurryCost, 0);

    // Not affordable: the cooking panel closes, the batch keeps cooking, no Sell appears.
    wallet->setTickets(std::max(wallet->getTicketStubs(), popcorn->getStoreObject()->getCost()));
    MapLayer::getInstance()->setCurrentObject(cart);
    cart->selectObjFromMenu(popcorn);
    ASSERT_EQ(game->getState(), GameStateProgressPanel);
    ASSERT_NE(hud->getObjectPanel(), nullptr);
    wallet->setBananas(0);
    wallet->setTickets(0);
    hud->speedUpbuttontapped(productButton(hud->getObjectPanel()));
    EXPECT_EQ(popcorn->getProductState(), BusinessProduct::kCooking);
    EXPECT_EQ(hud->getStockBar(), nullptr);
    EXPECT_EQ(hud->getObjectPanel(), nullptr);
    frames(3);
    AlertViewController::clearQueue();
    game->setState(GameStateCircus);

    // Affordable: paid, ready, and only then the stock panel.
    MapLayer::getInstance()->setCurrentObject(cart);
    cart->touchUpdate();
    ASSERT_NE(hud->getObjectPanel(), nullptr);
    wallet->setBananas(hurryCost + 3);
    wallet->setTickets(hurryCost + 3);
    hud->speedUpbuttontapped(productButton(hud->getObjectPanel()));
    EXPECT_EQ(popcorn->getProductState(), BusinessProduct::kReady);
    ASSERT_NE(hud->getStockBar(), nullptr);
    frames(31);  // one tick: the circus again, the stock panel still up
    EXPECT_EQ(game->getState(), GameStateCircus);
    ASSERT_NE(hud->getStockBar(), nullptr);

    // Another stall selected meanwhile: Sell still sells the stock it shows.
    MapLayer::getInstance()->setCurrentObject(other);
    hud->speedUpbuttontapped(productButton(hud->getStockBar()));
    EXPECT_EQ(popcorn->getProductState(), BusinessProduct::kSelling);
    EXPECT_EQ(other->getProducts()->objectAtIndexAs<BusinessProduct>(0)->getProductState(),
              BusinessProduct::kIdle);
    EXPECT_EQ(hud->getStockBar(), nullptr);

    // A stock panel left up goes down with a tap on the map.
    auto* more = other->getProducts()->objectAtIndexAs<BusinessProduct>(0);
    more->setProductState(BusinessProduct::kReady);
    hud->createStockBar(more);
    ASSERT_NE(hud->getStockBar(), nullptr);
    const Size win = Director::getInstance()->getWinSize();
    const Point ui = Director::getInstance()->convertToUI(Point(win.width * 0.75f, win.height * 0.4f));
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    touches->touchesBegan({0}, {ui});
    touches->touchesEnded({0}, {ui});
    EXPECT_EQ(hud->getStockBar(), nullptr);
    EXPECT_EQ(more->getProductState(), BusinessProduct::kReady);
}

// The stock panel shares its corner and its tag with the placement bar; it lives on the circus map
// only, and its Sell takes away nothing but itself.
TEST_P(ObjectPanelInGame, TheStockPanelLivesOnTheCircusMapOnlyAndSellRemovesItAlone) {
    GameApplication app;
    startGame(app);
    GameController* game = GameController::getInstance();
    UILayer* hud = UILayer::getLayer();
    FoodGameObject* cart = placeCart();
    ASSERT_NE(cart, nullptr);
    auto* popcorn = cart->getProducts()->objectAtIndexAs<BusinessProduct>(0);
    popcorn->setProductState(BusinessProduct::kReady);

    for (int state : {GameStateShop, GameStateAlert, GameStateEditMode, GameStateShip}) {
        game->setState(GameStateCircus);
        hud->createStockBar(popcorn);
        ASSERT_NE(hud->getStockBar(), nullptr);
        game->setState(state);
        EXPECT_EQ(hud->getStockBar(), nullptr) << "state " << state;
        EXPECT_EQ(hud->getChildByTag(UILayer::kStockPanelTag), nullptr) << "state " << state;
    }
    game->setState(GameStateCircus);

    // A placement bar opening in the corner takes the stock panel's place.
    hud->createStockBar(popcorn);
    Node* bar = hud->viewForObjectCreation(true, true, "Popcorn Cart");
    EXPECT_EQ(hud->getStockBar(), nullptr);
    EXPECT_EQ(bar->getParent(), hud);

    // Sell with another node of the same tag on the HUD: that node stays.
    hud->createStockBar(popcorn);
    ASSERT_NE(hud->getStockBar(), nullptr);
    hud->speedUpbuttontapped(productButton(hud->getStockBar()));
    EXPECT_EQ(hud->getStockBar(), nullptr);
    EXPECT_EQ(bar->getParent(), hud);
    EXPECT_EQ(popcorn->getProductState(), BusinessProduct::kSelling);
    bar->removeFromParentAndCleanup(true);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ObjectPanelInGame,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(960, 640),
                                           std::make_pair(1280, 800)),
                         [](const auto& info) { return std::to_string(info.param.first); });
// The widths between, where the placement bar takes its own button pictures.
INSTANTIATE_TEST_SUITE_P(SizesBetween, ObjectPanelInGame,
                         ::testing::Values(std::make_pair(800, 480), std::make_pair(854, 480),
                                           std::make_pair(1024, 600)),
                         [](const auto& info) { return std::to_string(info.param.first); });

}  // namespace
