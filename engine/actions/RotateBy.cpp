/*
 * Adds an angle to the rotation read at the start. update computes from that stored start, not
 * from the current rotation, so rounding does not build up; reverse negates the angle.
 */
#include "engine/actions/RotateBy.h"

#include "engine/nodes/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy(duration, degrees);
    a->autorelease();
    return a;
}

void RotateBy::startWithTarget(Ref* target) {
    ActionInterval::startWithTarget(target);
    auto* n = dynamic_cast<Node*>(target);
    start_ = n ? n->getRotation() : 0;
}

void RotateBy::update(float t) {
    if (auto* n = dynamic_cast<Node*>(target_)) n->setRotation(start_ + angle_ * t);
}

RotateBy* RotateBy::clone() const { return create(duration_, angle_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -angle_); }

}  // namespace engine
