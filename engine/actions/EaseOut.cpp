/*
 * Bends an inner action's progress with a root curve; copies wrap a copy of the inner action.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    auto* a = new EaseOut(action, rate);
    a->autorelease();
    return a;
}

float EaseOut::ease(float t) const {
    // With rate 2, t 0.25 becomes 0.5. The rate must not be 0.
    return std::pow(t, 1 / rate_);
}

EaseOut* EaseOut::clone() const {
    ActionInterval* inner = inner_->clone();
    return inner ? create(inner, rate_) : nullptr;
}

ActionInterval* EaseOut::reverse() const {
    ActionInterval* inner = inner_->reverse();
    // Null when the inner action has no reverse.
    return inner ? EaseOut::create(inner, 1 / rate_) : nullptr;
}

}  // namespace engine
