#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Point.h"

namespace engine {

class Node;

// Moves the node by a vector in parabolic hops of a height.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Point& delta, float height, int jumps);
    void startWithTarget(Ref* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;


protected:
    JumpBy(float duration, const Point& delta, float height, int jumps)
        : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps) {}
    Point delta_;
    float height_;
    int jumps_;
    Point start_;
};

}  // namespace engine
