/*
 * Declares a shared cache that is created on first use and owns references to its animations.
 */
#pragma once

#include <map>
#include <string>

namespace engine {

class Animation;

// Animations kept by name.
class AnimationCache {
public:
    static AnimationCache* getInstance();
    static void destroyInstance();
    ~AnimationCache();

    // A null animation or empty name is ignored; a name already in use is replaced.
    void addAnimation(Animation* animation, const std::string& name);
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations();

private:
    AnimationCache() = default;
    std::map<std::string, Animation*> animations_;
};

}  // namespace engine
