/*
 * Moves the cannon through one shot by chaining timed actions on a carrier sprite, with barrel and
 * shadow as its children and smoke as the barrel's child. The walk in ends by asking the world to
 * shoot, the barrel animation ends by calling the world's resetTime, and hideCannon plays the
 * smoke before the walk out. Each stage stops earlier actions on the sprites it takes over, so a
 * pending callback from an interrupted stage does not fire late. Both walks start from a position
 * set just before, because the steps keep the height they find there.
 */
#include "MiniGames/CannonGame/Classes/LCannon.h"

#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

// The tag lets stopBlink end the blink alone, without cancelling a walk running on the same
// sprite.
constexpr int kBlinkTag = 10;

void trace(const char* method) { miniGameTrace("LCannon", method); }

// In the carrier's own coordinates, since the barrel is its child: a 480 by 320 window gives x = 4
// * 480 / 15 + 2 = 130 and y of about 5.
engine::Point barrelRest() {
    const engine::Size win = minigame::winSize();
    return engine::Point(4 * win.width / 15 + 2, win.height / 63);
}

}  // namespace

LCannon* LCannon::create(GameWorld* layer, b2World*) {
    auto* cannon = new LCannon(layer);
    cannon->autorelease();
    return cannon;
}

LCannon::LCannon(GameWorld* worldLayer) : layer(worldLayer) {
    trace("LCannon");
    engine::Sprite* carrier = minigame::frameSprite("penguein_cannon1.png");
    carrier->setScale(1.3f);
    carrier->setPosition(offScreenPosition());
    if (layer) layer->addChild(carrier, 2);
    setSprite(carrier);

    barrel = minigame::frameSprite("Cannon_SHOOT.1.png");
    // The extra reference keeps the pointer valid whatever the parent does; the destructor gives
    // it back. Shadow and smoke are held the same way.
    barrel->retain();
    barrel->setAnchorPoint(engine::Point(0, 0));
    barrel->setScale(0.8f);
    barrel->setPosition(barrelRest());
    barrel->setRotation(-57);
    carrier->addChild(barrel, -1);

    shadow = minigame::frameSprite("cg_shadow.png");
    shadow->retain();
    const engine::Size c = carrier->getContentSize();
    shadow->setPosition(c.width * 0.5f - 10, c.height * 0.5f - 20);
    shadow->setScale(0.8f);
    shadow->setOpacity(150);
    carrier->addChild(shadow, -2);

    smoke = minigame::frameSprite("smoke_effect0001.png");
    smoke->retain();
    // The shot's puff comes out of the barrel's mouth.
    const engine::Size b = barrel->getContentSize();
    smoke->setPosition(b.width, b.height / 2);
    smoke->setScale(1.5f);
    smoke->setVisible(false);
    barrel->addChild(smoke, 10);
}

LCannon::~LCannon() {
    shadow->removeFromParentAndCleanup(true);
    engine::TextureCache::getInstance()->removeTextureForKey("cg_shadow.png");
    // Stopping the smoke's actions matters here: the callback queued by hideCannon captures this
    // object and must not run after it is gone.
    smoke->stopAllActions();
    smoke->removeFromParentAndCleanup(true);
    barrel->stopAllActions();
    barrel->removeFromParentAndCleanup(true);
    engine::safeRelease(shadow);
    engine::safeRelease(smoke);
    engine::safeRelease(barrel);
}

engine::Point LCannon::firingPosition() const {
    const engine::Size win = minigame::winSize();
    // At 480 the x equals the general formula (0.2292 * 480 = 110.016); only the height factor
    // differs, so 320 high gives 86.4 rather than 102.4.
    if (win.width == 480) return engine::Point(110.016f, 0.27f * win.height);
    return engine::Point(0.2292f * win.width, 0.32f * win.height);
}

engine::Point LCannon::offScreenPosition() const {
    const engine::Point p = firingPosition();
    // Mirrors the firing spot across the left edge, so x = 110 becomes -110 at the same height.
    return engine::Point(-p.x, p.y);
}

engine::Point LCannon::muzzle() const {
    // The barrel's picture lies along its x axis, its mouth at the far end.
    const engine::Size size = barrel->getContentSize();
    // Converting through the barrel takes in its rotation, its scale and the carrier's current
    // place, so the result changes during a walk. Without a layer the world-space point is
    // returned.
    const engine::Point mouth = barrel->convertToWorldSpace(engine::Point(size.width, size.height / 2));
    return layer ? layer->convertToNodeSpace(mouth) : mouth;
}

