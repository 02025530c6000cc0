/*
 * Eases an inner action with one power curve per half of the run.
 */
#include "engine/actions/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    auto* a = new EaseInOut(action, rate);
    a->autorelease();
    return a;
}

float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate_);
    // With rate 2, t 0.25 gives 0.125 here's mirror, t 0.75, gives 0.875.
    return 1.0f - 0.5f * std::pow(2 - t, rate_);
}

EaseInOut* EaseInOut::clone() const {
    ActionInterval* inner = inner_->clone();
    return inner ? create(inner, rate_) : nullptr;
}

ActionInterval* EaseInOut::reverse() const {
    ActionInterval* inner = inner_->reverse();
    // The curve is symmetric, so the rate stays.
    return inner ? EaseInOut::create(inner, rate_) : nullptr;
}

}  // namespace engine
