// The rules of one flight, tick by tick: the trampoline's kick, balloons popped per tick, where a
// flight ends, the camera and the marker that shows the performer above the window. Each case puts
// the performer's body where the rule reads it and ticks with no time passing, so only the rules
// under test (and not the physics step) move it.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cstdio>
#include <string>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/CannonBaloonSprite.h"
#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "MiniGames/CannonGame/Classes/Trampoline.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/render/Renderer.h"

namespace {

std::string entry(const std::string& body) { return "<dict>" + body + "</dict>"; }
std::string key(const std::string& k, const std::string& v) { return "<key>" + k + "</key><string>" + v + "</string>"; }
std::string list(const std::string& k, const std::string& items) { return "<key>" + k + "</key><array>" + items + "</array>"; }
std::string at(float x, float y) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.9g,%.9g)", x, y);
    return text;
}
std::string balloon(float x, float y, int points) { return entry(key("Position", at(x, y)) + key("Points", std::to_string(points))); }
std::string rocket(float x, float y, int degrees = 0) {
    return entry(key("Position", at(x, y)) + key("Rotation", std::to_string(degrees)));
}
std::string levelOne(const std::string& body) {
    return "<dict><key>Level_1</key><dict><key>Trampoline</key>" + entry(key("BounceFactor", "1.0")) + body +
           "</dict></dict>";
}

class FlightRules : public MiniGameFixture {
protected:
    int score() const { return ScoreAndLevel::sharedGameLayer()->getCurrentScore(); }

    // A window of W x H points drawn on `pixelsPerPoint` times as many pixels, level 1 built.
    void buildLevel(int width, int height, const std::string& layout = "", float pixelsPerPoint = 1) {
        useWindow(static_cast<int>(width * pixelsPerPoint), static_cast<int>(height * pixelsPerPoint));
        engine::Renderer::current()->setContentScale(pixelsPerPoint);
        writeCachedLevels(levelOne(layout));
        makeWorld();
        world->changeLevel(1);
        world->addNewSpriteWithCoords(engine::Point(80, 119));
        world->resetTime();
        ASSERT_NE(world->getPerformerBody(), nullptr);
    }
    void rebuild(int width, int height, const std::string& layout = "", float pixelsPerPoint = 1) {
        TearDown();
        SetUp();
        buildLevel(width, height, layout, pixelsPerPoint);
    }
    // Puts the performer at a place (metres) with a velocity and runs one tick of no time.
    void tickAt(b2Vec2 place, b2Vec2 velocity = b2Vec2(0, 0)) {
        b2Body* body = world->getPerformerBody();
        body->SetGravityScale(0);
        body->SetTransform(place, 0);
        body->SetLinearVelocity(velocity);
        body->SetAwake(true);
        world->tick(0);
    }
    std::size_t effects(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& call : sound->calls()) n += call.op == "playEffect" && call.path.find(path) != std::string::npos;
        return n;
    }
    Trampoline* trampoline() const { return world->getTrampolines()->objectAtIndexAs<Trampoline>(0); }
    CannonBaloonSprite* balloonAt(int row, std::size_t i) const {
        return world->getBalloonRow(row)->objectAtIndexAs<CannonBaloonSprite>(i);
    }
};

TEST_F(FlightRules, TheTrampolineKicksASlowPerformerUpToTwenty) {
    buildLevel(480, 320);
    const b2Vec2 onTrampoline = trampoline()->getBody()->GetPosition() + b2Vec2(0, -0.8f);
    struct Case {
        b2Vec2 incoming;
        float vy;
    } cases[] = {
        {{3, -12}, 20},      // falling onto it
        {{3, 16.9f}, 20},    // rising, but slower than 17
        {{3, 17}, 17},       // 17 and faster keep their speed
        {{3, 25}, 25},
    };
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.incoming.y);
        trampoline()->getDust()->setVisible(false);
        sound->clear();
        tickAt(onTrampoline, c.incoming);
        expected += 10;
        EXPECT_TRUE(trampoline()->getDust()->isVisible()) << "the trampoline throws up its dust";
        EXPECT_GT(trampoline()->getDust()->numberOfRunningActions(), 0u);
        EXPECT_EQ(effects("Cannon_images/Music/FS_Awning_Bounce_1.wav"), 1u);
        EXPECT_FLOAT_EQ(world->getPerformerBody()->GetLinearVelocity().y, c.vy);
        EXPECT_FLOAT_EQ(world->getPerformerBody()->GetLinearVelocity().x, 3) << "the horizontal speed is kept";
        EXPECT_EQ(score(), expected) << "every touching tick scores 10";
    }
}

TEST_F(FlightRules, OneScoreBalloonPopsPerTickButEveryRocketFires) {
    // Two score balloons on one spot of the lower row, two rockets on another.
    buildLevel(480, 320,
               list("Baloons", balloon(200, 200, 25) + balloon(200, 200, 50)) +
                   list("SpecialBallons", rocket(300, 200, 30) + rocket(300, 200, 30)));
    const b2Vec2 onBalloons(200.0f / 32, 200.0f / 32);

    tickAt(onBalloons);
    EXPECT_EQ(score(), 25);
    EXPECT_FALSE(balloonAt(0, 0)->isVisible());
    EXPECT_TRUE(balloonAt(0, 1)->isVisible()) << "the second waits for the next tick";
    tickAt(onBalloons);
    EXPECT_EQ(score(), 75);
    EXPECT_FALSE(balloonAt(0, 1)->isVisible());
    tickAt(onBalloons);
    EXPECT_EQ(score(), 75) << "popped balloons score nothing";

    tickAt(b2Vec2(300.0f / 32, 200.0f / 32));
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(world->getRocketBalloons()->objectAtIndexAs<CannonBaloonSprite>(i)->isVisible()) << i;
    }
    // Fired along the rocket's tilt: (40 tan 30 degrees, 40); the limits apply on the next tick.
    EXPECT_NEAR(world->getPerformerBody()->GetLinearVelocity().x, 23.094f, 1e-3);
    EXPECT_FLOAT_EQ(world->getPerformerBody()->GetLinearVelocity().y, 40);
    EXPECT_EQ(score(), 75) << "rockets give no points";
    tickAt(b2Vec2(300.0f / 32, 200.0f / 32));
    EXPECT_FLOAT_EQ(world->getPerformerBody()->GetLinearVelocity().y, 0) << "a popped rocket fires no more";
}

