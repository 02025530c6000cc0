/*
 * Drives the act's level editor, the pinch and scroll controller and a few further screens, none
 * of which the tests reach by simply playing. The editor tests compare list sizes in the world
 * before and after each operation, and makeScreenEdit() or the root layer's button switches
 * editing on and off. The zoom tests call the controller's gesture methods directly with made-up
 * finger positions, then compare the layer's position and scale with hand-worked numbers. Several
 * tests carry the state of one step into the next, so their steps cannot be reordered freely.
 */
#include <box2d/box2d.h>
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
#include "engine/menus/MenuItemLabel.h"
#include "engine/nodes/Scene.h"
#include "engine/text/Label.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"

namespace {

class Dormant : public MiniGameFixture {
protected:
    // A list that was never made is null and counts as empty, so the totals can be compared before
    // and after an edit without checking first.
    std::size_t count(engine::Array* list) const { return list ? list->count() : 0; }
    // Rocket balloons live in a list of their own and are not part of this total.
    std::size_t balloons() const { return count(world->getBalloonRow(0)) + count(world->getBalloonRow(1)); }
    // Runs every editing operation once.
    void editEverything() {
        // The two values take different paths: 50 makes a balloon for one of the rows, 0 makes a
        // rocket.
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

// Runs the same kinds of edit twice, first with editing off, where each count must hold, then with
// it on, where each addition must show up in its own list.
TEST_F(Dormant, TheEditorIsInertUntilSwitchedOn) {
    makeWorld();
    world->changeLevel(1);
    const std::size_t walls = count(world->getBouncyWalls()), sides = count(world->getSideWalls());
    const std::size_t inRows = balloons(), rockets = count(world->getRocketBalloons());
    // The position is compared as well, because the editing touches include a drag that must not
    // shift the world.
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
    // A launch pad is kept among the bouncy walls, which is why that count goes up by one.
    world->addLaunchPad();
    EXPECT_EQ(balloons(), inRows + 1);
    EXPECT_EQ(count(world->getRocketBalloons()), rockets + 1);
    EXPECT_EQ(count(world->getSideWalls()), sides + 1);
    EXPECT_EQ(count(world->getBouncyWalls()), walls + 1);
    world->makeScreenEdit();  // off again: the layout goes back into the store
    EXPECT_FALSE(world->editMode);
    // Reading the store rather than the world proves that switching off wrote the new wall back
    // under the level's key.
    EXPECT_EQ(count(ScoreAndLevel::sharedGameLayer()->getBouncyWall(world->levelKey(), 0)), walls + 1);
}

TEST_F(Dormant, ABalloonDraggedAcrossTheSplitChangesRow) {
    makeWorld();
    world->changeLevel(1);
    world->makeScreenEdit();
    world->addBaloonOnScreen(15);
    // The screen point at which the new balloon can be picked up, allowing for where the world has
    // scrolled. With the world at (0, 0) it is (277.5, 197.5).
    const engine::Point start(240 - 1.5f * world->getPositionX() + 37.5f, 160 - 1.5f * world->getPositionY() + 37.5f);
    // Counted after the balloon was added, so the drag has to take exactly one from the low row
    // and give it to the high one.
    const std::size_t low = count(world->getBalloonRow(0)), high = count(world->getBalloonRow(1));
    world->editTouchBegan(start);
    ASSERT_NE(world->getEditSelection(), nullptr);
    // Only the height changes, to y = 480, which lies beyond the split between the rows.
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
    // The window fits 480 / 960 = 0.5 times across and 320 / 1280 = 0.25 times up. The larger
    // ratio wins, since at the smaller one the content would be narrower than the window.
    EXPECT_FLOAT_EQ(zoom->optimalZoomOutLimit(), 0.5f);
    zoom->setBoundingRect(engine::Rect(0, 0, 0, 640));
    // The height alone would give 320 / 640 = 0.5; the empty width raises the answer to 1 instead
    // of dividing by zero.
    EXPECT_FLOAT_EQ(zoom->optimalZoomOutLimit(), 1.0f) << "an empty width counts as 1";
    // At scale 1 the layer may sit between 480 - 960 = -480 and 0 across, and between 320 - 640 =
    // -320 and 0 up. The point (-100, -50) is therefore kept, while (50, -1000) is pulled to (0,
    // -320).
    zoom->setBoundingRect(engine::Rect(0, 0, 960, 640));
    const engine::Point inside = zoom->boundPos(engine::Point(-100, -50));
    EXPECT_FLOAT_EQ(inside.x, -100);
    EXPECT_FLOAT_EQ(inside.y, -50);
    const engine::Point clamped = zoom->boundPos(engine::Point(50, -1000));
    EXPECT_FLOAT_EQ(clamped.x, 0);
    EXPECT_FLOAT_EQ(clamped.y, -320);
}

// The root layer's editor buttons: the switch needs time left and the performer up; the menus open
// one at a time and only while editing; switching off closes them.
TEST_F(Dormant, TheEditorButtonsSwitchOnlyWithThePerformerUpAndOpenOneMenuAtATime) {
    makeWorld();
    world->levelNumber = 1;
    world->changeLevel(1);
    root->addEditorButtons();
    engine::Menu* buttons = root->getEditorButtonMenu();
    ASSERT_NE(buttons, nullptr);
    // Items 2 to 5 are the editing buttons; item 1 is the switch itself and is left out of the
    // count.
    auto shown = [&] {
        int n = 0;
        for (int tag = 2; tag <= 5; ++tag) n += buttons->getChildByTag(tag)->isVisible() ? 1 : 0;
        return n;
    };
    auto title = [&] {
        auto* item = static_cast<engine::MenuItemLabel*>(buttons->getChildByTag(1));
        return static_cast<engine::Label*>(item->getLabel())->getString();
    };
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(title(), "Edit Level");

    root->editScreenButtonSelected();
    EXPECT_FALSE(world->editMode) << "no performer";
    world->addNewSpriteWithCoords(engine::Point(80, 119));
    // The performer's body is not assumed to exist straight after the call; a few steps are run
    // before it is fetched.
    step(20);
    b2Body* body = world->getPerformerBody();
    ASSERT_NE(body, nullptr);
    root->addBouncyWallOnScren();
    EXPECT_EQ(root->getWallEditorMenu(), nullptr) << "not while playing";

    struct Case {
        int secondsLeft;
        float height;  // metres
        bool switches;
    };
    // Each refused case fails one condition only: 3 seconds is too few at a good height, and 1.1 m
    // is too low with enough time. The case that switches has to come last, as a further press
    // would act on a world already in edit mode.
    for (const Case& c : {Case{3, 5.0f, false}, Case{4, 1.1f, false}, Case{4, 1.2f, true}}) {
        world->secondsLeft = c.secondsLeft;
        // Moves the body straight to the height under test, keeping its x. No step runs before the
        // press, so gravity cannot change the height first.
        body->SetTransform(b2Vec2(body->GetPosition().x, c.height), 0);
        static_cast<engine::MenuItem*>(buttons->getChildByTag(1))->activate();
        EXPECT_EQ(world->editMode, c.switches) << c.secondsLeft << " s, " << c.height << " m";
    }
    EXPECT_EQ(title(), "Save Level");
    EXPECT_EQ(shown(), 4);

    static_cast<engine::MenuItem*>(buttons->getChildByTag(2))->activate();
    ASSERT_NE(root->getWallEditorMenu(), nullptr);
    EXPECT_EQ(root->getWallEditorMenu()->getParent(), root);
    static_cast<engine::MenuItem*>(buttons->getChildByTag(3))->activate();
    EXPECT_EQ(root->getWallEditorMenu(), nullptr) << "one menu at a time";
    ASSERT_NE(root->getBalloonEditorMenu(), nullptr);
    static_cast<engine::MenuItem*>(buttons->getChildByTag(3))->activate();
    EXPECT_EQ(root->getBalloonEditorMenu(), nullptr) << "a second press closes it";

    ScoreAndLevel* store = ScoreAndLevel::sharedGameLayer();
    const int seconds = store->getCannonGameTimerCount(world->levelKey());
    // Two presses up and one down leave a net change of one second, which covers both buttons in
    // one comparison.
    static_cast<engine::MenuItem*>(buttons->getChildByTag(4))->activate();
    static_cast<engine::MenuItem*>(buttons->getChildByTag(4))->activate();
    static_cast<engine::MenuItem*>(buttons->getChildByTag(5))->activate();
    EXPECT_EQ(store->getCannonGameTimerCount(world->levelKey()), seconds + 1);
    // The visible clock has to follow the stored time, not just the store.
    EXPECT_EQ(root->getClockLabel()->getString(), GameWorld::clockText(seconds + 1));

    // Opens a menu again, since the balloon menu was closed above and the last check needs one to
    // be open when editing ends.
    root->addBouncyWallOnScren();
    ASSERT_NE(root->getWallEditorMenu(), nullptr);
    root->editScreenButtonSelected();
    EXPECT_FALSE(world->editMode);
    EXPECT_EQ(title(), "Edit Level");
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(root->getWallEditorMenu(), nullptr) << "switching off closes the open menu";
}

// A layer under a zoom controller in a running scene, on a 480 x 320 window.
class DormantZoom : public Dormant {
protected:
    void SetUp() override {
        Dormant::SetUp();
        makeRoot();
        layer = engine::Layer::create();
        scene->addChild(layer);
        zoom = ZoomController::controllerWithNode(layer);
        // Holds the controller for the length of the test; TearDown drops this reference before
        // the base fixture takes the scene down.
        zoom->retain();
        zoom->setWindowRect(engine::Rect(0, 0, 480, 320));
    }
    void TearDown() override {
        engine::safeRelease(zoom);
        Dormant::TearDown();
    }
    void frame(float seconds = 1.0f / 60.0f) { stepFrames(1, seconds); }

    // Not retained here: the scene owns the layer as its child, so the pointer is good only while
    // the scene lives.
    engine::Layer* layer = nullptr;
    ZoomController* zoom = nullptr;
};

// Swiping at 10 points a frame glides on by 0.6 points/ms x 400 x 0.9 = 216 points once released;
// a slow drag glides nothing, a drag that turns back glides its last way, a glide stops at the bounds.
TEST_F(DormantZoom, AScrollFollowsTheFingerAndAQuickReleaseGlidesOn) {
    // With the content 1920 wide and the window 480, x may run from -1440 to 0. The heights are
    // equal, so y has no room at all.
    zoom->setBoundingRect(engine::Rect(0, 0, 1920, 320));  // scrolls across only
    layer->setPosition(-400, 0);
    // Runs a drag through the points, a frame apart, and the glide after it; answers where the
    // layer was when the finger lifted.
    auto swipe = [&](std::vector<float> xs, float y, float secondsApart) {
        zoom->beginScroll(engine::Point(xs.front(), y));
        // The loop leaves out the last point, which is handed to endScroll as the place where the
        // finger lifts.
        for (std::size_t i = 1; i + 1 < xs.size(); ++i) {
            frame(secondsApart);
            // The finger also strays 20 points upwards, so that a layer wrongly following it
            // vertically would be noticed.
            zoom->moveScroll(engine::Point(xs[i], y + 20));
        }
        frame(secondsApart);
        zoom->endScroll(engine::Point(xs.back(), y + 20));
        const engine::Point lifted = layer->getPosition();
        // Longer than the 0.3 s scroll duration, so a glide has come to rest before the caller
        // looks at the layer.
        run(0.5f);
        return lifted;
    };

    // The finger travels 70 points to the left, taking the layer from -400 to -470, and the glide
    // then carries it to about -686, where the next swipe begins.
    engine::Point lifted = swipe({300, 290, 280, 270, 260, 250, 240, 230}, 100, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(lifted.x, -470);
    EXPECT_FLOAT_EQ(lifted.y, 0) << "no room to move up or down";
    EXPECT_NEAR(layer->getPositionX(), -470 - 216, 1);

    lifted = swipe({300, 250, 200}, 100, 0.3f);
    // A drag of 100 points from about -686. The finger covers 50 points between samples, more than
    // in the first swipe, so it is the time between samples that rules out the glide.
    EXPECT_NEAR(lifted.x, -786, 0.05);
    EXPECT_EQ(layer->getPosition(), lifted) << "samples 0.3 s apart: no glide";

    lifted = swipe({300, 280, 260, 270, 280, 290}, 100, 1.0f / 60.0f);
    // The finger ends only 10 points left of its start, but it was moving right when it lifted, so
    // the glide goes back by 216.
    EXPECT_NEAR(lifted.x, -796, 0.05);
    EXPECT_NEAR(layer->getPositionX(), -796 + 216, 1) << "only the legs after the turn count";

    layer->setPosition(-1400, 0);
    swipe({300, 290, 280, 270, 260}, 100, 1.0f / 60.0f);
    // The drag alone brings the layer from -1400 to -1440, which is already the limit, so the
    // glide has nowhere to go.
    EXPECT_FLOAT_EQ(layer->getPositionX(), 480 - 1920) << "held at the bounds";
}

// A pinch zooms by 0.002 a point of spread about the fingers' centre, ignores moves under 3 points
// and keeps to the limits; a double tap zooms to the far limit about its point.
TEST_F(DormantZoom, APinchAndADoubleTapZoomAboutTheirPointWithinTheLimits) {
    // The content is far larger than the window on every side, so the bounds do not push the layer
    // while the zoom point is being checked.
    zoom->setBoundingRect(engine::Rect(-2000, -2000, 4000, 4000));
    layer->setScale(0.5f);
    layer->setPosition(-100, -100);
    const engine::Point centre(240, 160);
    // The layer's own point under the fingers' centre. Scaling about that centre must leave the
    // same point there afterwards.
    const engine::Point held = ZoomController::layerPointUnder(layer, centre);

    zoom->beginZoomFromFirstPointToSecondPoint(engine::Point(200, 160), engine::Point(280, 160));
    zoom->moveZoomFromFirstPointToSecondPoint(engine::Point(199, 160), engine::Point(281, 160));
    EXPECT_FLOAT_EQ(layer->getScale(), 0.5f) << "2 points of spread is a wobble";
    zoom->moveZoomFromFirstPointToSecondPoint(engine::Point(190, 160), engine::Point(290, 160));
    // The spread grew from 80 to 100, and 0.5 + 20 x 0.002 = 0.54. Growth is measured from the
    // start of the pinch: the ignored wobble did not move the starting value to 82, which would
    // have given 0.536.
    EXPECT_FLOAT_EQ(layer->getScale(), 0.54f);
    EXPECT_FLOAT_EQ(zoom->currentScale, 0.54f);
    engine::Point under = ZoomController::layerPointUnder(layer, centre);
    EXPECT_NEAR(under.x, held.x, 0.01);
    EXPECT_NEAR(under.y, held.y, 0.01);
    zoom->moveZoomFromFirstPointToSecondPoint(engine::Point(0, 160), engine::Point(480, 160));
    // A spread of 480 asks for 0.5 + 400 x 0.002 = 1.3, well past the limit.
    EXPECT_FLOAT_EQ(layer->getScale(), 0.63f) << "the upper limit";

    // Without centring on the pinch the window's centre holds still wherever the fingers are.
    zoom->centerOnPinch = false;
    const engine::Point heldAtMid = ZoomController::layerPointUnder(layer, centre);
    zoom->beginZoomFromFirstPointToSecondPoint(engine::Point(20, 20), engine::Point(220, 20));
    zoom->moveZoomFromFirstPointToSecondPoint(engine::Point(40, 20), engine::Point(200, 20));
    // The fingers close from 200 to 160 points apart, so the scale falls by 0.08 to 0.55, which is
    // also the starting scale for the double taps below.
    EXPECT_FLOAT_EQ(layer->getScale(), 0.63f - 40 * 0.002f);
    under = ZoomController::layerPointUnder(layer, centre);
    EXPECT_NEAR(under.x, heldAtMid.x, 0.01);
    EXPECT_NEAR(under.y, heldAtMid.y, 0.01);

    // 0.55 is below the limits' mean (0.565): in to 0.63, then out to 0.5, in 0.1 s each.
    const engine::Point tap(100, 80);
    const engine::Point tapped = ZoomController::layerPointUnder(layer, tap);
    // Both taps are compared with the point measured before the first one, so an error in the
    // first zoom cannot be hidden by the second.
    for (float expected : {0.63f, 0.5f}) {
        zoom->handleDoubleTapAt(tap);
        run(0.1f);
        EXPECT_FLOAT_EQ(layer->getScale(), expected);
        under = ZoomController::layerPointUnder(layer, tap);
        EXPECT_NEAR(under.x, tapped.x, 0.01);
        EXPECT_NEAR(under.y, tapped.y, 0.01);
    }
    zoom->zoomOnDoubleTap = false;
    zoom->handleDoubleTapAt(tap);
    run(0.1f);
    EXPECT_FLOAT_EQ(layer->getScale(), 0.5f) << "double tap zoom switched off";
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

    // Made with new, so the test holds a reference of its own and the release below gives it up.
    GameModeSelection* modes = new GameModeSelection();
    modes->initView(root, world, 0);
    EXPECT_EQ(modes->getLayer()->getParent(), root);
    modes->release();

    ReplayView* done = new ReplayView();
    done->initView(root, world, true);
    EXPECT_EQ(done->getLayer()->getParent(), root);
    done->release();
    // Looked up only after both screens are released: a layer left behind by either under this tag
    // would still be found on the root.
    EXPECT_EQ(root->getChildByTag(40), nullptr) << "each takes its layer with it";
}

}  // namespace
