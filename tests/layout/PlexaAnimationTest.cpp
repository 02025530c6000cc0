// Anims played on the engine's manual clock: rates, loops, reverse play, and paths.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <vector>

#include "LayoutFixture.h"
#include "engine/base/Clock.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "layout/PlexaAnimation.h"
#include "layout/PlexaSprite.h"
#include "layout/PlexaSpriteCache.h"

namespace {

// The tests load this small layout, move the clock by hand and look at the sprites that each
// render adds to a layer. Frames 1 to 3 each draw a different module, cut from a sheet where the
// modules stand 10 pixels apart, so the texture position of the last sprite tells which frame was
// shown. Anims 1 to 3 play the same frames at different rates, and anim 4 holds one frame with an
// offset. Time passes only where a test advances it, which makes the exact tick of each step
// testable.
const char* kAnims =
    "<module count=3>\n"
    "<module_id=1 x=0 y=0 width=10 height=10>\n"
    "<module_id=2 x=10 y=0 width=10 height=10>\n"
    "<module_id=3 x=20 y=0 width=10 height=10>\n"
    "</module>\n"
    "<frame count=3 hyperanim=0 fillcolor=0>\n"
    "<frame_id=1 n width=20 height=30 children=2>\n"
    "<module_id=1 x=0 y=0 flip=0 type=0>\n"
    "<module_id=1 x=4 y=6 flip=0 type=0>\n"
    "</frame_id>\n"
    "<frame_id=2 n width=20 height=30 children=1>\n"
    "<module_id=2 x=0 y=0 flip=0 type=0>\n"
    "</frame_id>\n"
    "<frame_id=3 n width=20 height=30 children=1>\n"
    "<module_id=3 x=0 y=0 flip=0 type=0>\n"
    "</frame_id>\n"
    "</frame>\n"
    "<anim count=4>\n"
    "<anim_id=1 n fps=10 frames=3>\n<frame_id=1 x=0 y=0 z=0>\n<frame_id=2 x=0 y=0 z=0>\n<frame_id=3 x=0 y=0 z=0>\n"
    "</anim_id>\n"
    "<anim_id=2 n fps=3 frames=3>\n<frame_id=1 x=0 y=0 z=0>\n<frame_id=2 x=0 y=0 z=0>\n<frame_id=3 x=0 y=0 z=0>\n"
    "</anim_id>\n"
    "<anim_id=3 n fps=0 frames=3>\n<frame_id=1 x=0 y=0 z=0>\n<frame_id=2 x=0 y=0 z=0>\n<frame_id=3 x=0 y=0 z=0>\n"
    "</anim_id>\n"
    "<anim_id=4 n fps=10 frames=1>\n<frame_id=2 x=3 y=4 z=0>\n"
    "</anim_id>\n"
    "</anim>\n";

class PlexaAnimationTest : public LayoutFixture {
  protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        const std::string base = writeLayout("anims", kAnims);
        // 30 by 10 covers the three modules side by side. The picture can stay blank, because the
        // tests read texture rectangles and positions, not pixels.
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 30, 10, 32, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(sheet, (base + ".png").c_str());
        SDL_FreeSurface(sheet);
        // The sprite comes from the shared cache and is not released by this class, unlike the
        // layer, whose retain here is paired with the release in TearDown.
        sprite = PlexaSpriteCache::sharedCache()->loadSpriteForFileName(base);
        layer = engine::Layer::create();
        layer->retain();
    }
    void TearDown() override {
        layer->release();
        LayoutFixture::TearDown();
    }
    // The clock counts in microseconds. Widening before the multiplication keeps large steps from
    // overflowing a 32-bit int, which would happen above 2147483 ms.
    static void advanceMillis(int ms) { engine::Clock::advanceMicros(static_cast<int64_t>(ms) * 1000); }
    // Renders once; answers the module (1 to 3) of the sprite it added last, 0 for none.
    int renderShows(PlexaAnimation& a) {
        // Renders add sprites and the layer is not cleared between them, so only a change in the
        // count shows that something was drawn.
        const size_t before = layer->getChildrenCount();
        a.render(layer);
        if (layer->getChildrenCount() == before) return 0;
        auto* s = dynamic_cast<engine::Sprite*>(layer->getChildren().back());
        // Texture x 0, 10 and 20 give 1, 2 and 3. Frame 1 draws module 1 twice, so its last sprite
        // still answers 1; -1 means the last child is no sprite.
        return s ? static_cast<int>(s->getTextureRect().origin.x) / 10 + 1 : -1;
    }
    // The frames shown by `draws` renders `ms` apart.
    std::vector<int> play(PlexaAnimation& a, int draws, int ms) {
        std::vector<int> shown;
        for (int i = 0; i < draws; ++i) {
            // Time moves between draws only, so 9 draws make 8 steps of the clock. Two calls in a
            // row need an advance between them, or the second starts at the same moment the first
            // ended.
            if (i > 0) advanceMillis(ms);
            shown.push_back(renderShows(a));
        }
        return shown;
    }
    PlexaSprite* sprite = nullptr;
    engine::Layer* layer = nullptr;
};

}  // namespace

