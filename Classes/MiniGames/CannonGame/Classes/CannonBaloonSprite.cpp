/*
 * Makes balloon sprites, dresses them by their point value and lets them vanish for a while when
 * popped. The factories return a bare sprite, so setBaloonValue has to follow to give it points,
 * picture and label. hideBaloon starts a one-shot timer that ends in unhideBaloon;
 * cancelReappearance drops that timer, and the destructor calls it too.
 */
#include "MiniGames/CannonGame/Classes/CannonBaloonSprite.h"

#include <cstdlib>

#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"

namespace {

void trace(const char* method) { miniGameTrace("CannonBaloonSprite", method); }

}  // namespace

CannonBaloonSprite* CannonBaloonSprite::spriteWithSpriteFrameName(const std::string& name) {
    trace("spriteWithSpriteFrameName");
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) {
        engine::log("MiniGame: balloon frame %s missing; balloon skipped", name.c_str());
        return nullptr;
    }
    return spriteWithSpriteFrame(frame);
}

CannonBaloonSprite* CannonBaloonSprite::spriteWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* balloon = new CannonBaloonSprite();
    return engine::autoreleasedIfInit(balloon, [frame](CannonBaloonSprite* b) { return b->initWithSpriteFrame(frame); });
}

CannonBaloonSprite* CannonBaloonSprite::spriteWithFile(const std::string& file) {
    auto* balloon = new CannonBaloonSprite();
    return engine::autoreleasedIfInit(balloon, [&file](CannonBaloonSprite* b) { return b->initWithFile(file); });
}

CannonBaloonSprite::~CannonBaloonSprite() {
    cancelReappearance();
    removeAllChildrenWithCleanup(true);
}

// Call it once for a balloon, as each call adds another label child. A value of 0 gets a picture
// but an empty label; a value outside the four cases is stored, yet the sprite keeps the picture
// it was created with.
void CannonBaloonSprite::setBaloonValue(int value) {
    trace("setBaloonValue");
    points = value;
    engine::Label* label = engine::Label::create("", "Fonts/MyriadPro_Regular.ttf", 9);
    label->setPosition(19, 24);
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    label->setVisible(false);
    addChild(label, 1);
    const char* frame = nullptr;
    switch (value) {
        case 0: frame = "baloonRocket.png"; break;
        case 15: frame = "b-04.png"; label->setString("+15"); break;
        case 25: frame = "b-01.png"; label->setString("+25"); break;
        case 50: frame = "b-02.png"; label->setString("+50"); break;
        default: break;
    }
    if (frame) {
        // A frame absent from the cache leaves the present picture in place.
        if (engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame)) setDisplayFrame(f);
    }
}

void CannonBaloonSprite::hideBaloon() {
    trace("hideBaloon");
    setVisible(false);
    // The delay is read at the moment of the pop, so a later change to the level's time does not
    // affect a balloon already waiting.
    scheduleOnce(engine::scheduleSelector(&CannonBaloonSprite::unhideBaloon),
                 ScoreAndLevel::sharedGameLayer()->getBaloonReappearTime());
    if (points != 0) {
        // rand() % 3 gives 0 to 2, so the sound number runs from 1 to 3.
        minigame::playEffect(minigame::frameName("Cannon_images/Music/cg_sound_bubble%d.wav", 1 + std::rand() % 3));
    } else {
        minigame::playEffect("Cannon_images/Music/Fireworks_Whistle.wav");
    }
}

void CannonBaloonSprite::unhideBaloon(float) {
    trace("unhideBaloon");
    setVisible(true);
    unschedule(engine::scheduleSelector(&CannonBaloonSprite::unhideBaloon));
}

// Visibility is left alone: a popped balloon whose timer is cancelled stays hidden.
void CannonBaloonSprite::cancelReappearance() { unschedule(engine::scheduleSelector(&CannonBaloonSprite::unhideBaloon)); }
