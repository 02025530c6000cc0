/*
 * Keeps a character pacing along a rope by chaining actions on one sprite. Each walk is a single
 * step whose closing callback starts the next one, until she passes a limit; there she turns,
 * looks round several times and runs the stored nextMove, which walks the other way.
 * createBodyToBrunda sets this cycle going, and a hit or a centre stop breaks into it and later
 * hands back to it. The rope is a separate row of sprites on the layer, so it has to be taken down
 * on its own.
 */
#include "MiniGames/CannonGame/Classes/Brunda.h"

#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Array.h"
#include "engine/nodes/Sprite.h"

namespace {

constexpr int kBrundaTag = 13;
constexpr int kWalkLeftTag = 200;
constexpr int kWalkRightTag = 300;
constexpr int kLookTag = 555;
constexpr int kRopeSegments = 5;
constexpr float kScale = 1.4f;

void trace(const char* method) { miniGameTrace("Brunda", method); }

// Share of the window height by which the rope is raised. The heights are compared exactly: 480
// gives 0.135 * 480 = 64.8 points, while a height of 600 falls through to 0.1 and gives 60.
float ropeLift(float height) {
    if (height == 480) return 0.135f;
    if (height == 540) return 0.12f;
    return 0.1f;
}

}  // namespace

Brunda* Brunda::create(GameWorld* layer, const engine::Point& position) {
    auto* brunda = new Brunda(layer, position);
    brunda->autorelease();
    return brunda;
}

Brunda::Brunda(GameWorld* worldLayer, const engine::Point& position) : layer(worldLayer) {
    trace("Brunda");
    type = kBrundaTag;
    const engine::Size win = minigame::winSize();
    engine::Sprite* s = minigame::frameSprite("brunda_balance.1.png");
    s->setTag(kBrundaTag);
    s->setPosition(position);
    s->setScale(kScale);
    if (layer) layer->addChild(s, 1);
    setSprite(s);
    movingLeft = true;

    // The array comes back retained and is released by removeAllActions or, failing that, by the
    // destructor.
    rope = engine::Array::createRetained();
    const engine::Size size = s->getContentSize();
    float x = position.x - size.width / 2 - 0.1459f * win.width;
    const float y = position.y - size.height / 2 + ropeLift(win.height) * win.height;
    for (int i = 0; i < kRopeSegments; ++i) {
        engine::Sprite* segment = minigame::frameSprite("roof.png");
        // Anchored at the middle of the left edge, so adding a segment's width to x puts the next
        // one end to end with it.
        segment->setAnchorPoint(engine::Point(0, 0.5f));
        segment->setPosition(x, y);
        x += segment->getContentSize().width;
        if (layer) layer->addChild(segment, 3);
        rope->addObject(segment);
    }
}

Brunda::~Brunda() {
    engine::safeRelease(nextMove);
    if (rope) {
        for (engine::Ref* segment : *rope) static_cast<engine::Node*>(segment)->removeFromParentAndCleanup(true);
        engine::safeRelease(rope);
    }
}

// Starts the first leftward walk, then replaces the body. The polygon is created at the origin
// with angle 0, so its place is not taken from the sprite here.
void Brunda::createBodyToBrunda(b2World* world, GameWorld* worldLayer) {
    trace("createBodyToBrunda");
    layer = worldLayer;
    leftMovement();
    minigame::destroyBody(world, body);
    body = minigame::createStaticPolygon(world, b2Vec2(0, 0), 0,
                                         {b2Vec2(-0.359375f, 3.0f), b2Vec2(-1.390625f, -0.875f),
                                          b2Vec2(1.015625f, -0.8125f), b2Vec2(0.046875f, 3.0f)},
                                         minigame::largeWindow(), {0.9f, 0.2f, 1.7f}, sprite);
}

// Stores a move for later without running it; waitAndSeeAnimation fires it once the looks are used
// up.
void Brunda::setNextMove(std::function<void()> move) {
    engine::CallFunc* call = engine::CallFunc::create(std::move(move));
    engine::assignRetained(nextMove, call);
}

// Takes one step of 45 points in 2 seconds and returns here through animationFinishedLeft, so the
// limit is tested between steps and not during one. In a window 480 wide the limit is 0.0835 * 480
// = 40.08: from x = 50 she still steps to 5, and the next call turns her round.
void Brunda::leftMovement() {
    trace("leftMovement");
    const float w = minigame::winSize().width;
    sprite->setScaleX(kScale);
    movingLeft = true;
    if (sprite->getPositionX() < 0.0835f * w) {
        sprite->setScaleX(-kScale);
        setNextMove([this] { rightMovement(); });
        lookCount = 5;
        waitAndSeeAnimation();
        return;
    }
    engine::Action* walk = engine::Sequence::create(
        engine::Spawn::create(minigame::frameAnimation("brunda_balance.%d.png", 1, 13, 0.1f),
                              engine::MoveTo::create(2.0f, engine::Point(sprite->getPositionX() - 45, sprite->getPositionY()))),
        engine::CallFunc::create([this] { animationFinishedLeft(); }));
    walk->setTag(kWalkLeftTag);
    sprite->runAction(walk);
}

