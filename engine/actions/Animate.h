#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Animation;
class SpriteFrame;

// Shows an animation's frames on a sprite over loops x frames x delay seconds.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;

    void startWithTarget(Ref* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    // The same frames, last to first, with the same timing.
    Animate* reverse() const override;
    Animation* getAnimation() const { return animation_; }

private:
    explicit Animate(Animation* animation);

    Animation* animation_ = nullptr;
    SpriteFrame* original_ = nullptr;
    int lastIndex_ = -1;
};

}  // namespace engine