TEST_F(PlexaAnimationTest, FramesStepWhenMoreThanTheirIntervalHasPassed) {
    // The interval is 1000 / fps rounded down, so 3 fps gives 333 ms: at 333 the frame still
    // holds, at 334 it changes.
    struct Case {
        int anim, interval;
    } cases[] = {{1, 100}, {2, 333}, {3, 1000}};  // fps 10, 3, and 0 taken as 1
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anim);
        PlexaAnimation a;
        ASSERT_EQ(a.initialize(sprite, c.anim, 0, 0, -1, -1, -1, false), 1);
        EXPECT_EQ(a.getAnimationState(), PlexaAnimation::kStarted);
        EXPECT_EQ(renderShows(a), 1);
        EXPECT_EQ(a.getAnimationState(), PlexaAnimation::kPlaying);
        advanceMillis(c.interval);
        EXPECT_EQ(renderShows(a), 1);
        advanceMillis(1);
        EXPECT_EQ(renderShows(a), 2);
        EXPECT_EQ(a.getCurrentFrameID(), 2);
    }
    PlexaAnimation none;
    // The layout has no anim 9, so initialize answers 0 and the animation stays stopped.
    EXPECT_EQ(none.initialize(sprite, 9, 0, 0, -1, -1, -1, false), 0);
    EXPECT_EQ(none.getAnimationState(), PlexaAnimation::kStopped);
    EXPECT_EQ(renderShows(none), 0);
}

TEST_F(PlexaAnimationTest, CountedLoopsStopAndMayKeepTheLastFrame) {
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        PlexaAnimation a;
        a.initialize(sprite, 1, 0, 0, -1, -1, -1, visible);
        a.setLoopCount(2);
        const int end = visible ? 3 : 0;
        // 101 ms is just over the 100 ms interval, so each draw moves on one frame. Two loops of
        // three frames fill six draws, and the seventh finds the loops used up.
        EXPECT_EQ(play(a, 9, 101), (std::vector<int>{1, 2, 3, 1, 2, 3, end, end, end}));
        EXPECT_EQ(a.getAnimationState(), PlexaAnimation::kStopped);
        // Only a start leaves the stopped state.
        EXPECT_EQ(a.setAnimationState(PlexaAnimation::kPlaying), 0);
        EXPECT_EQ(a.setAnimationState(PlexaAnimation::kStarted), 1);
        EXPECT_EQ(renderShows(a), 1);
    }
}

TEST_F(PlexaAnimationTest, EndlessBackwardPlayWrapsToTheLastFrame) {
    PlexaAnimation a;
    a.initialize(sprite, 1, 0, 0, -1, -1, -1, false);
    a.setReverseAnim();
    EXPECT_EQ(play(a, 7, 101), (std::vector<int>{3, 2, 1, 3, 2, 1, 3}));
    // Draws 1 to 3 and 4 to 6 are two full passes, and the seventh opens the third. The wrap
    // itself raises the count, not the end of the pass.
    EXPECT_EQ(a.getCurrentLoop(), 3);
    // Paused, the frame holds; resumed, it goes on at the next tick.
    a.pause();
    advanceMillis(101);
    EXPECT_EQ(play(a, 2, 101), (std::vector<int>{3, 3}));
    a.resume();
    // Over 300 ms have gone by since the last step, most of them paused, yet the next draw moves a
    // single frame: missed time is not caught up.
    advanceMillis(101);
    EXPECT_EQ(play(a, 2, 101), (std::vector<int>{2, 1}));
}

TEST_F(PlexaAnimationTest, TicksAcrossTheClockWrapAreMeasuredWrapSafe) {
    // Just before the 32-bit millisecond value turns negative.
    const int64_t wrapMillis = (int64_t{400} << 32) + INT32_MAX - 50;
    engine::Clock::setManual(wrapMillis * 1000);
    EXPECT_EQ(PlexaAnimation::getCurrentTimeinMillis(), INT32_MAX - 50);
    PlexaAnimation a;
    a.initialize(sprite, 1, 0, 0, -1, -1, -1, false);
    EXPECT_EQ(renderShows(a), 1);
    // This carries the value 10 ms past the maximum, so it turns negative. The elapsed time must
    // still come out as 60, below the interval of 100; 41 more make 101 and the frame steps.
    advanceMillis(60);
    EXPECT_LT(PlexaAnimation::getCurrentTimeinMillis(), 0);
    EXPECT_EQ(renderShows(a), 1);
    advanceMillis(41);
    EXPECT_EQ(renderShows(a), 2);
}