TEST_F(FlightRules, OnlyTheRowAtThePerformersHeightIsSearched) {
    // The rows split at 1.407 H (450.24 points on a 320-high window).
    struct Case {
        float balloonY, performerY;
        bool pops;
    } cases[] = {
        {440, 445, true},   // both below the split
        {460, 460, true},   // both above
        {460, 445, false},  // inside the upper balloon, but the performer is still below the split
        {440, 455, false},  // inside the lower balloon from above the split
        {460, 1.407f * 320, true},  // at the split the upper row is searched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balloonY * 1000 + c.performerY);
        rebuild(480, 320, list("Baloons", balloon(200, c.balloonY, 15)));
        const int row = c.balloonY >= 1.407f * 320 ? 1 : 0;
        ASSERT_EQ(world->getBalloonRow(row)->count(), 1u);
        ASSERT_TRUE(balloonAt(row, 0)->boundingBox().containsPoint(engine::Point(200, c.performerY)));
        tickAt(b2Vec2(200.0f / 32, c.performerY / 32));
        EXPECT_EQ(balloonAt(row, 0)->isVisible(), !c.pops);
        EXPECT_EQ(score(), c.pops ? 15 : 0);
    }
}

TEST_F(FlightRules, TheFlightEndsOnTheGroundByWindowWidthOrPastTheRightEnd) {
    struct Case {
        int width, height;
        b2Vec2 place;
        bool ends;
    } cases[] = {
        {480, 320, {10, 1.0f}, true},    // 480 wide: the ground is at 1 m
        {480, 320, {10, 1.05f}, false},
        {960, 640, {10, 1.5f}, true},    // any other width: 1.5 m
        {960, 640, {10, 1.55f}, false},
        {800, 480, {10, 1.2f}, true},
        {960, 640, {56.3f, 8}, false},   // the act's right end: beyond 56.3 m
        {960, 640, {56.4f, 8}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " at " + at(c.place.x, c.place.y));
        rebuild(c.width, c.height);
        tickAt(c.place);
        EXPECT_EQ(world->getPerformerBody() == nullptr, c.ends);
    }
}

TEST_F(FlightRules, TheCameraFollowsUpToItsFloor) {
    // With s = 0.75 and P the window's height in pixels, the layer goes down by 0.75 y - P / 3
    // (y the height in points) once that is positive, at most 2 P, and never below -2.0315 H.
    struct Case {
        float pixelsPerPoint;
        float metres;
        float layerY;
    } cases[] = {
        {1, 2.0f, 0},                                  // below P / 3 on screen: the camera stays
        {1, 10.0f, -(0.75f * 320 - 320.0f / 3)},       // follows
        {1, 100.0f, -640},                             // at most 2 P
        {2, 20.0f, -(0.75f * 640 - 640.0f / 3)},       // twice the pixels: P / 3 is twice as high
        {2, 100.0f, -2.0315f * 320},                   // 2 P is beyond the floor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixelsPerPoint) + " px/pt at " + std::to_string(c.metres) + " m");
        rebuild(480, 320, "", c.pixelsPerPoint);
        ASSERT_FLOAT_EQ(engine::Director::getInstance()->getWinSize().height, 320);
        world->setPositionY(0);
        tickAt(b2Vec2(10, c.metres));
        EXPECT_NEAR(world->getPositionY(), c.layerY, 1e-3);
        EXPECT_FLOAT_EQ(world->getPositionX(), 0) << "the camera moves vertically only";
        // The smoke trail starts where the camera starts to follow.
        EXPECT_EQ(world->getTransientNodes()->empty(), c.layerY == 0);
    }
}

TEST_F(FlightRules, TheMarkerShowsThePerformerAboveTheWindow) {
    buildLevel(480, 320);
    engine::Sprite* marker = root->getOffScreenIndicator();
    ASSERT_NE(marker, nullptr);
    trampoline()->getSprite()->setPositionX(300);
    struct Case {
        float metres;  // 1.094 H is 10.94 m on a 320-high window
        bool shown;
    } cases[] = {{11.0f, true}, {10.9f, false}, {1.094f * 320 / 32, false}, {30.0f, true}, {3.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        // The marker is placed before the camera follows, with the layer where it stood.
        const float layerY = world->getPositionY();
        tickAt(b2Vec2(10, c.metres));
        EXPECT_EQ(marker->isVisible(), c.shown);
        if (!c.shown) continue;
        // At (trampoline x / 2 + 0.146 W, 0.094 H) of the world layer, which is drawn at 0.75 about
        // the window's centre and moved by the camera; the root layer is the window.
        const float x = 300 * 0.5f + 0.146f * 480, y = 0.094f * 320;
        EXPECT_NEAR(marker->getPositionX(), 240 + (x - 240) * 0.75f, 1e-2);
        EXPECT_NEAR(marker->getPositionY(), 160 + (y - 160) * 0.75f + layerY, 1e-2);
    }
}

}  // namespace
