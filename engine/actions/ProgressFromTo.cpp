/*
 * Slides a ProgressTimer's percentage in a straight line between two values fixed at creation. A
 * target of another type is left alone, and reversing just swaps the two ends.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/nodes/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* a = new ProgressFromTo(duration, fromPercentage, toPercentage);
    a->autorelease();
    return a;
}

void ProgressFromTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }

ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, from_); }

}  // namespace engine
