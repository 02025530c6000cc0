/*
 * Puts a balloon with an animated rider into the world layer and moves it along a zigzag of timed
 * steps. Creating the object places the sprites, while the physics body is made separately by
 * createBodyToOsrik. Once startStepAnimation has run, each pass starts the next one itself until
 * the sprite's actions are stopped. removeAllActions ends the movement and destroys the body, for
 * which it needs the world.
 */
#include "MiniGames/CannonGame/Classes/Osrik.h"

#include <algorithm>
#include <vector>

#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"

namespace {

constexpr int kOsrikTag = 14;
constexpr float kStepSeconds = 6.0f;

void trace(const char* method) { miniGameTrace("Osrik", method); }

}  // namespace

Osrik* Osrik::create(GameWorld* layer, const engine::Point& position) {
    auto* osrik = new Osrik(layer, position);
    osrik->autorelease();
    return osrik;
}

Osrik::Osrik(GameWorld* layer, const engine::Point& position) {
    trace("Osrik");
    type = kOsrikTag;
    layerScale = layer ? layer->getScale() : 0.75f;
    // The scale is a divisor from here on, so zero is replaced.
    if (layerScale == 0) layerScale = 0.75f;
    // Turns the given point into the scaled layer's own units: at 0.75, an x of 300 becomes 400.
    const engine::Point at(position.x / layerScale, position.y / layerScale);
    engine::Sprite* balloon = minigame::frameSprite("ballon.png");
    balloon->setTag(kOsrikTag);
    balloon->setPosition(at);
    balloon->setScale(1.2f);
    if (layer) layer->addChild(balloon, 1);
    setSprite(balloon);
    home = at;
    reverse = false;

    rider = minigame::frameSprite("osrik 2.png");
    // Held separately from the balloon, because the destructor still uses the rider.
    rider->retain();
    const engine::Size size = balloon->getContentSize();
    rider->setPosition(size.width * 0.5f, size.height * 0.22f);
    balloon->addChild(rider);
    rider->runAction(engine::RepeatForever::create(minigame::frameAnimation("osrik %d.png", 3, 5, 1.0f / 3.0f)));
}

Osrik::~Osrik() {
    rider->stopAllActions();
    engine::safeRelease(rider);
}

void Osrik::createBodyToOsrik(b2World* world, GameWorld*) {
    trace("createBodyToOsrik");
    // Drops an earlier body first, so calling this again does not leave two in the world.
    minigame::destroyBody(world, body);
    body = minigame::createStaticPolygon(
        world, b2Vec2(0, 0), 0,
        {b2Vec2(-1.671875f, 2.859375f), b2Vec2(-2.359375f, 1.625f), b2Vec2(-0.59375f, -0.84375f),
         b2Vec2(0.59375f, -0.734375f), b2Vec2(2.125f, 1.125f), b2Vec2(2.25f, 2.234375f), b2Vec2(1.28125f, 3.0625f),
         b2Vec2(-0.328125f, 3.203125f)},
        minigame::largeWindow(), {0.9f, 0.2f, 0.8f}, sprite);
}

// Runs seven moves of six seconds, 42 seconds a pass, and flips reverse for the next pass.
// Dividing by the scale keeps the turning points at 50 and 430 as seen through the scaled layer;
// at 0.75 they are about 66.7 and 573.3.
void Osrik::startStepAnimation() {
    trace("startStepAnimation");
    const float s = layerScale;
    const float y0 = sprite->getPositionY();
    std::vector<engine::Point> path = {
        {50 / s, y0},           {430 / s, y0 + 125 / s}, {50 / s, y0 + 125 / s}, {430 / s, y0 + 250 / s},
        {50 / s, y0 + 250 / s}, {430 / s, y0 + 375 / s}, {50 / s, y0 + 375 / s}};
    if (reverse) {
        reverse = false;
        std::reverse(path.begin(), path.end());
        // One point is dropped and home is added, so this pass also has seven moves and ends at
        // the start position.
        path.erase(path.begin());
        path.push_back(home);
    } else {
        reverse = true;
    }
    std::vector<engine::FiniteTimeAction*> steps;
    for (const engine::Point& p : path) steps.push_back(engine::MoveTo::create(kStepSeconds, p));
    // The callback holds this object without a reference, so the sprite's actions must be stopped
    // before the object goes.
    steps.push_back(engine::CallFunc::create([this] { startStepAnimation(); }));
    // Without this, a call during a pass would leave two sequences moving the same sprite.
    sprite->stopAllActions();
    sprite->runAction(engine::Sequence::create(steps));
}

void Osrik::stopAllAnimations() {
    trace("stopAllAnimations");
    // Stops the balloon only; the rider's frames run on the rider and continue.
    sprite->stopAllActions();
    sprite->setPosition(home);
    reverse = true;
}

void Osrik::removeAllActions(b2World* world) {
    trace("removeAllActions");
    sprite->stopAllActions();
    minigame::destroyBody(world, body);
}
