/*
 * Builds animations as lists of retained sprite frames with a delay and a loop count. The create
 * functions return autoreleased objects, so a caller that keeps one must retain it.
 */
#include "engine/render/Animation.h"

#include "engine/base/Array.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned int loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->setDelayPerUnit(delay);
    a->setLoops(loops);
    return a;
}

Animation* Animation::createWithSpriteFrames(Array* frames, float delay, unsigned int loops) {
    std::vector<SpriteFrame*> list;
    if (frames) {
        for (std::size_t i = 0; i < frames->count(); ++i) {
            // Null results are left out, which shortens the animation rather than leaving a gap.
            if (auto* f = frames->objectAtIndexAs<SpriteFrame>(i)) list.push_back(f);
        }
    }
    return createWithSpriteFrames(list, delay, loops);
}

Animation::~Animation() {
    for (SpriteFrame* f : frames_) f->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Each stored entry owns one reference, released in the destructor; a frame added twice is
    // retained twice, so the counts match.
    frame->retain();
    frames_.push_back(frame);
}

void Animation::addSpriteFrameWithFileName(const std::string& file) {
    // A missing picture is an empty frame: the animation keeps its timing and draws nothing there.
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    // Without a texture the size falls back to a default Size, and the frame is still added, so
    // getDuration() counts it.
    Size s = t ? t->getContentSize() : Size();
    addSpriteFrame(SpriteFrame::createWithTexture(t, Rect(0, 0, s.width, s.height)));
}

}  // namespace engine
