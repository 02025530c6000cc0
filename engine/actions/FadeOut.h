#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

class Node;

// Fades the node from opaque to transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    void startWithTarget(Ref* target) override;
    FadeOut* clone() const override;
    FadeTo* reverse() const override;


private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
