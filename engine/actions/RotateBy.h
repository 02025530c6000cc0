#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Node;

// Turns the node by an angle (degrees, clockwise) over the duration.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Ref* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;


private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), angle_(degrees) {}
    float angle_;
    float start_ = 0;
};

}  // namespace engine
