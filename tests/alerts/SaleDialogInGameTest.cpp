// Selling a placed object from edit mode, in the real game: the bar's Sell asks first; No keeps
// the object, the money and edit mode and gives the object its bar back; Yes sells it.
#include <gtest/gtest.h>

#include <string>

#include "alerts/AlertViewController.h"
#include "catalogue/FoodEntity.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/text/Label.h"
#include "map/BaseGameLayer.h"
#include "map/FoodGameObject.h"
#include "map/MapLayer.h"
#include "screens/UILayer.h"
#include "shell/GameApplication.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "support/InGameFixture.h"

using namespace engine;

namespace {

class SaleInGame : public InGameFixture {
  protected:
    std::string folderTag() const override { return "sale"; }
    static Node* bar() { return UILayer::getLayer()->getChildByTag(UILayer::kPlacementBarTag); }
    static std::string barTitle() {
        Node* b = bar();
        if (!b) return "<no bar>";
        for (Node* child : b->getChildren())
            if (auto* label = dynamic_cast<Label*>(child)) return label->getString();
        return "<no title>";
    }
    // The bar's third button: Sell in edit mode.
    static void pressSell() {
        Node* b = bar();
        ASSERT_NE(b, nullptr);
        for (Node* child : b->getChildren())
            if (auto* menu = dynamic_cast<Menu*>(child))
                for (Node* item : menu->getChildren())
                    if (item->getTag() == 3) return static_cast<MenuItem*>(item)->activate();
        FAIL() << "no Sell button";
    }
    static AlertViewController* saleDialog() {
        for (Node* child : UILayer::getLayer()->getChildren())
            if (auto* dialog = dynamic_cast<AlertViewController*>(child);
                dialog && dialog->getShownType() == AlertTypeConfirmSell)
                return dialog;
        return nullptr;
    }
};

TEST_F(SaleInGame, NoKeepsTheObjectInEditModeAndYesSellsIt) {
    GameApplication app;
    ASSERT_NO_FATAL_FAILURE(startGame(app));
    GameController* game = GameController::getInstance();
    FoodGameObject* cart = placeCart();
    ASSERT_NE(cart, nullptr);
    cart->retain();
    auto* entity = dynamic_cast<FoodEntity*>(game->getFoodObject("o9"));
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    const int tickets = wallet->getTicketStubs(), bananas = wallet->getBananas();

    game->hud->goToEditMode(nullptr);
    ASSERT_EQ(game->getState(), GameStateEditMode);
    // The player picks the cart: it is lifted for editing and its bar shows.
    tapNode(cart);
    frames(10);
    ASSERT_EQ(barTitle(), entity->getLabel());

    ASSERT_NO_FATAL_FAILURE(pressSell());
    frames(3);
    AlertViewController* dialog = saleDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(bar(), nullptr) << "the question replaces the bar";
    dialog->cancelButtonAction(nullptr);  // No
    frames(10);
    EXPECT_EQ(saleDialog(), nullptr);
    EXPECT_TRUE(MapLayer::getInstance()->objectList->containsObject(cart));
    EXPECT_EQ(wallet->getTicketStubs(), tickets);
    EXPECT_EQ(wallet->getBananas(), bananas);
    EXPECT_EQ(game->getState(), GameStateEditMode);
    EXPECT_NE(bar(), nullptr) << "the object's bar comes back";

    ASSERT_NO_FATAL_FAILURE(pressSell());
    frames(3);
    dialog = saleDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->okButtonAction(nullptr);  // Yes
    frames(10);
    EXPECT_FALSE(MapLayer::getInstance()->objectList->containsObject(cart));
    const int refund = entity->getResale();
    EXPECT_EQ(wallet->getTicketStubs() - tickets, entity->getResaleCostType() == 0 ? refund : 0);
    EXPECT_EQ(wallet->getBananas() - bananas, entity->getResaleCostType() == 1 ? refund : 0);
    EXPECT_EQ(game->getState(), GameStateEditMode) << "the sale stays in edit mode";
    cart->release();
}

// The bar that No brings back names the object, as the bar the player tapped did: the Sell button
// gives the dialog the object it asks about.
TEST_F(SaleInGame, TheBarThatNoBringsBackNamesTheObject) {
    GameApplication app;
    ASSERT_NO_FATAL_FAILURE(startGame(app));
    GameController* game = GameController::getInstance();
    FoodGameObject* cart = placeCart();
    ASSERT_NE(cart, nullptr);
    game->hud->goToEditMode(nullptr);
    tapNode(cart);
    frames(10);
    const std::string title = barTitle();
    ASSERT_EQ(title, dynamic_cast<FoodEntity*>(game->getFoodObject("o9"))->getLabel());
    ASSERT_NO_FATAL_FAILURE(pressSell());
    frames(3);
    ASSERT_NE(saleDialog(), nullptr);
    saleDialog()->cancelButtonAction(nullptr);
    frames(10);
    EXPECT_EQ(barTitle(), title);
}

}  // namespace
