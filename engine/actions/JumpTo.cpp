/*
 * Works out the vector to a fixed point at start and leaves the hopping to JumpBy.
 */
#include "engine/actions/JumpTo.h"

#include "engine/nodes/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Point& position, float height, int jumps) {
    auto* a = new JumpTo(duration, position, height, jumps);
    a->autorelease();
    return a;
}

void JumpTo::startWithTarget(Ref* target) {
    JumpBy::startWithTarget(target);
    // Needs the start_ that the base start has just read.
    delta_ = end_ - start_;
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

}  // namespace engine
