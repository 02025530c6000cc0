/*
 * Checks the map layer as a view: the wrapping game clock, which touches it claims, dragging,
 * clamped panning, pinch zoom, taps on the train, the back key and the ground picture. Zoom tests
 * mostly call the zoom step directly with chosen finger distances; others send whole touch
 * sequences to cover the state kept between touches. Many values are compared exactly, because
 * scale and position are built up in single precision and the limits depend on the rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MapFixture.h"
#include "progress/TutorialController.h"
#include "engine/base/Clock.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/input/Touch.h"
#include "shell/GameController.h"

using namespace engine;

namespace {

// A pinch whose two fingers stand `distance` apart on the x axis around (480, 320).
void pinchTo(BaseGameLayer* layer, float distance) {
    // The middle between the fingers never changes, so the distance from the previous call is the
    // one thing that drives the zoom.
    layer->zoomLayer(Point(480 - distance / 2, 320), Point(480 + distance / 2, 320));
}

}  // namespace

TEST(GameClock, WrapsIn32BitsAndDifferencesStayExact) {
    Clock::setManual(1'700'000'000'123'456);
    const int first = BaseGameLayer::getCurrentTimeinMillis();
    // The clock counts microseconds: 1,700,000,000,123 ms, less 396 times 2^32
    // (1,700,807,049,216), is -807,049,093. A negative time is therefore normal, and times must be
    // compared through clockDifference.
    EXPECT_EQ(first, -807049093);
    Clock::advanceSeconds(90);
    const int later = BaseGameLayer::getCurrentTimeinMillis();
    EXPECT_EQ(later, -806959093);
    EXPECT_EQ(BaseGameLayer::clockDifference(later, first), 90000);
    // Across the wrap from the largest value to the smallest.
    EXPECT_EQ(BaseGameLayer::clockDifference(INT32_MIN + 4, INT32_MAX - 5), 10);
    EXPECT_EQ(BaseGameLayer::clockDifference(INT32_MAX - 5, INT32_MIN + 4), -10);
}

class MapViewTest : public MapFixture {};

TEST_F(MapViewTest, ClaimsTouchesByState) {
    struct Case {
        int state;
        bool claimed;
    };
    // Apart from the object panel tried below, only the circus map and edit mode claim a touch.
    for (Case c : {Case{GameStateStart, false}, Case{GameStateLoading, false}, Case{GameStateCircus, true},
                   Case{GameStateShop, false}, Case{GameStateMiniGame, false}, Case{GameStateAlert, false},
                   Case{GameStateEditMode, true}, Case{GameStateShip, false}, Case{GameStateMiniGameSplash, false}}) {
        host.state = c.state;
        EXPECT_EQ(view()->ccTouchBegan(Touch::create(1, 10, 10), nullptr), c.claimed) << c.state;
        // The touch is stored in every state but the start, the loader and a dialog.
        const bool stored = c.state != GameStateStart && c.state != GameStateLoading && c.state != GameStateAlert;
        // A touch can be stored without being claimed, as in the shop. The states that store
        // nothing are not checked, since the stored touch may be left from an earlier pass.
        if (stored) {
            ASSERT_NE(BaseGameLayer::getPrevTouch(), nullptr);
            EXPECT_EQ(BaseGameLayer::getPrevTouch()->getLocationInView(), Point(10, 10));
        }
    }
    EXPECT_EQ(host.settingsStops, 1);  // the circus map folds the settings in

    // The object panel closes and the game returns to the circus map.
    host.state = GameStateProgressPanel;
    host.objectPanel = true;
    EXPECT_TRUE(view()->ccTouchBegan(Touch::create(1, 10, 10), nullptr));
    EXPECT_EQ(host.moveDowns, 1);
    EXPECT_EQ(host.state, GameStateCircus);
}

TEST_F(MapViewTest, DuringATutorialThePanelStateClaimsAndChangesNothing) {
    model()->setTutorialController(TutorialController::create());
    host.state = GameStateProgressPanel;
    host.objectPanel = true;
    EXPECT_TRUE(view()->ccTouchBegan(Touch::create(1, 10, 10), nullptr));
    EXPECT_EQ(host.moveDowns, 0);
    EXPECT_EQ(host.state, GameStateProgressPanel);
    model()->setTutorialController(nullptr);
}

TEST_F(MapViewTest, DragStartsOnlyBeyondFivePixels) {
    view()->processSetPosition(-40, -100, false);
    touchBegin(1, 200, 200);
    // The threshold is strict and taken for each axis alone: 5 and 5 is no drag, although the
    // straight distance is about 7.
    touchMove(1, 205, 205);  // exactly 5 on both axes
    EXPECT_FALSE(BaseGameLayer::isDragEvent());
    EXPECT_EQ(view()->getPosition(), Point(-40, -100));
    touchMove(1, 200, 194.5f);  // 5.5 up from the start: the drag begins and pans
    EXPECT_TRUE(BaseGameLayer::isDragEvent());
    // The pan is measured from the touch's start at (200, 200), so the ignored move did not
    // replace the stored point; measured from (205, 205) the map would land at (-45, -89.5).
    // Window y runs down and map y up, so moving 5.5 up adds 5.5.
    EXPECT_EQ(view()->getPosition(), Point(-40, -94.5f));
    touchMove(1, 198, 195.5f);  // from now on every move pans
    EXPECT_EQ(view()->getPosition(), Point(-42, -95.5f));
    touchEnd(1, 198, 195.5f);
    EXPECT_FALSE(BaseGameLayer::isDragEvent());
    EXPECT_EQ(host.trainCalls + view()->trainTapCount, 0);  // a drag is no tap
}

TEST_F(MapViewTest, PanIsClampedToTheScaledMap) {
    host.screenWidth = 1024;
    host.screenHeight = 768;
    // The map is 2685 by 2280 units at scale 0.4. The lowest position is screen less map: 1024 -
    // 1074 = -50 and 768 - 912 = -144.
    EXPECT_FLOAT_EQ(MapLayer::getScaledMapWidth(), 1074);
    EXPECT_FLOAT_EQ(MapLayer::getScaledMapHeight(), 912);
    view()->processSetPosition(30, 12, false);
    EXPECT_EQ(view()->getPosition(), Point(0, 0));
    view()->processSetPosition(-500, -500, false);
    EXPECT_EQ(view()->getPosition(), Point(-50, -144));
    view()->processSetPosition(-20, -70, false);
    EXPECT_EQ(view()->getPosition(), Point(-20, -70));

    // Wider than the map: every x at or left of 0 lands right of 0.
    host.screenWidth = 1200;
    view()->processSetPosition(-10, -10, false);
    // 1200 - 1074 = 126, the space left over. Only x is affected; y is still clamped by its own
    // rule.
    EXPECT_EQ(view()->getPosition(), Point(126, -10));

    // Animated: a half-second move to the clamped point.
    host.screenWidth = 1024;
    view()->processSetPosition(-900, 5, true);
    // Ten frames of 0.06 s make 0.6 s, enough for the half-second move to finish.
    stepFrames(10, 0.06f);
    EXPECT_EQ(view()->getPosition(), Point(-50, 0));
}

TEST_F(MapViewTest, TutorialMaskStaysOnTheScreen) {
    Sprite* mask = Sprite::create();
    view()->addChild(mask, 1609, BaseGameLayer::kTutorialMaskTag);
    // The mask is a child of the layer, so it must move against it: 40 / 0.4 = 100 and 80 / 0.4 =
    // 200. A plain setPosition has to do this, not just the clamped pan.
    view()->setPosition(-40, -80);
    EXPECT_EQ(mask->getPosition(), Point(100, 200));
}

TEST_F(MapViewTest, PinchHasADeadBandOfFivePixels) {
    pinchTo(view(), 100);  // the first step only sets the fixed point
    EXPECT_FLOAT_EQ(view()->getScaleFactor(), 0.4f);
    pinchTo(view(), 105);
    EXPECT_FLOAT_EQ(view()->getScaleFactor(), 0.4f);
    // 6 more than the last distance passes the dead band and adds one step of 0.02. The step has a
    // fixed size, however far the fingers moved.
    pinchTo(view(), 111);
    EXPECT_EQ(view()->getScaleFactor(), 0.4f + 0.02f);
    // From 111 to 106 is exactly 5, still inside the band; the next 6 take one step back.
    pinchTo(view(), 106);
    EXPECT_EQ(view()->getScaleFactor(), 0.4f + 0.02f);
    pinchTo(view(), 100);
    EXPECT_EQ(view()->getScaleFactor(), 0.4f);
    EXPECT_EQ(view()->getScale(), 0.4f);
}

TEST_F(MapViewTest, ZoomStaysWithinItsLimitsInSinglePrecisionSteps) {
    float distance = 100;
    pinchTo(view(), distance);
    // Thirty steps of 0.02 from 0.4 would be 1.0, but the single-precision sum ends at 0.9999996.
    // A step past a limit is dropped whole rather than cut to the limit, so the scale stays there.
    for (int i = 0; i < 30; ++i) pinchTo(view(), distance += 10);
    EXPECT_EQ(view()->getScaleFactor(), 0.9999996f);
    pinchTo(view(), distance += 10);  // 1.0199996 is beyond the limit and dropped
    EXPECT_EQ(view()->getScaleFactor(), 0.9999996f);
    for (int i = 0; i < 30; ++i) pinchTo(view(), distance -= 6);
    EXPECT_EQ(view()->getScaleFactor(), 0.4f);
    pinchTo(view(), distance -= 6);  // 0.38 is dropped
    EXPECT_EQ(view()->getScaleFactor(), 0.4f);
}

TEST_F(MapViewTest, PinchHoldsTheMapPointUnderTheFingers) {
    view()->processSetPosition(-300, -200, false);
    const Point mid(480, 320);  // view coordinates
    const Point world = Director::getInstance()->convertToGL(mid);
    // Taken before the pinch: the map point under the middle of the fingers, which must be at the
    // same place in the window afterwards.
    const Point held = view()->convertToNodeSpace(world);
    float distance = 100;
    pinchTo(view(), distance);
    for (int i = 0; i < 5; ++i) pinchTo(view(), distance += 10);
    // Written as repeated additions because the layer adds step by step; 0.4f + 5 * 0.02f may
    // round differently.
    EXPECT_EQ(view()->getScaleFactor(), 0.4f + 0.02f + 0.02f + 0.02f + 0.02f + 0.02f);
    EXPECT_TRUE(view()->convertToWorldSpace(held).fuzzyEquals(world, 0.01f));
}

TEST_F(MapViewTest, TwoFingersPinchAndTheSameFingerTwiceEndsIt) {
    touchBegin(1, 400, 320);
    touchBegin(2, 560, 320);  // the map claimed the second finger too
    touchMove(1, 380, 320);   // beyond the threshold from the stored touch: first pinch step
    EXPECT_TRUE(BaseGameLayer::isZoomInput());
    // The moves must come from alternating fingers: each one is measured against the other
    // finger's last touch, here 580 - 380 = 200.
    touchMove(2, 580, 320);  // fingers 200 apart, from 180: zoom in
    EXPECT_EQ(view()->getScaleFactor(), 0.4f + 0.02f);
    touchMove(2, 590, 320);  // the same finger again: the pinch is over, no pan, no zoom
    EXPECT_FALSE(BaseGameLayer::isZoomInput());
    EXPECT_EQ(view()->getScaleFactor(), 0.4f + 0.02f);
    touchEnd(1, 380, 320);
    // Lifting the finger clears the distance, so the next pinch begins with a fresh first step.
    EXPECT_EQ(BaseGameLayer::getZoomDistance(), 0);
}

TEST_F(MapViewTest, ATutorialStopsThePinch) {
    model()->setTutorialController(TutorialController::create());
    touchBegin(1, 400, 320);
    touchBegin(2, 560, 320);
    touchMove(1, 380, 320);
    touchMove(2, 600, 320);
    // The same kind of moves as in a working pinch, but with a controller set they do not even
    // start one.
    EXPECT_FALSE(BaseGameLayer::isZoomInput());
    EXPECT_FLOAT_EQ(view()->getScaleFactor(), 0.4f);
    model()->setTutorialController(nullptr);
}

TEST_F(MapViewTest, WindowOf1280StartsAtHalfScaleAndCannotComeBackFromAboveIt) {
    BaseGameLayer::destroyInstance();
    // The starting scale is chosen when the layer is created, so the old layer has to go and the
    // size be set before getLayer makes a new one.
    Director::getInstance()->setDesignResolutionSize(1280, 800);
    BaseGameLayer* layer = BaseGameLayer::getLayer();
    EXPECT_EQ(layer->getScaleFactor(), 0.5f);
    EXPECT_EQ(layer->minScaleFactor, 0.5f);
    pinchTo(layer, 100);
    pinchTo(layer, 110);
    EXPECT_EQ(layer->getScaleFactor(), 0.52f);
    pinchTo(layer, 100);  // 0.52 - 0.02 is 0.49999997, below the minimum
    EXPECT_EQ(layer->getScaleFactor(), 0.52f);
}

TEST_F(MapViewTest, FourthTapCallsTheTrainBackThenEveryThird) {
    std::vector<int> callsAfter;
    for (int i = 1; i <= 10; ++i) {
        if (i == 5) host.trainMoving = true;  // not counted while the train moves
        tap(50, 50);
        host.trainMoving = false;
        // The running total after each tap: the first call comes at tap 4, then taps 6, 7 and 8
        // are the three that bring the second.
        callsAfter.push_back(host.trainCalls);
    }
    // Tap 5 was not counted, so the calls come at taps 4, 8 and later 11.
    EXPECT_EQ(callsAfter, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2}));
}

TEST_F(MapViewTest, BackKeyAsksToExitOnlyOnTheCircusMap) {
    // The alert list is checked once after this loop and the tutorial part, so a dialog from any
    // of the four key presses would fail it.
    for (int state : {GameStateShop, GameStateEditMode, GameStateAlert}) {
        host.state = state;
        view()->keyBackClicked();
    }
    model()->setTutorialController(TutorialController::create());
    host.state = GameStateCircus;
    view()->keyBackClicked();
    model()->setTutorialController(nullptr);
    EXPECT_TRUE(host.alerts.empty());

    // The state is still the circus map; the tutorial's end is the one thing that changed since
    // the last press.
    view()->keyBackClicked();
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_EQ(host.alerts[0].type, 26);
    EXPECT_EQ(host.alerts[0].z, 9999);
    EXPECT_EQ(host.alerts[0].text("alertTitle"), "Exit");
    EXPECT_EQ(host.alerts[0].text("message"), "Do you want to exit the game?");
    EXPECT_EQ(host.uiShows, 1);
}

TEST_F(MapViewTest, GroundIsOneStretchedPixelMadeOnce) {
    view()->update();
    Sprite* ground = view()->groundSprite;
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getParent(), view());
    EXPECT_EQ(ground->getZOrder(), 1);
    EXPECT_EQ(ground->getContentSize(), Size(2685, 2280));
    // The content size is the whole unscaled map while the texture is one pixel wide, so the
    // colour comes from the tint on the sprite.
    EXPECT_EQ(ground->getTexture()->getPixelsWide(), 1);
    EXPECT_EQ(ground->getColor(), Color3B(135, 175, 55));
    EXPECT_EQ(host.hudUpdates, 1);
    view()->update();
    // The same pointer after a second update: the ground is kept, not built again.
    EXPECT_EQ(view()->groundSprite, ground);
    view()->dropGroundSprite();
    EXPECT_EQ(ground->getParent(), nullptr);
    // Once the ground has been dropped, loadBG builds it anew.
    view()->loadBG();
    EXPECT_NE(view()->groundSprite, nullptr);
}
