/*
 * Maps progress to an index into the animation's frames and sets that frame on the sprite only
 * when the index changes. The total time is worked out once at construction, with zero loops
 * counted as one. If the animation asks for it, starting keeps the sprite's current frame and
 * stop() puts it back.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Animation.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* a = new Animate(animation);
    a->autorelease();
    return a;
}

Animate::Animate(Animation* animation)
    : ActionInterval(animation->getDuration() * static_cast<float>(std::max(1u, animation->getLoops()))),
      animation_(animation) {
    animation_->retain();
}

Animate::~Animate() {
    safeRelease(original_);
    safeRelease(animation_);
}

void Animate::startWithTarget(Ref* target) {
    ActionInterval::startWithTarget(target);
    // A restart lets go of the frame kept by the earlier run.
    safeRelease(original_);
    if (animation_->getRestoreOriginalFrame()) {
        if (auto* s = dynamic_cast<Sprite*>(target)) {
            original_ = s->displayFrame();
            original_->retain();
        }
    }
    // No frame has index -1, so the first update of a run sets one.
    lastIndex_ = -1;
}

// The manager also stops an action that has finished, so the original frame returns at a normal
// end too.
void Animate::stop() {
    if (original_) {
        if (auto* s = dynamic_cast<Sprite*>(target_)) s->setDisplayFrame(original_);
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* s = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!s || frames.empty()) return;
    unsigned int loops = std::max(1u, animation_->getLoops());
    // Progress within the current loop; the very end shows the last frame.
    float scaled = t * static_cast<float>(loops);
    // With 4 frames and 2 loops, t 0.625 scales to 1.25, leaving 0.25 of the second loop and so
    // index 1.
    float within = t >= 1.0f ? 1.0f : scaled - std::floor(scaled);
    int n = static_cast<int>(frames.size());
    // A hair of slack so that a step landing on a frame's start shows that frame, not the one before.
    int index = std::min(n - 1, static_cast<int>(within * static_cast<float>(n) + 1e-4f));
    if (index != lastIndex_) {
        s->setDisplayFrame(frames[static_cast<size_t>(index)]);
        lastIndex_ = index;
    }
}

// The copy shares the same Animation object.
Animate* Animate::clone() const { return create(animation_); }

Animate* Animate::reverse() const {
    const auto& frames = animation_->getFrames();
    std::vector<SpriteFrame*> backwards(frames.rbegin(), frames.rend());
    Animation* back = Animation::createWithSpriteFrames(backwards, animation_->getDelayPerUnit(), animation_->getLoops());
    back->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(back);
}

}  // namespace engine
