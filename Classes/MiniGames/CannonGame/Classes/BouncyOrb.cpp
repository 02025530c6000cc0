/*
 * Builds a static round obstacle from a sprite and a Box2D body at the same point. The constructor
 * does the work: it loads the frames before asking for one, puts the sprite on the layer, then
 * creates a body whose user data points back at that sprite. Teardown destroys the body first and
 * detaches the sprite last.
 */
#include "MiniGames/CannonGame/Classes/BouncyOrb.h"

#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace {
constexpr int kOrbTag = 11;
}

BouncyOrb* BouncyOrb::create(GameWorld* layer, b2World* world, const engine::Point& position) {
    auto* orb = new BouncyOrb(layer, world, position);
    orb->autorelease();
    return orb;
}

BouncyOrb::BouncyOrb(GameWorld* layer, b2World* world, const engine::Point& position) {
    miniGameTrace("BouncyOrb", "BouncyOrb");
    type = kOrbTag;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ballOrb.plist", "ballOrb.png");
    engine::Sprite* s = minigame::frameSprite("ball0001.png");
    s->setScale(0.8f);
    s->setTag(kOrbTag);
    s->setPosition(position);
    if (layer) layer->addChild(s, 1);
    setSprite(s);
    // Without a world the orb is a picture alone and body stays null.
    if (!world) return;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = minigame::toMetres(position);
    def.userData.pointer = reinterpret_cast<uintptr_t>(s);
    body = world->CreateBody(&def);
    b2CircleShape circle;
    // In metres, set apart from the sprite's 0.8 scale: changing one does not change the other.
    circle.m_radius = 1.875f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 0;
    fixture.friction = 0.2f;
    fixture.restitution = 0;
    body->CreateFixture(&fixture);
}

void BouncyOrb::removeSpriteAndBodies(b2World* world) {
    miniGameTrace("BouncyOrb", "removeSpriteAndBodies");
    minigame::destroyBody(world, body);
    sprite->removeFromParentAndCleanup(true);
}
