/*
 * Drives the performer's sprite, its shadow and its physics body. The sprite is created hidden;
 * createBodyToPilko shows it and gives it a body at the launch. The animation methods then replace
 * one another on that sprite, and a jump or landing settles into the loop of sideHitAnimation. A
 * fall ends in a callback to the world instead: it either calls replayTheGame or sets secondsLeft
 * to 1. The busy flag covers the longer of these two endings.
 */
#include "MiniGames/CannonGame/Classes/Pilko.h"

#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr int kPerformerTag = 4;
constexpr int kSequenceTag = 900;
constexpr int kFallOverTag = 400;

void trace(const char* method) { miniGameTrace("Pilko", method); }

}  // namespace

// The physics world goes unused here because the body is made later, at the launch. The result is
// autoreleased, so a caller that keeps it must retain it.
Pilko* Pilko::create(b2World*, GameWorld* layer, const engine::Point& point) {
    auto* pilko = new Pilko(layer, point);
    pilko->autorelease();
    return pilko;
}

Pilko::Pilko(GameWorld* worldLayer, const engine::Point& point) : layer(worldLayer) {
    trace("Pilko");
    type = kPerformerTag;
    engine::Sprite* s = minigame::frameSprite("2.png");
    s->setScale(1.6f);
    s->setTag(kPerformerTag);
    s->setPosition(point);
    s->setVisible(false);
    if (layer) layer->addChild(s, 1);
    setSprite(s);
}

Pilko::~Pilko() {
    if (shadow) {
        shadow->removeFromParentAndCleanup(true);
        engine::safeRelease(shadow);
    }
    engine::TextureCache::getInstance()->removeTextureForKey("cg_pilko_shadowimage.png");
}

b2Body* Pilko::createBodyToPilko(b2World* world, GameWorld* worldLayer) {
    trace("createBodyToPilko");
    // The world makes a new shadow on its next tick.
    if (shadow) {
        shadow->removeFromParentAndCleanup(true);
        engine::safeRelease(shadow);
    }
    layer = worldLayer;
    sprite->setVisible(true);
    // Variant 2 plays frames 26 to 34, nine frames of about 0.067 s each, before the side-hit loop
    // takes over.
    jumpAnimation(2);

    // The body starts where the performer is drawn, so the flight leaves from the barrel's mouth.
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = minigame::toMetres(sprite->getPosition());
    def.angle = 0;
    def.allowSleep = true;
    def.awake = true;
    def.fixedRotation = false;
    def.bullet = false;
    def.gravityScale = 1;
    // The body carries the sprite's bare address and takes no reference, so the sprite has to stay
    // alive for as long as this pointer is read.
    def.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
    body = world->CreateBody(&def);

    b2CircleShape circle;
    circle.m_radius = 0.4f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 0.8f;
    fixture.friction = 0.2f;
    fixture.restitution = 1.0f;
    fixture.isSensor = false;
    fixture.filter.categoryBits = 1;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    // Box2D clones the shape while making the fixture, so the circle may live on the stack.
    body->CreateFixture(&fixture);
    return body;
}

void Pilko::animatePilko(int kind, int variant) {
    trace("animatePilko");
    switch (kind) {
        case kJumpAnimation: jumpAnimation(variant); break;
        case kLandingAnimation: landingAnimation(variant); break;
        case kLaunchPadHitAnimation: lanchPadHitAnimation(); break;
        case kFallAnimation: fallAnimation(); break;
        default: break;
    }
}

void Pilko::jumpAnimation(int variant) {
    trace("jumpAnimation");
    if (!sprite) return;
    // Stopping the old actions also drops their closing callback, so an earlier chain cannot
    // switch the pose in the middle of this one.
    sprite->stopAllActions();
    int from = 0, to = 7;
    if (variant == 1) {
        from = 2;
        to = 11;
    } else if (variant == 2) {
        from = 26;
        to = 34;
    }
    // The jump lasts 0.6 s whatever its frame count: frames 0 to 7 get 0.075 s each, frames 2 to
    // 11 get 0.06 s.
    const float delay = 0.6f / static_cast<float>(to - from + 1);
    sprite->runAction(engine::Sequence::create(minigame::frameAnimation("%d.png", from, to, delay),
                                               engine::CallFunc::create([this] { sideHitAnimation(); })));
}

