#pragma once

#include "engine/actions/JumpBy.h"

namespace engine {

class Node;

// Moves the node to a point in parabolic hops of a height.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Point& position, float height, int jumps);
    void startWithTarget(Ref* target) override;
    JumpTo* clone() const override;


private:
    JumpTo(float duration, const Point& end, float height, int jumps) : JumpBy(duration, Point(), height, jumps), end_(end) {}
    Point end_;
};

}  // namespace engine
