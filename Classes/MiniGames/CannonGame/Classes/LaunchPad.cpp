/*
 * Shows a pad sprite, gives it a static physics body on request and runs its two motions. The body
 * is built from the sprite's position, so the sprite must be placed before createBody, and
 * animateLaunchPad finishes by having the world remove the performer.
 */
#include "MiniGames/CannonGame/Classes/LaunchPad.h"

#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"

namespace {
constexpr int kPadTag = 6;
void trace(const char* method) { miniGameTrace("LaunchPad", method); }
}  // namespace

LaunchPad* LaunchPad::create(GameWorld* layer, const engine::Point& position) {
    auto* pad = new LaunchPad(layer, position);
    pad->autorelease();
    return pad;
}

LaunchPad::LaunchPad(GameWorld* worldLayer, const engine::Point& position) : layer(worldLayer) {
    trace("LaunchPad");
    type = kPadTag;
    engine::Sprite* s = minigame::frameSprite("Launch_pad_1.png");
    s->setTag(kPadTag);
    s->setPosition(position);
    if (layer) layer->addChild(s, 0);
    setSprite(s);
}

void LaunchPad::createBody(b2World* world) {
    trace("createBody");
    // An earlier body is destroyed first, so calling again replaces it instead of adding a second
    // one.
    minigame::destroyBody(world, body);
    // The four corners are offsets from the body's origin, listed counter-clockwise and forming a
    // convex shape, as Box2D expects of a polygon.
    body = minigame::createStaticPolygon(world, minigame::toMetres(sprite->getPosition()), 0,
                                         {b2Vec2(-2.4375f, -1.5625f), b2Vec2(-1.6875f, -3.96875f),
                                          b2Vec2(2.25f, -2.28125f), b2Vec2(1.46875f, -0.0625f)},
                                         false, {0, 0.2f, 0}, sprite);
}

void LaunchPad::moveUpAndDown() {
    trace("moveUpAndDown");
    const float h = minigame::winSize().height;
    // The two moves cancel out, so the pad does not drift over repeats: at a height of 320 it
    // sinks 100 points and climbs back every ten seconds.
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(5.0f, engine::Point(0, -0.3125f * h)), engine::MoveBy::create(5.0f, engine::Point(0, 0.3125f * h)))));
}

void LaunchPad::animateLaunchPad() {
    trace("animateLaunchPad");
    GameWorld* world = layer;
    // Four frames of 0.125 seconds and the wait put the removal about 2.9 seconds after the call.
    sprite->runAction(engine::Sequence::create(minigame::frameAnimation("Launch_pad_%d.png", 1, 4, 0.125f),
                                               engine::DelayTime::create(2.4f), engine::CallFunc::create([world] {
                                                   if (world) world->removePilko();
                                               })));
}

void LaunchPad::removeSpriteAndBodies(b2World* world) {
    trace("removeSpriteAndBodies");
    // The body goes before the sprite that createBody handed over with it.
    minigame::destroyBody(world, body);
    sprite->removeFromParentAndCleanup(true);
}