// Mirrors leftMovement, but the step grows with the window, 0.0938 * 480 = 45.02 points at a width
// of 480, and the turning point lies at 1.25 widths, which is 600 there.
void Brunda::rightMovement() {
    trace("rightMovement");
    const float w = minigame::winSize().width;
    sprite->setScaleX(-kScale);
    movingLeft = false;
    if (sprite->getPositionX() > 1.25f * w) {
        sprite->setScaleX(kScale);
        setNextMove([this] { leftMovement(); });
        lookCount = 5;
        waitAndSeeAnimation();
        return;
    }
    engine::Action* walk = engine::Sequence::create(
        engine::Spawn::create(minigame::frameAnimation("brunda_balance.%d.png", 1, 13, 0.1f),
                              engine::MoveTo::create(2.0f, engine::Point(sprite->getPositionX() + 0.0938f * w,
                                                                         sprite->getPositionY()))),
        engine::CallFunc::create([this] { animationFinishedRight(); }));
    walk->setTag(kWalkRightTag);
    sprite->runAction(walk);
}

void Brunda::animationFinishedLeft() {
    trace("animationFinishedLeft");
    sprite->setScaleX(kScale);
    leftMovement();
}

void Brunda::animationFinishedRight() {
    trace("animationFinishedRight");
    sprite->setScaleX(-kScale);
    rightMovement();
}

// Re-enters itself after each look. With lookCount at 5 it is entered six times: five entries
// start a look, and the sixth finds zero and runs nextMove.
void Brunda::waitAndSeeAnimation() {
    trace("waitAndSeeAnimation");
    if (lookCount > 0) {
        lookCount -= 1;
        engine::Action* look = engine::Sequence::create(minigame::frameAnimation("brunda_balance_see.%d.png", 1, 8, 0.1f),
                                                        engine::CallFunc::create([this] { waitAndSeeAnimation(); }));
        look->setTag(kLookTag);
        sprite->runAction(look);
        return;
    }
    // Has to come before the move, which puts a new walk on the sprite; stopping afterwards would
    // kill that walk.
    sprite->stopAllActions();
    if (nextMove) {
        // The move may replace nextMove; keep it alive while it runs.
        engine::CallFunc* move = nextMove;
        move->retain();
        // Started and finished by hand instead of through runAction, so the walk begins within
        // this very call.
        move->startWithTarget(sprite);
        move->update(1);
        move->release();
    }
}

void Brunda::setNextMoveToCurrentWalk() {
    bool left = movingLeft;
    if (sprite->getActionByTag(kWalkLeftTag)) left = true;
    else if (sprite->getActionByTag(kWalkRightTag)) left = false;
    if (left) {
        setNextMove([this] { leftMovement(); });
    } else {
        setNextMove([this] { rightMovement(); });
    }
}

void Brunda::startScreenCentreAnimation() {
    trace("startScreenCentreAnimation");
    busy = true;
    // Must come before stopAllActions, because the tags that tell which walk is running vanish
    // with the actions.
    setNextMoveToCurrentWalk();
    lookCount = 5;
    sprite->stopAllActions();
    waitAndSeeAnimation();
}

// Notes what she was doing, stops it, plays the wobble and then picks it up again. A look carries
// on with the count that is left: hit during the second of five, lookCount is already 3, so three
// more follow. A walk starts a fresh step from where she stands.
void Brunda::hitByPilko() {
    trace("hitByPilko");
    const bool looking = sprite->getActionByTag(kLookTag) != nullptr;
    bool left = movingLeft;
    if (sprite->getActionByTag(kWalkLeftTag)) left = true;
    else if (sprite->getActionByTag(kWalkRightTag)) left = false;
    sprite->stopAllActions();
    sprite->runAction(engine::Sequence::create(minigame::frameAnimation("brunda_inbalance.%d.png", 1, 13, 0.1f),
                                               engine::CallFunc::create([this, looking, left] {
                                                   if (looking) {
                                                       waitAndSeeAnimation();
                                                   } else if (left) {
                                                       leftMovement();
                                                   } else {
                                                       rightMovement();
                                                   }
                                               })));
}

void Brunda::removeAllActions(b2World* world) {
    trace("removeAllActions");
    minigame::destroyBody(world, body);
    // The queued callbacks hold a bare pointer to this object, so they must not stay on the sprite
    // after she is gone.
    sprite->stopAllActions();
    engine::safeRelease(nextMove);
    if (rope) {
        // The segments are children of the layer and not of her sprite, so removing her would
        // leave them on screen.
        for (engine::Ref* segment : *rope) {
            auto* node = static_cast<engine::Node*>(segment);
            node->stopAllActions();
            node->removeFromParentAndCleanup(true);
        }
        engine::safeRelease(rope);
    }
}

void Brunda::reArrangeRopePositions() {
    trace("reArrangeRopePositions");
    if (!rope) return;
    const engine::Size win = minigame::winSize();
    const engine::Size size = sprite->getContentSize();
    // End to end from under her left, as the rope was first laid.
    float x = sprite->getPositionX() - size.width / 2 - 0.146f * win.width;
    const float y = sprite->getPositionY() - size.height / 2 + 0.1f * win.height;
    for (engine::Ref* ref : *rope) {
        auto* segment = static_cast<engine::Node*>(ref);
        segment->setPosition(x, y);
        x += segment->getContentSize().width;
    }
}

void Brunda::walkOn() {
    trace("walkOn");
    // Drops a walk or look still under way; otherwise two chains would move the sprite at once.
    sprite->stopAllActions();
    if (movingLeft) leftMovement();
    else rightMovement();
}
