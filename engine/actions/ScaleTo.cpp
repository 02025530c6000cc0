/*
 * Scales a Node linearly on both axes. startWithTarget stores the starting scale and the distance
 * to go, and update adds the share for t. Since update reads the deltas and not the end values,
 * ScaleBy can overwrite them after the base start.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/nodes/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* a = new ScaleTo(duration, sx, sy);
    a->autorelease();
    return a;
}

void ScaleTo::startWithTarget(Ref* target) {
    ActionInterval::startWithTarget(target);
    if (auto* n = dynamic_cast<Node*>(target)) {
        startX_ = n->getScaleX();
        startY_ = n->getScaleY();
    }
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (auto* n = dynamic_cast<Node*>(target_)) {
        n->setScaleX(startX_ + deltaX_ * t);
        n->setScaleY(startY_ + deltaY_ * t);
    }
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

}  // namespace engine
