#include <gtest/gtest.h>

#include <string>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/BouncyWall.h"
#include "MiniGames/CannonGame/Classes/CannonBaloonSprite.h"
#include "MiniGames/CannonGame/Classes/ChangeValueLayer.h"
#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameModeSelection.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/ReplayView.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "MiniGames/CannonGame/Classes/SideBouncyWall.h"
#include "MiniGames/CannonGame/Classes/ZoomController.h"
#include "engine/base/Array.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"

namespace {

class Dormant : public MiniGameFixture {
protected:
    std::size_t count(engine::Array* list) const { return list ? list->count() : 0; }
    std::size_t balloons() const { return count(world->getBalloonRow(0)) + count(world->getBalloonRow(1)); }
    // Runs every editing operation once.
    void editEverything() {
        world->addBaloonOnScreen(50);
        world->addBaloonOnScreen(0);
        world->addSideWallOnScreen();
        world->addLaunchPad();
        world->increaseAngleOfSelectedBouncyWall();
        world->decreaseAngleOfSelectedBouncyWall();
        world->changeForceYValue();
        world->changeForceXValue();
        world->rotateSpecialBaloonOnScreen(1);
        world->deleteSelectedBouncyWall();
        world->deleteSelectedSideWall();
        world->deleteBaloonFromScreen();
        world->increaseTimerCount();
        world->decreaseTimerCount();
        world->increaseAllBaloonsReappearTime();
        world->decreaseAllBaloonsReappearTime();
        world->editTouchBegan(engine::Point(100, 100));
        world->editTouchMoved(engine::Point(150, 120));
        world->editTouchEnded();
    }
};

TEST_F(Dormant, TheEditorIsInertUntilSwitchedOn) {
    makeWorld();
    world->changeLevel(1);
    const std::size_t walls = count(world->getBouncyWalls()), sides = count(world->getSideWalls());
    const std::size_t inRows = balloons(), rockets = count(world->getRocketBalloons());
    const engine::Point at = world->getPosition();
    editEverything();
    EXPECT_EQ(count(world->getBouncyWalls()), walls);
    EXPECT_EQ(count(world->getSideWalls()), sides);
    EXPECT_EQ(balloons(), inRows);
    EXPECT_EQ(count(world->getRocketBalloons()), rockets);
    EXPECT_EQ(world->getPosition(), at);

    world->makeScreenEdit();
    ASSERT_TRUE(world->editMode);
    world->addBaloonOnScreen(25);
    world->addBaloonOnScreen(0);
    world->addSideWallOnScreen();
    world->addLaunchPad();
    EXPECT_EQ(balloons(), inRows + 1);
    EXPECT_EQ(count(world->getRocketBalloons()), rockets + 1);
    EXPECT_EQ(count(world->getSideWalls()), sides + 1);
    EXPECT_EQ(count(world->getBouncyWalls()), walls + 1);
    world->makeScreenEdit();  // off again: the layout goes back into the store
    EXPECT_FALSE(world->editMode);
    EXPECT_EQ(count(ScoreAndLevel::sharedGameLayer()->getBouncyWall(world->levelKey(), 0)), walls + 1);
}

TEST_F(Dormant, ABalloonDraggedAcrossTheSplitChangesRow) {
    makeWorld();
    world->changeLevel(1);
    world->makeScreenEdit();
    world->addBaloonOnScreen(15);
    const engine::Point start(240 - 1.5f * world->getPositionX() + 37.5f, 160 - 1.5f * world->getPositionY() + 37.5f);
    const std::size_t low = count(world->getBalloonRow(0)), high = count(world->getBalloonRow(1));
    world->editTouchBegan(start);
    ASSERT_NE(world->getEditSelection(), nullptr);
    world->editTouchMoved(engine::Point(start.x, 1.5f * 320));
    world->editTouchEnded();
    EXPECT_EQ(count(world->getBalloonRow(0)), low - 1);
    EXPECT_EQ(count(world->getBalloonRow(1)), high + 1);
}

TEST_F(Dormant, TheZoomControllerKeepsItsSettingsAndBounds) {
    engine::Layer* layer = engine::Layer::create();
    ZoomController* zoom = ZoomController::controllerWithNode(layer);
    EXPECT_TRUE(zoom->centerOnPinch);
    EXPECT_TRUE(zoom->zoomOnDoubleTap);
    EXPECT_FLOAT_EQ(zoom->zoomRate, 0.002f);
    EXPECT_FLOAT_EQ(zoom->zoomInLimit, 0.5f);
    EXPECT_FLOAT_EQ(zoom->zoomOutLimit, 0.63f);
    EXPECT_FLOAT_EQ(zoom->swipeVelocityMultiplier, 400);
    EXPECT_FLOAT_EQ(zoom->scrollDuration, 0.3f);
    EXPECT_FLOAT_EQ(zoom->scrollDamping, 0.9f);
    EXPECT_FLOAT_EQ(zoom->currentScale, 1.0f);
    EXPECT_FALSE(zoom->ccTouchBegan(nullptr, nullptr)) << "it claims no touch";

    zoom->setWindowRect(engine::Rect(0, 0, 480, 320));
    zoom->setBoundingRect(engine::Rect(0, 0, 960, 1280));
    EXPECT_FLOAT_EQ(zoom->optimalZoomOutLimit(), 0.5f);
    zoom->setBoundingRect(engine::Rect(0, 0, 0, 640));
    EXPECT_FLOAT_EQ(zoom->optimalZoomOutLimit(), 1.0f) << "an empty width counts as 1";
    zoom->setBoundingRect(engine::Rect(0, 0, 960, 640));
    const engine::Point inside = zoom->boundPos(engine::Point(-100, -50));
    EXPECT_FLOAT_EQ(inside.x, -100);
    EXPECT_FLOAT_EQ(inside.y, -50);
    const engine::Point clamped = zoom->boundPos(engine::Point(50, -1000));
    EXPECT_FLOAT_EQ(clamped.x, 0);
    EXPECT_FLOAT_EQ(clamped.y, -320);
}

TEST_F(Dormant, TheOtherScreensBuildWhenAsked) {
    installRecord({});
    makeWorld();
    ChangeValueLayer* editor = ChangeValueLayer::create();
    editor->setGameReference(world);
    editor->createChangeValueMenu();
    EXPECT_EQ(editor->getMenu()->getChildrenCount(), 8u);
    editor->createBaloonEditingMenu();
    EXPECT_EQ(editor->getMenu()->getChildrenCount(), 9u);

    GameModeSelection* modes = new GameModeSelection();
    modes->initView(root, world, 0);
    EXPECT_EQ(modes->getLayer()->getParent(), root);
    modes->release();

    ReplayView* done = new ReplayView();
    done->initView(root, world, true);
    EXPECT_EQ(done->getLayer()->getParent(), root);
    done->release();
    EXPECT_EQ(root->getChildByTag(40), nullptr) << "each takes its layer with it";
}

}  // namespace