void Pilko::landingAnimation(int) {
    trace("landingAnimation");
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->runAction(engine::Sequence::create(minigame::frameAnimation("%d.png", 12, 25, 1.0f / 14.0f),
                                               engine::CallFunc::create([this] { sideHitAnimation(); })));
}

void Pilko::sideHitAnimation() {
    trace("sideHitAnimation");
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->runAction(engine::RepeatForever::create(minigame::frameAnimation("%d.png", 65, 71, 0.1f)));
}

void Pilko::fallAnimation() {
    trace("fallAnimation");
    if (!sprite) return;
    sprite->stopAllActions();
    engine::Action* action = nullptr;
    // With more than 6 seconds left the fall takes 0.8 s and leads to another try. At exactly 6 or
    // fewer the closing performance runs instead; without a world the short form is chosen.
    if (!layer || layer->secondsLeft > 6) {
        action = engine::Sequence::create(minigame::frameAnimation("%d.png", 48, 64, 0.8f / 17.0f),
                                          engine::CallFunc::create([this] { twinckleEffectAnimation(); }));
    } else {
        busy = true;
        // The three clips last 0.8, 2.1 and 1.8 s, 4.7 s in all. The sprite is raised between
        // clips, so the order of the callbacks matters.
        action = engine::Sequence::create(
            minigame::frameAnimation("%d.png", 48, 64, 0.8f / 17.0f), engine::CallFunc::create([this] { setPilkoPosition(); }),
            minigame::frameAnimation("standing_cheering%04d.png", 1, 50, 2.1f / 50.0f),
            engine::CallFunc::create([this] { setPilkoPosition2(); }),
            minigame::frameAnimation("shot 1 jump 8.%d.png", 1, 28, 1.8f / 28.0f),
            engine::CallFunc::create([this] { goToScoreScreen(); }));
    }
    action->setTag(kSequenceTag);
    sprite->runAction(action);
}

void Pilko::fallOnOtherSide(const engine::Point& target) {
    trace("fallOnOtherSide");
    if (!sprite) return;
    sprite->stopAllActions();
    // The seven frames at 0.1 s match the 0.7 s jump, so the pose and the arc end together and the
    // fall starts at the target.
    engine::Action* action = engine::Sequence::create(
        engine::Spawn::create(minigame::frameAnimation("%d.png", 65, 71, 0.1f), engine::JumpTo::create(0.7f, target, 50, 1)),
        engine::CallFunc::create([this] { fallAnimation(); }));
    action->setTag(kFallOverTag);
    sprite->runAction(action);
}

void Pilko::createShadow(GameWorld* worldLayer) {
    trace("createShadow");
    if (shadow) {
        shadow->removeFromParentAndCleanup(true);
        engine::safeRelease(shadow);
    }
    shadow = minigame::frameSprite("cg_pilko_shadowimage.png");
    // This reference keeps the pointer valid even if the parent drops the shadow first; it is
    // given back wherever the shadow is replaced or destroyed.
    shadow->retain();
    if (worldLayer) worldLayer->addChild(shadow);
}

void Pilko::setPilkoPosition() {
    trace("setPilkoPosition");
    // The lift is relative to the current height: in a window 1000 high it adds 200, and
    // setPilkoPosition2 later adds 107.2 more.
    sprite->setPositionY(sprite->getPositionY() + 0.2f * minigame::winSize().height);
}

void Pilko::setPilkoPosition2() {
    trace("setPilkoPosition2");
    sprite->setPositionY(sprite->getPositionY() + 0.1072f * minigame::winSize().height);
}

void Pilko::goToScoreScreen() {
    trace("goToScoreScreen");
    busy = false;
    // No screen is opened here; the world's countdown is cut to 1 and the rest is left to the
    // world.
    if (layer) layer->secondsLeft = 1;
}

void Pilko::twinckleEffectAnimation() {
    trace("twinckleEffectAnimation");
    busy = false;
    if (layer) layer->replayTheGame(false);
}
