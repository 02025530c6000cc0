/*
 * Moves a ProgressTimer linearly to a set percentage. The starting value is read in
 * startWithTarget, so that call must come before update; clone passes on just the duration and the
 * end value.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/nodes/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* a = new ProgressTo(duration, percentage);
    a->autorelease();
    return a;
}

void ProgressTo::startWithTarget(Ref* target) {
    ActionInterval::startWithTarget(target);
    if (auto* p = dynamic_cast<ProgressTimer*>(target)) from_ = p->getPercentage();
}

void ProgressTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }

}  // namespace engine
