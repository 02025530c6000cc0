// What the root scene asks of the map through its link, in the real game: the focus arrow it
// settles on leaving the circus and the hints it holds back while an object is selected.
#include <gtest/gtest.h>

#include "engine/data/UserDefault.h"
#include "map/BaseGameLayer.h"
#include "map/FoodGameObject.h"
#include "screens/UILayer.h"
#include "shell/GameApplication.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "support/InGameFixture.h"

using namespace engine;

namespace {

class MapLinkInGame : public InGameFixture {
  protected:
    std::string folderTag() const override { return "maplink"; }
};

TEST_F(MapLinkInGame, LeavingTheCircusTakesTheFocusArrowAway) {
    GameApplication app;
    ASSERT_NO_FATAL_FAILURE(startGame(app));
    GameController* game = GameController::getInstance();
    FoodGameObject* cart = placeCart();
    ASSERT_NE(cart, nullptr);
    cart->setFocus();
    ASSERT_NE(cart->getFocusArrow(), nullptr);
    EXPECT_EQ(game->focusedObject, cart);

    game->setState(GameStateShop);
    frames(1);
    EXPECT_EQ(cart->getFocusArrow(), nullptr);
    EXPECT_EQ(game->focusedObject, nullptr);
}

TEST_F(MapLinkInGame, HintsWaitWhileAnObjectIsSelected) {
    GameApplication app;
    ASSERT_NO_FATAL_FAILURE(startGame(app));
    GameController* game = GameController::getInstance();
    UserDefault::getInstance()->setBoolForKey("IsHelpOn", true);
    GameScoreDetails::getInstance()->setCurrentLevel(1);  // the shipped hints of level 1
    FoodGameObject* cart = placeCart();
    ASSERT_NE(cart, nullptr);

    BaseGameLayer::getLayer()->setTempObject(cart, BaseGameLayer::PlacementNew, -1, -1);
    game->handleHintLoops();
    EXPECT_FALSE(game->hud->isHintShown());
    EXPECT_FALSE(game->hintShown);

    BaseGameLayer::resetTempObject();
    game->handleHintLoops();
    EXPECT_TRUE(game->hud->isHintShown());
    EXPECT_TRUE(game->hintShown);
}

}  // namespace
