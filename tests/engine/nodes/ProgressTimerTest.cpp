/*
 * Checks which part of its sprite a progress timer shows, first as shapes in unit coordinates,
 * where (0, 0) is the bottom left and (1, 1) the top right, then as pixels on an offscreen
 * renderer. The last test lets actions drive the percentage, which needs a running scene and
 * stepped frames. Type, midpoint, change rate and direction together decide how a percentage
 * becomes a shape.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Director.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/actions/ProgressTo.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// White lets a tint come out unchanged, so the dial drawn below with a green colour reads back as
// pure green.
Sprite* whiteSprite(int w, int h) {
    return Sprite::createWithTexture(Texture2D::createWithColor(Color4B(255, 255, 255, 255), w, h));
}

void expectRects(const std::vector<Rect>& got, const std::vector<Rect>& want, const std::string& what) {
    // Stops before the loop can index past the shorter list. It leaves this helper alone, so the
    // calling test goes on to its next case; two empty lists match.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].origin.x, want[i].origin.x, 1e-5) << what;
        EXPECT_NEAR(got[i].origin.y, want[i].origin.y, 1e-5) << what;
        EXPECT_NEAR(got[i].size.width, want[i].size.width, 1e-5) << what;
        EXPECT_NEAR(got[i].size.height, want[i].size.height, 1e-5) << what;
    }
}

class ProgressTimerTest : public EngineFixture {};

TEST_F(ProgressTimerTest, BarShowsTheShareFromItsMidpointAlongItsRate) {
    // The midpoint is the point the bar grows from. The rate picks the axes that change: an axis
    // with rate 0 keeps its full extent of 0 to 1.
    struct Case {
        const char* what;
        Point midpoint;
        Point rate;
        bool reverse;
        float percentage;
        std::vector<Rect> shown;
    };
    // With rate (1, 1) both axes shrink, so 50 % from the centre is a half by a half, a quarter of
    // the area. Reversed, 25 % hides the quarter at the midpoint's side and leaves 0 to 0.75.
    const Case cases[] = {
        {"fills from the left", {0, 0}, {1, 0}, false, 25, {Rect(0, 0, 0.25f, 1)}},
        {"fills from the right", {1, 0}, {1, 0}, false, 25, {Rect(0.75f, 0, 0.25f, 1)}},
        {"fills upwards", {0, 0}, {0, 1}, false, 40, {Rect(0, 0, 1, 0.4f)}},
        {"grows from the centre", {0.5f, 0.5f}, {1, 1}, false, 50, {Rect(0.25f, 0.25f, 0.5f, 0.5f)}},
        {"empty", {0, 0}, {1, 0}, false, 0, {}},
        {"full", {1, 0}, {1, 0}, false, 100, {Rect(0, 0, 1, 1)}},
        {"reversed shows the rest", {1, 0}, {1, 0}, true, 25, {Rect(0, 0, 0.75f, 1)}},
        {"reversed and full shows nothing", {1, 0}, {1, 0}, true, 100, {}},
    };
    ProgressTimer* bar = ProgressTimer::create(whiteSprite(40, 10));
    bar->setType(ProgressTimerType::Bar);
    // One bar serves all cases, so each round sets all four values and nothing carries over from
    // the case before.
    for (const Case& c : cases) {
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setReverseDirection(c.reverse);
        bar->setPercentage(c.percentage);
        expectRects(bar->visibleBarRects(), c.shown, c.what);
    }
}

TEST_F(ProgressTimerTest, ValuesAreClampedAndTheSizeIsTheSprites) {
    ProgressTimer* bar = ProgressTimer::create(whiteSprite(40, 10));
    EXPECT_EQ(bar->getContentSize(), Size(40, 10));
    EXPECT_EQ(bar->getAnchorPoint(), Point(0.5f, 0.5f));
    bar->setPercentage(140);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    bar->setPercentage(-3);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    // Each axis is clamped to 0..1 by itself: 2 becomes 1 and -1 becomes 0.
    bar->setMidpoint(Point(2, -1));
    EXPECT_EQ(bar->getMidpoint(), Point(1, 0));
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClock) {
    ProgressTimer* dial = ProgressTimer::create(whiteSprite(20, 20));
    dial->setType(ProgressTimerType::Radial);
    auto near = [](const std::vector<Point>& got, const std::vector<Point>& want, const char* what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(got[i].fuzzyEquals(want[i], 1e-4f)) << what << " point " << i << ": " << got[i].x << ","
                                                            << got[i].y;
        }
    };
    dial->setPercentage(25);
    // The outline starts at the centre, goes to the top middle, takes in the corners the sweep has
    // passed and ends where the hand meets the edge.
    near(dial->radialOutline(), {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}, "quarter");
    dial->setPercentage(50);
    near(dial->radialOutline(), {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}, "half");
    dial->setReverseDirection(true);
    dial->setPercentage(25);
    near(dial->radialOutline(), {{0.5f, 0.5f}, {0.5f, 1}, {0, 1}, {0, 0.5f}}, "quarter anticlockwise");
    // Zero gives no points at all, not a shape of zero width.
    dial->setPercentage(0);
    EXPECT_TRUE(dial->radialOutline().empty());
}

TEST_F(ProgressTimerTest, DrawsOnlyTheShownPart) {
    std::unique_ptr<Renderer> r(Renderer::createOffscreen(40, 20));
    ASSERT_TRUE(r);
    ProgressTimer* bar = ProgressTimer::create(whiteSprite(40, 20));
    bar->setAnchorPoint(Point(0, 0));
    bar->setType(ProgressTimerType::Bar);
    bar->setMidpoint(Point(0, 0));
    bar->setBarChangeRate(Point(1, 0));
    // Half of 40 pixels puts the edge at x = 20, so the probes at 18 and 22 lie just on either
    // side of it.
    bar->setPercentage(50);
    r->clear(Color4B(0, 0, 0, 255));
    bar->visit(*r);
    EXPECT_EQ(r->readPixel(5, 10), Color4B(255, 255, 255, 255));
    EXPECT_EQ(r->readPixel(18, 10), Color4B(255, 255, 255, 255));
    EXPECT_EQ(r->readPixel(22, 10), Color4B(0, 0, 0, 255));
    EXPECT_EQ(r->readPixel(35, 10), Color4B(0, 0, 0, 255));

    // A quarter dial: only the top-right quadrant (pixel rows count from the top).
    ProgressTimer* dial = ProgressTimer::create(whiteSprite(40, 20));
    dial->setAnchorPoint(Point(0, 0));
    dial->setType(ProgressTimerType::Radial);
    dial->setPercentage(25);
    dial->setColor(Color3B(0, 255, 0));
    r->clear(Color4B(0, 0, 0, 255));
    dial->visit(*r);
    EXPECT_EQ(r->readPixel(30, 4), Color4B(0, 255, 0, 255));
    EXPECT_EQ(r->readPixel(10, 4), Color4B(0, 0, 0, 255));
    EXPECT_EQ(r->readPixel(30, 16), Color4B(0, 0, 0, 255));
    EXPECT_EQ(r->readPixel(10, 16), Color4B(0, 0, 0, 255));
}

TEST_F(ProgressTimerTest, ProgressActionsRunOnTheDirectorsClock) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    ProgressTimer* bar = ProgressTimer::create(whiteSprite(40, 10));
    bar->setType(ProgressTimerType::Bar);
    scene->addChild(bar);

    // The HUD's panel: from the share already elapsed to full over the seconds left.
    bar->runAction(ProgressFromTo::create(2.0f, 20, 100));
    // One second of two is half way: 20 + (100 - 20) / 2 = 60.
    stepFrames(10, 0.1f);
    EXPECT_NEAR(bar->getPercentage(), 60, 0.01);
    stepFrames(10, 0.1f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    EXPECT_EQ(bar->numberOfRunningActions(), 0u);

    bar->setPercentage(40);
    // This action takes its start from the bar's current value, so half way from 40 to 0 is 20.
    bar->runAction(ProgressTo::create(1.0f, 0));
    stepFrames(5, 0.1f);
    EXPECT_NEAR(bar->getPercentage(), 20, 0.01);
    // One frame more than the second needs, so rounding in the summed 0.1 steps cannot leave the
    // action short of its end.
    stepFrames(6, 0.1f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);

    // Reversing swaps the ends, so this runs from 90 down to 10 even though the bar stands at 0
    // beforehand.
    ProgressFromTo* back = ProgressFromTo::create(1.0f, 10, 90)->reverse();
    bar->runAction(back);
    stepFrames(11, 0.1f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 10);
}

}  // namespace
