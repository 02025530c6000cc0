#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <string>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/Brunda.h"
#include "MiniGames/CannonGame/Classes/CannonBaloonSprite.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "engine/base/Array.h"
#include "engine/nodes/Sprite.h"

namespace {

std::string entry(const std::string& body) { return "<dict>" + body + "</dict>"; }
std::string key(const std::string& k, const std::string& v) { return "<key>" + k + "</key><string>" + v + "</string>"; }
std::string levelOne(const std::string& body) {
    return "<dict><key>Level_1</key><dict><key>Trampoline</key>" + entry(key("BounceFactor", "1.0")) + body +
           "</dict></dict>";
}

class FlightEnd : public MiniGameFixture {
protected:
    b2Body* launch() {
        world->addNewSpriteWithCoords(engine::Point(80, 119));
        world->resetTime();
        return world->getPerformerBody();
    }
    // Still, out of gravity's reach, at a place in metres, for the next tick.
    static void holdAt(b2Body* body, b2Vec2 at) {
        body->SetGravityScale(0);
        body->SetTransform(at, 0);
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAwake(true);
    }
    std::size_t puffs() const { return world->getTransientNodes()->count(); }
};

// The frame that finds the performer on the ground ends the attempt and runs nothing more: a balloon
// lying where the performer lands is not popped, and does not score, on that frame.
TEST_F(FlightEnd, TheGroundEndsTheTickBeforeTheBalloons) {
    const std::string low = entry(key("Position", "(200,20)") + key("Points", "25"));
    writeCachedLevels(levelOne("<key>Baloons</key><array>" + low + "</array>"));
    makeWorld();
    world->changeLevel(1);
    auto* balloon = world->getBalloonRow(0)->objectAtIndexAs<CannonBaloonSprite>(0);
    ASSERT_NE(balloon, nullptr);

    // Above the ground's end (1 m on a 480-wide window) the same balloon scores.
    b2Body* body = launch();
    holdAt(body, b2Vec2(200.0f / 32, 1.2f));
    balloon->setPosition(200, 1.2f * 32);
    world->tick(1.0f / 60);
    EXPECT_EQ(ScoreAndLevel::sharedGameLayer()->getCurrentScore(), 25);
    balloon->unhideBaloon(0);

    holdAt(body, b2Vec2(200.0f / 32, 20.0f / 32));
    balloon->setPosition(200, 20);
    world->tick(1.0f / 60);
    EXPECT_EQ(world->getPerformerBody(), nullptr) << "the attempt ended";
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_EQ(ScoreAndLevel::sharedGameLayer()->getCurrentScore(), 25);
}

// Each puff lies 20 points below the performer, and the next one is spaced from that puff: a
// performer hanging still in the air leaves a puff on every frame, while one within 12 points of
// the last puff leaves none.
TEST_F(FlightEnd, TheSmokeTrailIsSpacedFromTheLastPuff) {
    writeCachedLevels(levelOne(""));
    makeWorld();
    world->changeLevel(1);
    b2Body* body = launch();
    const b2Vec2 high(8, 6);  // above the camera's height (2.5 m on a 480 x 320 window)

    for (int frame = 1; frame <= 3; ++frame) {
        holdAt(body, high);
        world->tick(1.0f / 60);
        ASSERT_EQ(puffs(), static_cast<std::size_t>(frame)) << "frame " << frame;
        auto* puff = world->getTransientNodes()->objectAtIndexAs<engine::Sprite>(frame - 1);
        EXPECT_FLOAT_EQ(puff->getPositionX(), 8 * 32);
        EXPECT_FLOAT_EQ(puff->getPositionY(), 6 * 32 - 20);
        EXPECT_FLOAT_EQ(puff->getScale(), 1.5f);
    }

    // 10 points below the performer's old place is 10 points from the last puff: no new puff.
    holdAt(body, b2Vec2(8, (6 * 32 - 10) / 32.0f));
    world->tick(1.0f / 60);
    EXPECT_EQ(puffs(), 3u);
}

}  // namespace
