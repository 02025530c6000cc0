/*
 * Builds a sprite with a shadow behind it and a hidden dust puff in front, and gives it a static
 * body whose bounce the caller chooses. The walk runs on the main sprite and the puff on the dust
 * sprite, so stopping one leaves the other alone. createPhysicalWorld must run before there is a
 * body, and running it again replaces that body.
 */
#include "MiniGames/CannonGame/Classes/Trampoline.h"

#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr int kTrampolineTag = 7;

// The trampoline's methods trace under the spotlight's name, as the game always has.
void trace(const char* method) { miniGameTrace("Spot_Light", method); }

}  // namespace

Trampoline* Trampoline::create(GameWorld* layer) {
    auto* trampoline = new Trampoline(layer);
    trampoline->autorelease();
    return trampoline;
}

Trampoline::Trampoline(GameWorld* layer) {
    trace("Trampoline");
    type = kTrampolineTag;
    engine::Sprite* s = minigame::frameSprite("penguein_walk_1.1.png");
    s->setTag(kTrampolineTag);
    s->setScale(1.3f);
    setSprite(s);

    dust = minigame::frameSprite("dust_effect0001.png");
    // Dust and shadow are retained besides being children, because the destructor still uses both
    // pointers after detaching them.
    dust->retain();
    dust->setPosition(122, 122);
    // A child's scale multiplies with its parent's: 2.0 under the sprite's 1.3 shows the dust at
    // 2.6.
    dust->setScale(2.0f);
    dust->setVisible(false);
    s->addChild(dust, 10);

    shadow = minigame::frameSprite("cg_shadow.png");
    shadow->retain();
    const engine::Size size = s->getContentSize();
    shadow->setPosition(size.width * 0.5f, size.height * 0.5f - 20);
    shadow->setScale(1.3f);
    shadow->setOpacity(150);
    s->addChild(shadow, -1);
    if (layer) layer->addChild(s, 1);
}

Trampoline::~Trampoline() {
    shadow->removeFromParentAndCleanup(true);
    engine::TextureCache::getInstance()->removeTextureForKey("cg_shadow.png");
    // The puff's last action calls back into this object, so it must not outlive it.
    dust->stopAllActions();
    dust->removeFromParentAndCleanup(true);
    engine::TextureCache::getInstance()->removeTextureForKey("dust_effect0001.png");
    engine::safeRelease(shadow);
    engine::safeRelease(dust);
}

// Takes the point in screen points and converts it to metres; the corners are already in metres
// around it. In a large window the corner at x -2.703125 lies at -5.40625.
void Trampoline::createPhysicalWorld(GameWorld*, b2World* world, const engine::Point& point, float restitution, float,
                                     bool, int) {
    trace("createPhysicalWorld");
    minigame::destroyBody(world, body);
    this->restitution = restitution;
    const minigame::Material material{0.9f, 0.2f, restitution};
    // The large polygon is the small one doubled.
    body = minigame::createStaticPolygon(world, minigame::toMetres(point), 0,
                                         {b2Vec2(-0.703125f, -0.703125f), b2Vec2(-2.703125f, -1.171875f),
                                          b2Vec2(3.546875f, -1.1875f), b2Vec2(1.421875f, -0.65625f)},
                                         minigame::largeWindow(), material, sprite);
}

void Trampoline::moveTrampoline() {
    trace("moveTrampoline");
    // A second walk would otherwise run on top of the first.
    sprite->stopAllActions();
    sprite->runAction(engine::RepeatForever::create(minigame::frameAnimation("penguein_walk_1.%d.png", 2, 9, 0.0625f)));
}

void Trampoline::stopTrampoline() {
    trace("stopTrampoline");
    sprite->stopAllActions();
}

void Trampoline::animateTrampoline() {
    trace("animateTrampoline");
    dust->setVisible(true);
    // Stops a puff still playing; its closing callback would hide the new one early.
    dust->stopAllActions();
    dust->runAction(engine::Sequence::create(minigame::frameAnimation("dust_effect000%d.png", 2, 5, 0.175f),
                                             engine::CallFunc::create([this] { hideDust(); })));
}

void Trampoline::hideDust() {
    trace("hideDust");
    dust->stopAllActions();
    dust->setVisible(false);
}

void Trampoline::invertedTrampoline() {
    trace("invertedTrampoline");
    sprite->setFlipY(true);
    inverted = true;
}

// Destroys the body only; the sprite stays where it is.
void Trampoline::removeSpriteAndBodies(b2World* world) {
    trace("removeSpriteAndBodies");
    minigame::destroyBody(world, body);
}
