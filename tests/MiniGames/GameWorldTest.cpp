/*
 * Checks the world of the cannon game: firing, speed limits, level building, contacts and scores,
 * balloons, touches and the release of physics bodies. Each test writes its own level layout as
 * property-list text, makes the world from it, and then places the performer's body where a rule
 * should act and ticks. Layout and sprites use points while Box2D uses metres, at 32 points to the
 * metre, and the world layer is drawn at 0.75, so many expected values convert between the two.
 * The layout must be written before makeWorld, and changeLevel must run before a test reads the
 * level's objects.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/Brunda.h"
#include "MiniGames/CannonGame/Classes/BouncyWall.h"
#include "MiniGames/CannonGame/Classes/CannonBaloonSprite.h"
#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/LCannon.h"
#include "MiniGames/CannonGame/Classes/Osrik.h"
#include "MiniGames/CannonGame/Classes/Pilko.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "MiniGames/CannonGame/Classes/SideBouncyWall.h"
#include "MiniGames/CannonGame/Classes/Trampoline.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"

namespace {

// These helpers build the layout text from the inside out: key makes one named string, entry wraps
// keys in a dictionary, list makes a named array of entries, and level names the whole as Level_n.
std::string entry(const std::string& body) { return "<dict>" + body + "</dict>"; }
std::string key(const std::string& k, const std::string& v) { return "<key>" + k + "</key><string>" + v + "</string>"; }
std::string list(const std::string& k, const std::string& items) { return "<key>" + k + "</key><array>" + items + "</array>"; }
std::string balloon(float x, float y, int points) {
    char at[64];
    // Nine significant digits are enough to bring a float back unchanged. A balloon placed exactly
    // on the row split must not slip to the other side of it through rounding in the text.
    std::snprintf(at, sizeof at, "(%.9g,%.9g)", x, y);
    return entry(key("Position", at) + key("Points", std::to_string(points)));
}
std::string level(int n, const std::string& body) { return "<key>Level_" + std::to_string(n) + "</key><dict>" + body + "</dict>"; }
// It has no position, so the trampoline stands at its default place.
std::string trampoline() { return "<key>Trampoline</key>" + entry(key("BounceFactor", "1.0")); }

class CannonWorld : public MiniGameFixture {
protected:
    int score() const { return ScoreAndLevel::sharedGameLayer()->getCurrentScore(); }

    // The performer launched from a point of the layer, as the cannon fires it from its mouth.
    b2Body* launch(const engine::Point& from = engine::Point(80, 119)) {
        world->addNewSpriteWithCoords(from);
        world->resetTime();
        // The pointer is good only while the attempt lasts. When the attempt ends the world's
        // performer body becomes null, and a copy kept by a test must not be used again.
        return world->getPerformerBody();
    }
    // Holds the performer still at a place (in metres), out of gravity's reach, for the next tick.
    void holdAt(b2Body* body, b2Vec2 at) {
        // The gravity scale stays at 0 after the call, so the body goes on hanging there in later
        // frames until something gives it a velocity.
        body->SetGravityScale(0);
        body->SetTransform(at, 0);
        body->SetLinearVelocity(b2Vec2(0, 0));
        // Neither moving a body nor giving it zero velocity wakes it, and Box2D does not update
        // contacts between a sleeping body and a static one. Without this line a touch could be
        // missed.
        body->SetAwake(true);
    }
};

// Fired as a show fires it, the performer is first drawn at the mouth of the barrel and flies on
// from there, the shot's smoke puffing at the same place: no frame shows them elsewhere, at any
// width the game lays out for.
TEST_F(CannonWorld, TheShotLeavesFromTheBarrelsMouth) {
    const int sizes[][2] = {{480, 320}, {800, 480}, {854, 480}, {960, 640}, {1024, 600}, {1280, 800}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size[0]);
        TearDown();
        SetUp();
        useWindow(size[0], size[1]);
        writeCachedLevels("<dict>" + level(1, trampoline()) + "</dict>");
        makeWorld();
        world->secondsLeft = 60;
        world->getCannon()->unHideCannon();  // walks in, waits, shoots; the launch ends the firing frames
        // The limit of 300 frames makes a cannon that never fires fail at the assertion below
        // instead of looping for ever.
        for (int frame = 0; frame < 300 && !world->getPerformerBody(); ++frame) step();
        b2Body* body = world->getPerformerBody();
        ASSERT_NE(body, nullptr);

        // The far end of the barrel's picture, along its middle, in window points.
        engine::Sprite* barrel = world->getCannon()->getBarrel();
        const engine::Size b = barrel->getContentSize();
        // The point is given in the barrel's own space, where x = width is the far end and half
        // the height is the middle line. The conversion then applies the barrel's rotation and the
        // scale and position of its parents.
        const engine::Point mouth = barrel->convertToWorldSpace(engine::Point(b.width, b.height / 2));
        // The mouth must lie inside the window; otherwise the comparisons below could agree on a
        // place nobody sees.
        EXPECT_GT(mouth.x, 0);
        EXPECT_LT(mouth.x, size[0]);
        EXPECT_GT(mouth.y, 0);
        EXPECT_LT(mouth.y, size[1]);
        engine::Sprite* performer = world->getPerformer()->getSprite();
        // The position is read anew at each call, because the tick below places the sprite again.
        // It is converted through the world layer, the space the sprite's position is given in.
        auto onScreen = [&] { return world->convertToWorldSpace(performer->getPosition()); };
        EXPECT_TRUE(performer->isVisible());
        EXPECT_NEAR(onScreen().x, mouth.x, 1.0);
        EXPECT_NEAR(onScreen().y, mouth.y, 1.0);
        // With no time passing the body does not travel, so any shift of the sprite here would
        // mean that the body and the first drawn picture started at different places.
        world->tick(0);
        EXPECT_NEAR(onScreen().x, mouth.x, 1.0) << "the body starts where the performer is drawn";
        EXPECT_NEAR(onScreen().y, mouth.y, 1.0);
        // The shot's puff of smoke shows at the mouth too.
        engine::Sprite* smoke = world->getCannon()->getSmoke();
        EXPECT_TRUE(smoke->isVisible());
        const engine::Size p = smoke->getContentSize();
        const engine::Point puff = smoke->convertToWorldSpace(engine::Point(p.width / 2, p.height / 2));
        EXPECT_NEAR(puff.x, mouth.x, 1.0);
        EXPECT_NEAR(puff.y, mouth.y, 1.0);

        // 6.5 N s along the barrel, 57 degrees above the horizon.
        const b2Vec2 v = body->GetLinearVelocity();
        EXPECT_NEAR(std::atan2(v.y, v.x) * 180 / M_PI, 57, 0.01);
        // The body starts from rest, so mass times speed equals the impulse it was given.
        // Comparing this product keeps the check independent of the performer's mass.
        EXPECT_NEAR(v.Length() * body->GetMass(), 6.5, 1e-4);
    }
}

TEST_F(CannonWorld, SpeedIsLimitedByTheWindowAndARocketKicksStraightUp) {
    // The lower limit serves both axes and grows with the window's width: 18 x 800 / 480 = 30. The
    // upper limits grow with its height: 21.024 x 480 / 320 = 31.536, and 30.08 becomes 45.12 in
    // the same way.
    struct Case {
        int width, height;
        float low, highX, highY;
    } cases[] = {{480, 320, -18, 21.024f, 30.08f}, {800, 480, -30, 31.536f, 45.12f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        TearDown();
        SetUp();
        useWindow(c.width, c.height);
        writeCachedLevels("<dict>" + level(1, trampoline()) + "</dict>");
        makeWorld();
        b2Body* body = launch();
        // 100 is beyond the limits of both windows in either direction, so the value read back is
        // the limit itself.
        body->SetLinearVelocity(b2Vec2(100, 100));
        world->tick(1.0f / 60);
        EXPECT_NEAR(body->GetLinearVelocity().x, c.highX, 1e-3);
        EXPECT_NEAR(body->GetLinearVelocity().y, c.highY, 1e-3);
        body->SetLinearVelocity(b2Vec2(-100, -100));
        world->tick(1.0f / 60);
        EXPECT_NEAR(body->GetLinearVelocity().x, c.low, 1e-3);
        EXPECT_NEAR(body->GetLinearVelocity().y, c.low, 1e-3);
    }

    // A rocket with rotation 0 on a 320-high window: (0, 40), limited to 30.08 on the next tick.
    TearDown();
    SetUp();
    const std::string rocket = entry(key("Position", "(256,256)") + key("Rotation", "0"));
    // The empty balloon list is needed: a level that has rockets but no balloon list builds no
    // rockets.
    writeCachedLevels("<dict>" + level(1, trampoline() + list("Baloons", "") + list("SpecialBallons", rocket)) + "</dict>");
    makeWorld();
    world->changeLevel(1);
    ASSERT_EQ(world->getRocketBalloons()->count(), 1u);
    b2Body* body = launch(engine::Point(256, 256));  // (8, 8) m: the rocket's place
    world->tick(1.0f / 60);
    EXPECT_NEAR(body->GetLinearVelocity().x, 0, 1e-4);
    // 40 is above this window's limit of 30.08 and still survives the tick. Within one tick the
    // limits therefore come before the rockets, and the kick is cut only when the next tick starts
    // over.
    EXPECT_NEAR(body->GetLinearVelocity().y, 40, 1e-4);
    EXPECT_FALSE(world->getRocketBalloons()->objectAtIndexAs<CannonBaloonSprite>(0)->isVisible());
    EXPECT_EQ(score(), 0) << "rockets give no points";
    world->tick(1.0f / 60);
    EXPECT_NEAR(body->GetLinearVelocity().y, 30.08, 1e-3);
}

TEST_F(CannonWorld, LevelBuildFollowsTheLayout) {
    const float split = 1.407f * 320.0f;
    // The rows split at 450.24 points on this window. The layouts below put balloons on that
    // height and one point under it to test the boundary.
    std::string many;
    for (int i = 0; i < 100; ++i) many += balloon(20.0f + static_cast<float>(i), 100, 25);
    many += balloon(10, split, 50);  // the 101st: beyond the cut
    const std::string rows = balloon(30, split, 15) + balloon(40, split - 1, 15);
    const std::string rocket = entry(key("Position", "(100,100)") + key("Rotation", "30"));
    writeCachedLevels("<dict>" +
                      level(1, trampoline() + list("SpecialBallons", rocket)) +  // rockets without balloons: none
                      level(2, trampoline() + list("Baloons", many)) +
                      level(3, trampoline() + list("Baloons", rows)) +
                      level(4, trampoline() + list("Baloons", "")) +
                      level(6, trampoline() + list("Baloons", "") + "<key>Brunda</key>" + entry(key("Position", "(100,200)"))) +
                      "</dict>");
    makeWorld();

    // The field and the argument are kept equal by hand, so the test does not depend on
    // changeLevel to set the number.
    world->levelNumber = 1;
    world->changeLevel(1);
    EXPECT_EQ(world->getSideWalls()->count(), 4u) << "no side-wall list: the four defaults";
    EXPECT_TRUE(world->getRocketBalloons()->empty());
    EXPECT_TRUE(world->getBalloonRow(0)->empty());
    EXPECT_TRUE(world->getBalloonRow(1)->empty());
    ASSERT_EQ(world->getTrampolines()->count(), 1u);
    auto* t = world->getTrampolines()->objectAtIndexAs<Trampoline>(0);
    // These are the default places, as the layout gives none: x = 0.938 x 480 = 450.24 and y =
    // 0.25 x 320 = 80.
    EXPECT_FLOAT_EQ(t->getSprite()->getPositionX(), 0.938f * 480);
    EXPECT_FLOAT_EQ(t->getSprite()->getPositionY(), 0.25f * 320);
    // Each level is taken down before the next is built, so that the counts that follow belong to
    // one level only.
    world->removeTramplineBodies();

    world->levelNumber = 2;
    world->changeLevel(2);
    EXPECT_EQ(world->getBalloonRow(0)->count() + world->getBalloonRow(1)->count(), 100u);
    // The 101st balloon lies on the split and would have gone to the upper row. An empty upper row
    // shows that it was this last one that was cut, not one of the first hundred.
    EXPECT_TRUE(world->getBalloonRow(1)->empty());
    world->removeTramplineBodies();

    world->levelNumber = 3;
    world->changeLevel(3);
    ASSERT_EQ(world->getBalloonRow(1)->count(), 1u) << "a balloon exactly at 1.407 H is in the upper row";
    EXPECT_EQ(world->getBalloonRow(0)->count(), 1u);
    world->removeTramplineBodies();

    // A number outside the levels builds nothing at all, not even the four default side walls that
    // level 1 receives without a list.
    for (int outside : {0, 11}) {
        world->levelNumber = outside;
        world->changeLevel(outside);
        EXPECT_TRUE(world->getTrampolines()->empty()) << outside;
        EXPECT_TRUE(world->getSideWalls()->empty()) << outside;
    }

    world->levelNumber = 4;
    world->changeLevel(4);
    ASSERT_NE(world->getOsrik(), nullptr);
    // Osrik comes with level 4 although the layout has no entry for him. The division by 0.75
    // makes up for the layer's scale: 0.896 x 480 / 0.75 = 573.44 across and 1.1565 x 320 / 0.75 =
    // 493.44 up.
    EXPECT_NEAR(world->getOsrik()->getSprite()->getPositionX(), 0.896f * 480 / 0.75f, 1e-3);
    EXPECT_NEAR(world->getOsrik()->getSprite()->getPositionY(), 1.1565f * 320 / 0.75f, 1e-3);
    EXPECT_NE(world->getOsrik()->getBody(), nullptr);
    // The same take-down call treats the characters differently by this flag: set, they are
    // removed with the level; clear, they stay. It is cleared again below so that level 6 is built
    // as part of a show.
    world->showOver = true;  // between shows the characters go with the level
    world->removeTramplineBodies();
    EXPECT_EQ(world->getOsrik(), nullptr);
    world->showOver = false;

    world->levelNumber = 6;
    world->changeLevel(6);
    ASSERT_NE(world->getBrunda(), nullptr);
    // The layout's x is shifted by 0.3125 of the width: 100 + 150 = 250.
    EXPECT_FLOAT_EQ(world->getBrunda()->getSprite()->getPositionX(), 100 + 0.3125f * 480);
    world->removeTramplineBodies();
    EXPECT_NE(world->getBrunda(), nullptr) << "between the attempts of a show she stays";
    EXPECT_NE(world->getBrunda()->getBody(), nullptr);
}

TEST_F(CannonWorld, ContactsScoreOnEveryTouchingTick) {
    // The wall at x = 300, Brunda at 40 + 150 = 190 and the trampoline at about 450 stand well
    // apart, so each placing of the performer touches one thing and each rise in the score has one
    // cause.
    const std::string wall = entry(key("Position", "(300,200)") + key("Angle", "0") + key("Bouncy", "1.0"));
    writeCachedLevels("<dict>" + level(6, trampoline() + list("Wall", wall) + list("Baloons", "") +
                                               "<key>Brunda</key>" + entry(key("Position", "(40,150)"))) +
                      "</dict>");
    makeWorld();
    world->levelNumber = 6;
    world->changeLevel(6);
    b2Body* body = launch();
    auto* t = world->getTrampolines()->objectAtIndexAs<Trampoline>(0);
    // The place is taken from the body's own position rather than written as a number, so it stays
    // a touching one wherever the trampoline rests.
    const b2Vec2 onTrampoline = t->getBody()->GetPosition() + b2Vec2(0, -0.8f);

    for (int i = 0; i < 3; ++i) {
        // The performer is put back on every pass because the kick of 20 m/s would carry them
        // about a third of a metre in one tick. Three touching ticks at 10 points make the 30
        // below.
        holdAt(body, onTrampoline);
        world->tick(1.0f / 60);
        EXPECT_FLOAT_EQ(body->GetLinearVelocity().y, 20) << "kicked up each tick";
    }
    EXPECT_EQ(score(), 30);

    auto* bouncy = world->getBouncyWalls()->objectAtIndexAs<BouncyWall>(0);
    // The wall adds 5 (30 to 35), and Brunda, touched next from one metre above her body's
    // position, adds 50 (35 to 85).
    holdAt(body, bouncy->getBody()->GetPosition());
    world->tick(1.0f / 60);
    EXPECT_EQ(score(), 35);
    EXPECT_NE(bouncy->getSprite()->getActionByTag(100), nullptr) << "the wall plays its hit";

    holdAt(body, world->getBrunda()->getBody()->GetPosition() + b2Vec2(0, 1.0f));
    world->tick(1.0f / 60);
    EXPECT_EQ(score(), 85);

    // The side limits belong to the ground, which scores nothing.
    holdAt(body, b2Vec2(0.05f * 480 / 32 + 0.2f, 6));
    world->tick(1.0f / 60);
    EXPECT_EQ(score(), 85);
}

TEST_F(CannonWorld, PoppedBalloonsComeBackAfterTheirTime) {
    writeCachedLevels("<dict>" + level(1, trampoline() + list("Baloons", balloon(200, 200, 25)) + key("BaloonTime", "2.0")) +
                      "</dict>");
    makeWorld();
    world->changeLevel(1);
    auto* popped = world->getBalloonRow(0)->objectAtIndexAs<CannonBaloonSprite>(0);
    b2Body* body = launch();
    holdAt(body, b2Vec2(200.0f / 32, 200.0f / 32));
    step();
    EXPECT_EQ(score(), 25);
    EXPECT_FALSE(popped->isVisible());
    ASSERT_FALSE(world->getTransientNodes()->empty()) << "the + 25 label (and the smoke trail)";
    // The performer is moved away from the balloon's place at (6.25, 6.25) m. Left there, they
    // would pop it again as soon as it came back, and the last checks of visibility and score
    // would fail.
    holdAt(body, b2Vec2(5, 9));
    // At sixty steps a second, 110 steps are 1.83 s, short of the balloon's 2 s. The 12 that
    // follow bring the total to 2.03 s, just past it.
    step(110);
    EXPECT_FALSE(popped->isVisible());
    step(12);
    EXPECT_TRUE(popped->isVisible());
    EXPECT_EQ(score(), 25);
    // Smoke puffs go on (the performer hangs in the air); the label has gone after 1.5 s.
    bool label = false;
    // Puffs and labels share this array, so its being non-empty says nothing about the label; the
    // cast picks out labels by type.
    for (engine::Ref* node : *world->getTransientNodes()) label = label || dynamic_cast<engine::Label*>(node);
    EXPECT_FALSE(label) << "the label has gone after 1.5 s";
}

TEST_F(CannonWorld, TheTrampolineFollowsTheFingerOnlyDuringAFlight) {
    writeCachedLevels("<dict>" + level(1, trampoline()) + "</dict>");
    makeWorld();
    world->changeLevel(1);
    engine::Sprite* sprite = world->getTrampolines()->objectAtIndexAs<Trampoline>(0)->getSprite();
    const float restX = sprite->getPositionX(), restY = sprite->getPositionY();
    engine::Touch* touch = engine::Touch::create(1, 400, 100);

    world->showOver = true;
    EXPECT_FALSE(world->ccTouchBegan(touch, nullptr));
    world->showOver = false;
    // Beginning a touch needs only a running show, while dragging also needs a performer in flight
    // and no pending tutorial. The moves below add these conditions one at a time.
    EXPECT_TRUE(world->ccTouchBegan(touch, nullptr));
    EXPECT_EQ(world->getTouchState(), 2);
    world->ccTouchMoved(touch, nullptr);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), restX) << "no flight, no drag";

    launch();
    world->tutorialPending = 1;
    world->ccTouchMoved(touch, nullptr);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), restX);
    world->tutorialPending = 0;
    world->ccTouchMoved(touch, nullptr);
    // The layer is drawn at 0.75 about the window's centre.
    EXPECT_NEAR(sprite->getPositionX(), 240 + (400 - 240) / 0.75f, 1e-3);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), restY);
    // A drag moves the sprite alone; the tick then carries its x over to the body, here 453.33 /
    // 32 = 14.17 m.
    world->tick(1.0f / 60);
    EXPECT_NEAR(world->getTrampolines()->objectAtIndexAs<Trampoline>(0)->getBody()->GetPosition().x,
                sprite->getPositionX() / 32, 1e-4) << "the body follows at the next tick";
    world->ccTouchEnded(touch, nullptr);
    EXPECT_EQ(world->getTouchState(), 3);
}

TEST_F(CannonWorld, AnAttemptEndedDuringTheContactWalkEndsTheTickForTheBody) {
    // The wall stands at (450, 60), close under the trampoline at (450.24, 80). A performer held
    // 0.8 m below the trampoline's body is at a height of 54.4 points, within reach of both, so
    // there can be a further contact to walk after the one that ends the attempt.
    const std::string wall = entry(key("Position", "(450,60)") + key("Angle", "0") + key("Bouncy", "1.0"));
    writeCachedLevels("<dict>" + level(1, trampoline() + list("Wall", wall)) + "</dict>");
    makeWorld();
    world->changeLevel(1);
    b2Body* body = launch();
    auto* t = world->getTrampolines()->objectAtIndexAs<Trampoline>(0);
    holdAt(body, t->getBody()->GetPosition() + b2Vec2(0, -0.8f));
    world->showOver = true;  // the clock has run out: the performer jumps off
    world->tick(1.0f / 60);
    EXPECT_EQ(world->getPerformerBody(), nullptr);
    EXPECT_EQ(world->getPerformer()->getBody(), nullptr);
    // One touch of the trampoline (10) and one of the wall (5) are the most this tick can give.
    // Which contact comes first is left open, so only the upper bound is checked.
    EXPECT_LE(score(), 15);
    world->tick(1.0f / 60);  // nothing holds a stale body
}

TEST_F(CannonWorld, TheTutorialCardAloneTakesTheDismissingTouch) {
    writeCachedLevels("<dict>" + level(1, trampoline()) + "</dict>");
    makeWorld();
    world->levelChosen = true;
    world->tutorialPending = 1;
    engine::Touch* touch = engine::Touch::create(1, 100, 100);
    // Without a card the touch is refused and the tutorial remains pending, so the world can wait
    // for a card that has yet to appear.
    EXPECT_FALSE(world->ccTouchBegan(touch, nullptr));
    EXPECT_EQ(world->tutorialPending, 1) << "no card, no dismissal";

    engine::Node* card = engine::Node::create();
    root->addChild(card, 7);
    world->tutorialOverlay = card;
    // The dismissing touch is refused as well, so it does not go on to drag the trampoline. The
    // same call clears the pending flag and the world's pointer, takes the card off the root and
    // stores "0" in the settings.
    EXPECT_FALSE(world->ccTouchBegan(touch, nullptr));
    EXPECT_EQ(world->tutorialPending, 0);
    EXPECT_EQ(world->tutorialOverlay, nullptr);
    EXPECT_EQ(card->getParent(), nullptr);
    EXPECT_EQ(ScoreAndLevel::sharedGameLayer()->getSettings()->stringForKey("Tutorial"), "0");
}

TEST_F(CannonWorld, BalloonsWithoutTheirFrameAreSkipped) {
    writeCachedLevels("<dict>" + level(1, trampoline() + list("Baloons", balloon(100, 100, 15))) + "</dict>");
    makeWorld();
    // The order matters: makeWorld has to come first, so that loading the sheets cannot put the
    // frame back, and changeLevel last, as it looks the frame up while building. A 15-point
    // balloon uses this frame.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("b-01.png");
    world->changeLevel(1);
    EXPECT_TRUE(world->getBalloonRow(0)->empty());
    EXPECT_TRUE(logContains("balloon frame b-01.png missing"));
}

TEST_F(CannonWorld, EveryHolderDropsItsBodyBeforeTheWorldGoes) {
    writeCachedLevels("<dict>" +
                      level(4, trampoline() + list("Baloons", "")) +
                      level(6, trampoline() + list("Baloons", "") + "<key>Brunda</key>" + entry(key("Position", "(40,150)"))) +
                      "</dict>");
    makeWorld();
    world->levelNumber = 4;
    world->changeLevel(4);
    world->levelNumber = 6;
    // Osrik came with level 4 and stays through the change of level, so with Brunda and the
    // performer three characters hold bodies when the world goes. Destroying a Box2D world frees
    // all its bodies, and a holder that kept its pointer would then reach into freed memory.
    world->changeLevel(6);
    launch();
    ASSERT_NE(world->getBrunda(), nullptr);
    ASSERT_NE(world->getOsrik(), nullptr);
    // A show is running, so the level take-down keeps them; the world's end must not.
    root->removeFromParentAndCleanup(true);
    // Both pointers are cleared before the frames run, since those frames destroy the objects they
    // point to.
    root = nullptr;
    world = nullptr;
    stepFrames(2, 1.0f / 60);  // the root goes at the first frame's end, the world it drops at the second
    EXPECT_TRUE(logContains("MiniGame::GameWorld::~GameWorld"));
    EXPECT_FALSE(ScoreAndLevel::sharedGameLayer()->isRunning);
    // The score layer is a shared object that outlives the world, so its pointer back must be
    // cleared or it would be left dangling.
    EXPECT_EQ(ScoreAndLevel::sharedGameLayer()->world, nullptr);
}

}  // namespace
