/*
 * Builds the worker's sprite and its animation from one sprite sheet. Both methods load the sheet
 * into the shared frame cache themselves, so they can be called in either order; the caller joins
 * the two.
 */
#include "map/WorkerAnimation.h"

#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/base/Dictionary.h"
#include "engine/data/PropertyList.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

namespace {
constexpr const char* kMonkeyFrames = "ConstructionImages/Monkey1.plist";
}

Sprite* WorkerAnimation::createWorker() {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kMonkeyFrames);
    Sprite* worker = Sprite::createWithSpriteFrameName("Monkey1_1.png");
    // Falls back to an empty sprite, so callers can still add and position a node.
    return worker ? worker : Sprite::create();
}

Animate* WorkerAnimation::createAnimate() {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kMonkeyFrames);
    // The list is read a second time as plain data, because the frame count and the rotation marks
    // are taken from it directly.
    Dictionary* list = PropertyList::dictionaryWithContentsOfFile(kMonkeyFrames);
    Dictionary* entries = list ? list->objectForKeyAs<Dictionary>("frames") : nullptr;
    const int count = entries ? static_cast<int>(entries->count()) : 0;
    std::vector<SpriteFrame*> animationFrames;
    for (int n = 1; n <= count; ++n) {
        const std::string name = "Monkey1_" + std::to_string(n) + ".png";
        SpriteFrame* frame = frames->spriteFrameByName(name);
        // A gap shortens the animation: 8 entries with one frame missing give 7 frames and 0.7 s
        // in total.
        if (!frame) continue;
        auto* entry = entries->objectForKeyAs<Dictionary>(name);
        // This changes the frame object handed out by the cache; doing it again on a later call
        // sets the same value.
        if (entry && entry->stringForKey("rotated") == "YES") frame->setRotated(true);
        animationFrames.push_back(frame);
    }
    if (animationFrames.empty()) return nullptr;
    return Animate::create(Animation::createWithSpriteFrames(animationFrames, 0.1f));
}
