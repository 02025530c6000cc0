/*
 * Places a node at its start position plus a share of a vector, so position changes made elsewhere
 * during the run are overwritten.
 */
#include "engine/actions/MoveBy.h"

#include "engine/nodes/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Point& delta) {
    auto* a = new MoveBy(duration, delta);
    a->autorelease();
    return a;
}

void MoveBy::startWithTarget(Ref* target) {
    ActionInterval::startWithTarget(target);
    if (auto* n = dynamic_cast<Node*>(target)) start_ = n->getPosition();
}

void MoveBy::update(float t) {
    if (auto* n = dynamic_cast<Node*>(target_)) n->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
// The opposite vector, applied from wherever the node stands when the reverse starts.
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

}  // namespace engine
