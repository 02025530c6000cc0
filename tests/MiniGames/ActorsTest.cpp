/*
 * Checks the act's actors one at a time in a world whose level file is empty, so that no other
 * actor disturbs the counts and positions. Each test makes its actor directly, advances time with
 * step(), where 60 steps are one second, and reads back bodies, sprites and running actions. Step
 * counts are chosen to land just past or just short of an animation's end, so changing a duration
 * in an actor means working out its counts here again.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/BouncyWall.h"
#include "MiniGames/CannonGame/Classes/Brunda.h"
#include "MiniGames/CannonGame/Classes/CannonBaloonSprite.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/Osrik.h"
#include "MiniGames/CannonGame/Classes/Pilko.h"
#include "MiniGames/CannonGame/Classes/SideBouncyWall.h"
#include "MiniGames/CannonGame/Classes/Trampoline.h"
#include "engine/base/Array.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

class Actors : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        writeCachedLevels("<dict/>");  // an empty act: only what the test makes
    }
};

// The cases show that width alone does not double the shapes: 800 x 480 is doubled while 800 x 320
// is not.
TEST_F(Actors, ShapesAreDoubledOnLargeWindowsOnly) {
    const struct {
        int width, height;
        bool doubled;
    } cases[] = {{480, 320, false}, {1280, 800, true}, {800, 480, true}, {800, 320, false}};
    for (const auto& c : cases) {
        // Packs the size into one number for the failure message: 480 x 320 shows as 4800320.
        SCOPED_TRACE(c.width * 10000 + c.height);
        // Each size needs a fresh fixture. The framework has already called SetUp once and calls
        // TearDown once at the end, so this pair keeps the calls balanced.
        TearDown();
        SetUp();
        useWindow(c.width, c.height);
        makeWorld();
        BouncyWall* wall = BouncyWall::create(world);
        wall->createPhysicalWorld(world, world->getPhysicsWorld(), engine::Point(100, 100), 0.5f, 1.2f);
        const float k = c.doubled ? 2.0f : 1.0f;
        // Box2D keeps a polygon's hull counter-clockwise from its lowest-x point; find the first vertex.
        bool found = false;
        auto* shape = static_cast<b2PolygonShape*>(wall->getBody()->GetFixtureList()->GetShape());
        for (int i = 0; i < shape->m_count; ++i) {
            // The corner sought is (-0.875, 1.8125), or (-1.75, 3.625) when doubled.
            found = found || (std::abs(shape->m_vertices[i].x + 0.875f * k) < 1e-4 &&
                              std::abs(shape->m_vertices[i].y - 1.8125f * k) < 1e-4);
        }
        EXPECT_TRUE(found);
        EXPECT_NEAR(wall->getBody()->GetAngle(), 0.5f, 1e-6);
        EXPECT_NEAR(wall->getBody()->GetFixtureList()->GetRestitution(), 1.2f, 1e-6);

        Trampoline* t = Trampoline::create(world);
        t->createPhysicalWorld(world, world->getPhysicsWorld(), engine::Point(200, 50), 1.1f, 1.9f, false, 0);
        b2AABB box;
        // With the identity transform the box comes out in the body's own coordinates, so the
        // trampoline's position drops out. The bounds are not symmetric: the shape is 6.25 wide,
        // or 12.5 doubled, and reaches further to the right.
        t->getBody()->GetFixtureList()->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
        EXPECT_NEAR(box.lowerBound.x, (c.doubled ? -5.40625f : -2.703125f), 0.02);
        EXPECT_NEAR(box.upperBound.x, (c.doubled ? 7.09375f : 3.546875f), 0.02);

        // The side wall takes restitution before the angle.
        SideBouncyWall* side = SideBouncyWall::create(world);
        side->createPhysicalWorld(world, world->getPhysicsWorld(), engine::Point(50, 50), 1.3f, 0.25f);
        EXPECT_NEAR(side->getBody()->GetAngle(), 0.25f, 1e-6);
        EXPECT_NEAR(side->getBody()->GetFixtureList()->GetRestitution(), 1.3f, 1e-6);
        wall->removeSpriteAndBodies(world->getPhysicsWorld());
        t->removeSpriteAndBodies(world->getPhysicsWorld());
        side->removeSpriteAndBodies(world->getPhysicsWorld());
    }
}

TEST_F(Actors, AWallHitDoesNotRestartARunningHit) {
    makeWorld();
    BouncyWall* wall = BouncyWall::create(world);
    // The test's own reference keeps the wall valid until the release at the end, whatever the
    // removal before it lets go.
    wall->retain();
    wall->animateWall();
    engine::Action* first = wall->getSprite()->getActionByTag(100);
    ASSERT_NE(first, nullptr);
    step(30);
    wall->animateWall();
    // The same pointer proves the second hit left the first action running. The hit lasts 0.8 s,
    // or 48 steps; a restart at step 30 would keep it going until step 78, and the check at step
    // 60 would still find an action.
    EXPECT_EQ(wall->getSprite()->getActionByTag(100), first);
    step(30);  // 4 frames of 0.2 s have run
    EXPECT_EQ(wall->getSprite()->getActionByTag(100), nullptr);
    wall->animateWall();
    EXPECT_NE(wall->getSprite()->getActionByTag(100), nullptr);
    wall->removeSpriteAndBodies(world->getPhysicsWorld());
    wall->release();
}

TEST_F(Actors, BalloonPicturesByValue) {
    makeWorld();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const struct {
        int value;
        const char* frame;
    } cases[] = {{0, "baloonRocket.png"}, {15, "b-04.png"}, {25, "b-01.png"}, {50, "b-02.png"},
                 {5, "b-01.png"},         {10, "b-01.png"}, {100, "b-01.png"}};
    // Each balloon starts on b-01.png, so for 5, 10, 25 and 100 the picture has to stay as it was
    // while the points still take the value.
    for (const auto& c : cases) {
        CannonBaloonSprite* b = CannonBaloonSprite::spriteWithSpriteFrameName("b-01.png");
        ASSERT_NE(b, nullptr);
        b->setBaloonValue(c.value);
        EXPECT_TRUE(b->isFrameDisplayed(frames->spriteFrameByName(c.frame))) << c.value;
        EXPECT_EQ(b->getPoints(), c.value);
    }
    EXPECT_EQ(CannonBaloonSprite::spriteWithSpriteFrameName("no-such.png"), nullptr);
}

// The two halves sit on either side of the limit: a fall at 7 seconds leads to a replay, a fall at
// 6 to the closing cheer.
TEST_F(Actors, AFallWithSevenSecondsLeftStartsTheNextAttemptWithSixTheShowEnds) {
    makeWorld();
    Pilko* pilko = Pilko::create(world->getPhysicsWorld(), world, engine::Point(200, 100));
    pilko->retain();

    world->secondsLeft = 7;
    pilko->animatePilko(kFallAnimation, 0);
    EXPECT_FALSE(pilko->isBusy());
    // The fall takes 0.8 s, or 48 steps, so two steps are left over for its end to be handled.
    step(50);  // 17 frames of 0.8 / 17 s
    EXPECT_TRUE(logContains("MiniGame::GameWorld::replayTheGame"));
    EXPECT_EQ(world->secondsLeft, 7);

    world->secondsLeft = 6;
    const float y = pilko->getSprite()->getPositionY();
    pilko->animatePilko(kFallAnimation, 0);
    EXPECT_TRUE(pilko->isBusy());
    step(60);
    // The rise of 0.2 of the window height is 64 points on a window 320 high.
    EXPECT_NEAR(pilko->getSprite()->getPositionY(), y + 0.2f * 320, 1e-3) << "stands up for the cheer";
    // Cheer and jump take 3.9 s together and 4 s are run. With the 0.8 s fall, the whole sequence
    // needs 4.7 of the 5 s stepped since it began.
    step(60 * 4);  // the cheer (2.1 s) and the last jump (1.8 s)
    EXPECT_FALSE(pilko->isBusy());
    EXPECT_EQ(world->secondsLeft, 1) << "the show ends at the next clock tick";

    const auto before = pilko->getSprite()->numberOfRunningActions();
    pilko->animatePilko(2, 0);
    pilko->animatePilko(7, 0);
    // Animation numbers 2 and 7 start nothing, so the count of actions stays the same.
    EXPECT_EQ(pilko->getSprite()->numberOfRunningActions(), before);
    pilko->release();
}

TEST_F(Actors, OsrikClimbsTheZigzagThenComesHome) {
    makeWorld();
    Osrik* osrik = Osrik::create(world, engine::Point(0.896f * 480, 1.1565f * 320));
    osrik->retain();
    // Distances along the path are divided by this scale: 50 becomes about 66.7, 430 about 573.3
    // and 125 about 166.7 points.
    const float s = 0.75f;
    const engine::Point home = osrik->getHome();
    osrik->startStepAnimation();
    EXPECT_TRUE(osrik->isReverse());
    // Each leg checked here takes 6 s, or 360 steps. The first runs level to the left end, the
    // second climbs 125 / s to the right end.
    step(360);
    EXPECT_NEAR(osrik->getSprite()->getPositionX(), 50 / s, 0.5);
    EXPECT_NEAR(osrik->getSprite()->getPositionY(), home.y, 0.5);
    step(360);
    EXPECT_NEAR(osrik->getSprite()->getPositionX(), 430 / s, 0.5);
    EXPECT_NEAR(osrik->getSprite()->getPositionY(), home.y + 125 / s, 0.5);
    // The next launch takes the zigzag from where he is the other way round, then home.
    const float y0 = osrik->getSprite()->getPositionY();
    osrik->startStepAnimation();
    EXPECT_FALSE(osrik->isReverse());
    step(360);
    EXPECT_NEAR(osrik->getSprite()->getPositionX(), 430 / s, 0.5);
    EXPECT_NEAR(osrik->getSprite()->getPositionY(), y0 + 375 / s, 0.5);
    // Five more legs bring him down from y0 + 375 / s to y0, at the left end.
    step(360 * 5);
    EXPECT_NEAR(osrik->getSprite()->getPositionX(), 50 / s, 0.5);
    EXPECT_NEAR(osrik->getSprite()->getPositionY(), y0, 0.5);
    // One step short of a full leg he has not quite arrived, hence the wider tolerance of 2
    // points.
    step(359);
    EXPECT_NEAR(osrik->getSprite()->getPositionX(), home.x, 2);
    EXPECT_NEAR(osrik->getSprite()->getPositionY(), home.y, 2);
    osrik->stopAllAnimations();
    EXPECT_TRUE(osrik->isReverse());
    osrik->release();
}

TEST_F(Actors, BrundaTakesOneMoreStepBeforeTurning) {
    makeWorld();
    Brunda* brunda = Brunda::create(world, engine::Point(0.09f * 480, 200));
    brunda->retain();
    brunda->createBodyToBrunda(world->getPhysicsWorld(), world);
    EXPECT_TRUE(brunda->isMovingLeft());
    step(121);  // one 2 s step of 45 points
    // The start at x = 43.2 is less than one step from the left edge, so this step carries the
    // sprite to about -1.8 before it turns.
    EXPECT_NEAR(brunda->getSprite()->getPositionX(), 0.09f * 480 - 45, 0.5);
    step(2);
    EXPECT_LT(brunda->getSprite()->getScaleX(), 0) << "turned to face right";
    // The looks take 4 s in all; 5 s are run so that the last one is surely over.
    step(60 * 5);  // five looks of 0.8 s
    EXPECT_FALSE(brunda->isMovingLeft());
    EXPECT_EQ(brunda->getRope()->count(), 5u);
    // This call is given the physics world and clears both the body and the rope, so it comes
    // before the last reference is dropped.
    brunda->removeAllActions(world->getPhysicsWorld());
    EXPECT_EQ(brunda->getBody(), nullptr);
    EXPECT_EQ(brunda->getRope(), nullptr);
    brunda->release();
}

}  // namespace
