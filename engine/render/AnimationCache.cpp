/*
 * Keeps one shared map from names to animations, holding a reference to each until it is replaced,
 * removed or the cache is destroyed.
 */
#include "engine/render/AnimationCache.h"

#include "engine/render/Animation.h"

namespace engine {

namespace {
AnimationCache* gShared = nullptr;
}

AnimationCache* AnimationCache::getInstance() {
    if (!gShared) gShared = new AnimationCache();
    return gShared;
}

void AnimationCache::destroyInstance() {
    delete gShared;
    gShared = nullptr;
}

AnimationCache::~AnimationCache() { removeAllAnimations(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation || name.empty()) return;
    // Retained before the old entry is released: adding the same animation again under its name
    // could otherwise destroy it.
    animation->retain();
    auto it = animations_.find(name);
    if (it != animations_.end()) {
        it->second->release();
        it->second = animation;
    } else {
        animations_[name] = animation;
    }
}

// The pointer is borrowed; retain it to use it beyond the entry's removal.
Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    auto it = animations_.find(name);
    if (it == animations_.end()) return;
    Animation* a = it->second;
    animations_.erase(it);
    a->release();
}

void AnimationCache::removeAllAnimations() {
    std::map<std::string, Animation*> old;
    // Emptying the map first means no release runs while it still lists the animations.
    old.swap(animations_);
    for (auto& [name, a] : old) a->release();
}

}  // namespace engine
