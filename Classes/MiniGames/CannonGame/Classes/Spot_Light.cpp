/*
 * Swings two light sprites, one yellow and one blue, in mirrored arcs from pivots outside the
 * window. The constructor places them at rest; startTheAnimation sets them moving until
 * stopTheAnimation or destruction.
 */
#include "MiniGames/CannonGame/Classes/Spot_Light.h"

#include <string>

#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

void trace(const char* method) { miniGameTrace("Spot_Light", method); }

// Only a window of exactly 480 x 320 gets the small picture; any other size gets the "-hd" one.
std::string yellowPicture() {
    const engine::Size w = minigame::winSize();
    return (w.width == 480 && w.height == 320) ? "Cannon_images/spot_light/light_yellow.png"
                                               : "Cannon_images/spot_light/light_yellow-hd.png";
}

std::string bluePicture() {
    const engine::Size w = minigame::winSize();
    return (w.width == 480 && w.height == 320) ? "Cannon_images/spot_light/light_blue.png"
                                               : "Cannon_images/spot_light/light_blue-hd.png";
}

}  // namespace

Spot_Light* Spot_Light::create(GameWorld* layer) {
    auto* light = new Spot_Light(layer);
    light->autorelease();
    return light;
}

Spot_Light::Spot_Light(GameWorld* layer) {
    trace("Spot_Light");
    const engine::Size win = minigame::winSize();
    yellow = engine::Sprite::create(yellowPicture());
    blue = engine::Sprite::create(bluePicture());
    // The retains let the destructor use both sprites even if the layer has already dropped them.
    yellow->retain();
    blue->retain();
    // Anchored at the top middle, so rotation swings the lower end. At 480 x 320 the pivots lie at
    // x -144 and 741, about 1241 points up.
    yellow->setAnchorPoint(engine::Point(0.5f, 1));
    blue->setAnchorPoint(engine::Point(0.5f, 1));
    yellow->setPosition(-0.3f * win.width, 3.879f * win.height);
    blue->setPosition(1.544f * win.width, 3.879f * win.height);
    if (layer) {
        layer->addChild(yellow, 10);
        layer->addChild(blue, 10);
    }
}

Spot_Light::~Spot_Light() {
    stopTheAnimation();
    yellow->removeFromParentAndCleanup(true);
    blue->removeFromParentAndCleanup(true);
    engine::safeRelease(yellow);
    engine::safeRelease(blue);
    // The texture keys are worked out again from the window size, so they match the loaded
    // pictures only while that size is unchanged.
    engine::TextureCache::getInstance()->removeTextureForKey(yellowPicture());
    engine::TextureCache::getInstance()->removeTextureForKey(bluePicture());
}

// Turns by the given angle in 4 seconds and back in another 4, so each 8-second round ends where
// it began.
engine::Action* Spot_Light::getAnimation(int degrees) {
    trace("getAnimation");
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateBy::create(4.0f, static_cast<float>(degrees)), engine::RotateBy::create(4.0f, static_cast<float>(-degrees))));
}

// The turns are relative, so rotation is reset first: a light stopped at -30 would otherwise swing
// between -30 and -120 instead of 0 and -90.
void Spot_Light::startTheAnimation() {
    trace("startTheAnimation");
    stopTheAnimation();
    yellow->setRotation(0);
    blue->setRotation(0);
    yellow->runAction(getAnimation(-90));
    blue->runAction(getAnimation(90));
}

void Spot_Light::stopTheAnimation() {
    trace("stopTheAnimation");
    yellow->stopAllActions();
    blue->stopAllActions();
}
