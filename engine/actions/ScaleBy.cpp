/*
 * Reuses ScaleTo's update but replaces its deltas with ones worked out from a factor.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/nodes/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    auto* a = new ScaleBy(duration, sx, sy);
    a->autorelease();
    return a;
}

void ScaleBy::startWithTarget(Ref* target) {
    ScaleTo::startWithTarget(target);
    // Must follow the base call, which reads the start scale and sets its own deltas; start 2 and
    // factor 3 give 6 - 2 = 4.
    deltaX_ = startX_ * byX_ - startX_;
    deltaY_ = startY_ * byY_ - startY_;
}

ScaleBy* ScaleBy::clone() const { return create(duration_, byX_, byY_); }

ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 has no reciprocal, so it stays 0.
    return create(duration_, byX_ != 0 ? 1 / byX_ : 0, byY_ != 0 ? 1 / byY_ : 0);
}

}  // namespace engine
