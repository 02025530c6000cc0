/*
 * Gives a wall its picture first and its body later. create makes the sprite alone;
 * createPhysicalWorld records the placement in bodyDef, builds the polygon from it and can be
 * called again to move or retune the wall. animateWall and removeSpriteAndBodies work on that same
 * sprite.
 */
#include "MiniGames/CannonGame/Classes/BouncyWall.h"

#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "engine/actions/Animate.h"
#include "engine/nodes/Sprite.h"

namespace {

constexpr int kWallTag = 10;
constexpr int kHitTag = 100;

void trace(const char* method) { miniGameTrace("BouncyWall", method); }

}  // namespace

BouncyWall* BouncyWall::create(GameWorld* layer) {
    auto* wall = new BouncyWall(layer);
    wall->autorelease();
    return wall;
}

BouncyWall::BouncyWall(GameWorld* layer) {
    trace("BouncyWall");
    type = kWallTag;
    engine::Sprite* s = minigame::frameSprite("Wall.1.png");
    s->setTag(kWallTag);
    setSprite(s);
    if (layer) layer->addChild(s, 1);
}

void BouncyWall::createPhysicalWorld(GameWorld*, b2World* world, const engine::Point& position, float angle, float restitution) {
    trace("createPhysicalWorld");
    bodyDef.type = b2_staticBody;
    bodyDef.position = minigame::toMetres(position);
    bodyDef.angle = angle;
    bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
    this->restitution = restitution;
    // The old body goes first, so a repeated call does not leave two walls in the world.
    minigame::destroyBody(world, body);
    // Position and angle are read back from bodyDef, so what getBodyDef hands out matches the body
    // built here.
    body = minigame::createStaticPolygon(world, bodyDef.position, bodyDef.angle, {b2Vec2(-0.875f, 1.8125f), b2Vec2(-1.5f, -0.90625f), b2Vec2(0.15625f, -1.46875f), b2Vec2(0.421875f, 1.65625f)},
                                         minigame::largeWindow(), {0.9f, 0.2f, restitution}, sprite);
}

void BouncyWall::animateWall() {
    trace("animateWall");
    // A further hit is ignored while the tagged animation runs, instead of restarting it from its
    // first frame.
    if (sprite->getActionByTag(kHitTag)) return;
    sprite->stopAllActions();
    engine::Action* hit = minigame::frameAnimation("Wall.%d.png", 1, 4, 0.2f);
    hit->setTag(kHitTag);
    sprite->runAction(hit);
}

void BouncyWall::removeSpriteAndBodies(b2World* world) {
    trace("removeSpriteAndBodies");
    minigame::destroyBody(world, body);
    sprite->removeFromParentAndCleanup(true);
}