TEST_F(PlexaAnimationTest, OffsetsAndDisplacementsPlaceTheFrames) {
    PlexaAnimation a;
    a.initialize(sprite, 4, 50, 60, -1, -1, -1, false);
    // The reference sits at (x - x offset, y + y offset), and the frame draws back at (x, y).
    EXPECT_FLOAT_EQ(a.getFrameX(), 47);
    EXPECT_FLOAT_EQ(a.getFrameY(), 64);
    a.render(layer);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(layer->getChildren()[0]->getPosition().x, 50);
    // Layout y runs down and node y runs up from the module's bottom edge, so frame height 30 less
    // module height 10 is added: 80.
    EXPECT_FLOAT_EQ(layer->getChildren()[0]->getPosition().y, 60 + 30 - 10);

    // A displacement moves the reference on every new frame after the first.
    PlexaAnimation moving;
    moving.initialize(sprite, 1, 0, 0, 5, -1, -1, false);
    play(moving, 3, 101);
    // Three draws show two new frames after the first, each adding 5.
    EXPECT_FLOAT_EQ(moving.getFrameX(), 10);

    // The feet point: the second child of the first frame, from the frame's bottom.
    auto feet = moving.getFeetCenterPoint();
    ASSERT_TRUE(feet);
    EXPECT_EQ(*feet, PointVal(4, 30 - 6));
    moving.setFlip(1, 0);
    EXPECT_EQ(*moving.getFeetCenterPoint(), PointVal(20 - 4, 30 - 6));
    EXPECT_EQ(moving.render(layer, 100, 100, 0), -1);
}

TEST_F(PlexaAnimationTest, AStraightPathIsWalkedOneStepATickBackAndForth) {
    PlexaAnimation a;
    a.initialize(sprite, 1, 0, 0, -1, -1, -1, false);
    a.setAnimPath({{1, 0, 0, 0, 10, 0, -1, -1, -1, -1}});
    ASSERT_TRUE(a.isHyperAnim());
    EXPECT_TRUE(a.isLinePath());
    EXPECT_EQ(a.getHyperAnimPath(), (std::vector<PointVal>{PointVal(0, 0), PointVal(10, 0)}));
    std::vector<int> xs;
    // One full round trip takes 1 + 10 + 1 + 10 + 1 = 23 draws; the 24th shows the walk setting
    // out again. The position is read before the clock moves, so the first entry is the starting
    // place.
    for (int i = 0; i < 24; ++i) {
        a.render(layer);
        xs.push_back(static_cast<int>(a.getHyperFrameX()));
        advanceMillis(101);
    }
    // Placed on point 1, ten steps to point 2, a tick on it, ten steps back, a tick on point 1.
    EXPECT_EQ(xs, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 1}));
    // Still true at x = 1, after the walker has left for its second trip.
    EXPECT_TRUE(a.isDestinationReached());
    EXPECT_EQ(a.getHyperFrameY(), 0);
    PlexaAnimation off;
    EXPECT_EQ(off.getHyperFrameX(), -1.0f);
}

TEST_F(PlexaAnimationTest, ADirectionWithoutItsAnimPlaysTheOppositeMirrored) {
    PlexaAnimation a;
    a.initialize(sprite, 1, 0, 0, -1, -1, -1, false);
    // -1 marks a direction without an anim. Heading right and up then borrows the left-and-up
    // anim, 2, and mirrors it through the path flip.
    a.setAnimIDList(1, 2, -1, 3);  // right-and-down, left-and-up, (no right-and-up), left-and-down
    a.setAnimPath({{1, 0, 0, 0, 10, 10, -1, -1, -1, -1}});
    a.render(layer);  // on point 1, heading right and up
    EXPECT_EQ(a.getDirection(), PlexaAnimation::kRightUp);
    EXPECT_EQ(a.getAnimID(), 2);
    EXPECT_EQ(a.getPathFlip(), 1);
    // Eleven ticks make the ten steps to point 2 and the tick spent on it, so the next render is
    // the first on the way back.
    for (int i = 0; i < 11; ++i) {
        advanceMillis(101);
        a.render(layer);
    }
    // Back down and left: its own anim, not mirrored.
    advanceMillis(101);
    a.render(layer);
    EXPECT_EQ(a.getDirection(), PlexaAnimation::kLeftDown);
    EXPECT_EQ(a.getAnimID(), 3);
    EXPECT_EQ(a.getPathFlip(), 0);
    EXPECT_EQ(PlexaAnimation::getDistance(0, 0, 3, 4), 5);
}
