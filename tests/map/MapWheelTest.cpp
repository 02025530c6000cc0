/*
 * Feeds made-up wheel notches to a pinch helper whose callback forwards the gesture's phases to
 * the director's touch dispatcher, so the map zooms through its touch handling. The test then
 * reads the scale back from the view.
 */
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "host/desktop/PinchGesture.h"

using namespace engine;

namespace {

class MapWheelTest : public MapFixture {
protected:
    PinchGesture pinch{[](PinchGesture::Phase phase, int id, const Point& p) {
        TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
        switch (phase) {
        case PinchGesture::Phase::Began: touches->touchesBegan({id}, {p}); break;
        case PinchGesture::Phase::Moved: touches->touchesMoved({id}, {p}); break;
        case PinchGesture::Phase::Ended: touches->touchesEnded({id}, {p}); break;
        case PinchGesture::Phase::Cancelled: touches->touchesCancelled({id}, {p}); break;
        }
    }};
};

}  // namespace

// The desktop's wheel is a made-up pinch: every notch is one zoom step, within the limits, and
// the gesture leaves no tap behind.
TEST_F(MapWheelTest, EveryWheelNotchZoomsOneStepWithinTheLimits) {
    pinch.wheel(Point(480, 320), 1);
    EXPECT_EQ(view()->getScaleFactor(), 0.4f + 0.02f);
    pinch.wheel(Point(480, 320), 3);
    // The sum is spelled out because EXPECT_EQ compares floats exactly and repeated additions can
    // round differently from 0.4f + 0.08f.
    EXPECT_EQ(view()->getScaleFactor(), 0.4f + 0.02f + 0.02f + 0.02f + 0.02f);
    // From 0.48, 40 steps of 0.02 would reach 1.28, so the upper limit has to cut the run short.
    for (int i = 0; i < 40; ++i) pinch.wheel(Point(480, 320), 1);
    EXPECT_EQ(view()->getScaleFactor(), 0.9999996f);
    for (int i = 0; i < 40; ++i) pinch.wheel(Point(480, 320), -1);
    EXPECT_EQ(view()->getScaleFactor(), 0.4f);
    EXPECT_EQ(view()->trainTapCount, 0);
}
