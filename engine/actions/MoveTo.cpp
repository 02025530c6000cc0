/*
 * Works out the vector to a fixed point at start and leaves the moving to MoveBy.
 */
#include "engine/actions/MoveTo.h"

#include "engine/nodes/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Point& position) {
    auto* a = new MoveTo(duration, position);
    a->autorelease();
    return a;
}

void MoveTo::startWithTarget(Ref* target) {
    MoveBy::startWithTarget(target);
    // Needs the start_ just read by the base.
    delta_ = end_ - start_;
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

}  // namespace engine