engine::FiniteTimeAction* LCannon::walk(const char* pattern, int from, int to, float delay, float x0, float x1, float x2) {
    // The height is read once, when the actions are built, so callers must place the sprite before
    // calling.
    const float y = sprite->getPositionY();
    auto step = [&](float x) {
        return engine::Spawn::create(minigame::frameAnimation(pattern, from, to, delay),
                                     engine::MoveTo::create(0.5f, engine::Point(x, y)));
    };
    return engine::Sequence::create(step(x0), step(x1), step(x2));
}

void LCannon::unHideCannon() {
    trace("unHideCannon");
    getCannonIntoGame();
}

void LCannon::getCannonIntoGame() {
    trace("getCannonIntoGame");
    smoke->stopAllActions();
    smoke->setVisible(false);
    sprite->stopAllActions();
    sprite->setDisplayFrameWithName("penguein_cannon1.png");
    barrel->setDisplayFrameWithName("Cannon_SHOOT.1.png");
    sprite->setPosition(offScreenPosition());
    barrel->setPosition(barrelRest());
    barrel->setScale(0.8f);
    const float w = minigame::winSize().width;
    GameWorld* world = layer;
    // The stops lie at 0, 50 and 110 points for a width of 480, ending at the firing position's x.
    // Three half-second moves and the 2.3 second wait put the shot about 3.8 seconds after the
    // start.
    sprite->runAction(engine::Sequence::create(
        (walk("penguein_cannon%d.png", 1, 8, 1.0f / 18.0f, 0, 0.1042f * w, 0.2292f * w)),
        engine::DelayTime::create(2.3f), engine::CallFunc::create([world] {
            if (world) world->shootThePilko();
        })));
}

void LCannon::createSmoke(GameWorld* worldLayer) {
    trace("createSmoke");
    barrel->stopAllActions();
    GameWorld* world = worldLayer ? worldLayer : layer;
    barrel->runAction(engine::Sequence::create(minigame::frameAnimation("Cannon_SHOOT.%d.png", 1, 6, 0.05f),
                                               engine::CallFunc::create([world] {
                                                   if (world) world->resetTime();
                                               })));
}

void LCannon::hideCannon() {
    trace("hideCannon");
    // Also cancels a walk in that has not finished, together with the shot waiting at its end.
    sprite->stopAllActions();
    barrel->stopAllActions();
    sprite->setDisplayFrameWithName("penguein_cannon2.1.png");
    sprite->setPosition(firingPosition());
    barrel->setDisplayFrameWithName("only_cannon.png");
    smoke->setVisible(true);
    smoke->stopAllActions();
    smoke->runAction(engine::Sequence::create(minigame::frameAnimation("smoke_effect000%d.png", 2, 5, 0.075f),
                                              engine::CallFunc::create([this] { moveCannonAway(); })));
}

void LCannon::moveCannonAway() {
    trace("moveCannonAway");
    smoke->stopAllActions();
    smoke->setVisible(false);
    sprite->setPosition(firingPosition());
    sprite->setRotation(0);
    const float w = minigame::winSize().width;
    engine::Sprite* carrier = sprite;
    // The last stop, -0.2292 of the width, is the off-screen x, so the next entrance starts where
    // this walk ends.
    sprite->runAction(engine::Sequence::create(
        (walk("penguein_cannon2.%d.png", 2, 8, 1.0f / 14.0f, 0, -0.1042f * w, -0.2292f * w)),
        engine::CallFunc::create([carrier] { carrier->stopAllActions(); })));
}

void LCannon::resetPosition() {
    trace("resetPosition");
    sprite->stopAllActions();
    sprite->setPosition(offScreenPosition());
}

void LCannon::blink() {
    trace("blink");
    engine::Action* action = engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f)));
    action->setTag(kBlinkTag);
    sprite->runAction(action);
}

void LCannon::stopBlink() {
    trace("stopBlink");
    sprite->stopActionByTag(kBlinkTag);
    blinkStopped = true;
}

void LCannon::afterPilkoFired() {
    trace("afterPilkoFired");
    createSmoke(layer);
}
