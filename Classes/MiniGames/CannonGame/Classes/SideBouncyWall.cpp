/*
 * Pairs a wall sprite with a static Box2D body. The constructor makes only the sprite, so
 * createPhysicalWorld must follow before anything can bounce off the wall, and
 * removeSpriteAndBodies takes both down again.
 */
#include "MiniGames/CannonGame/Classes/SideBouncyWall.h"

#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "engine/actions/Animate.h"
#include "engine/nodes/Sprite.h"

namespace {

constexpr int kWallTag = 15;
constexpr int kHitTag = 100;

void trace(const char* method) { miniGameTrace("SideBouncyWall", method); }

}  // namespace

SideBouncyWall* SideBouncyWall::create(GameWorld* layer) {
    auto* wall = new SideBouncyWall(layer);
    wall->autorelease();
    return wall;
}

SideBouncyWall::SideBouncyWall(GameWorld* layer) {
    trace("SideBouncyWall");
    type = kWallTag;
    engine::Sprite* s = minigame::frameSprite("WallSide.1.png");
    s->setTag(kWallTag);
    setSprite(s);
    if (layer) layer->addChild(s, 1);
}

void SideBouncyWall::createPhysicalWorld(GameWorld*, b2World* world, const engine::Point& position, float restitution, float angle) {
    trace("createPhysicalWorld");
    bodyDef.type = b2_staticBody;
    bodyDef.position = minigame::toMetres(position);
    bodyDef.angle = angle;
    // Lets code that holds only the body find its sprite.
    bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
    this->restitution = restitution;
    // Any earlier body goes first, so calling this again moves the wall instead of leaving two.
    minigame::destroyBody(world, body);
    body = minigame::createStaticPolygon(world, bodyDef.position, bodyDef.angle, {b2Vec2(0.1375f, 1.440625f), b2Vec2(-0.821875f, 0.446875f), b2Vec2(-0.85625f, -0.215625f), b2Vec2(0.05f, -1.23125f)},
                                         minigame::largeWindow(), {0.9f, 0.2f, restitution}, sprite);
}

void SideBouncyWall::animateWall() {
    trace("animateWall");
    // The tag marks a running hit; a finished action is dropped from the sprite, so the next hit
    // can play.
    if (sprite->getActionByTag(kHitTag)) return;
    sprite->stopAllActions();
    engine::Action* hit = minigame::frameAnimation("WallSide.%d.png", 1, 4, 0.05f);
    hit->setTag(kHitTag);
    sprite->runAction(hit);
}

// The body refers to the sprite, so it is destroyed first. Box2D locks its world during a step, so
// do not call this from a contact callback.
void SideBouncyWall::removeSpriteAndBodies(b2World* world) {
    trace("removeSpriteAndBodies");
    minigame::destroyBody(world, body);
    sprite->removeFromParentAndCleanup(true);
}
