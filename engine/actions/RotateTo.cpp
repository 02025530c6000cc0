/*
 * Turns a Node to a fixed angle; startWithTarget works out the signed turn that update then
 * scales.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo(duration, degrees);
    a->autorelease();
    return a;
}

void RotateTo::startWithTarget(Ref* target) {
    ActionInterval::startWithTarget(target);
    auto* n = dynamic_cast<Node*>(target);
    start_ = n ? std::fmod(n->getRotation(), 360.0f) : 0;
    diff_ = end_ - start_;
    if (diff_ > 180) diff_ -= 360;
    // From 350 to 10 the difference is -340, which becomes +20, so the rotation ends at 370.
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (auto* n = dynamic_cast<Node*>(target_)) n->setRotation(start_ + diff_ * t);
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

}  // namespace engine
