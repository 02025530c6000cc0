#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Node;

// Turns the node to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Ref* target) override;
    void update(float t) override;
    RotateTo* clone() const override;


private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    float end_;
    float start_ = 0, diff_ = 0;
};

}  // namespace engine
