#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

class Node;

// Fades the node from transparent to opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    void startWithTarget(Ref* target) override;
    FadeIn* clone() const override;
    FadeTo* reverse() const override;


private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

}  // namespace engine
