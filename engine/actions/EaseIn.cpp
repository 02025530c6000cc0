/*
 * Bends an inner action's progress with a power curve; copies wrap a copy of the inner action.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    auto* a = new EaseIn(action, rate);
    a->autorelease();
    return a;
}

float EaseIn::ease(float t) const {
    // With rate 2, t 0.5 becomes 0.25.
    return std::pow(t, rate_);
}

EaseIn* EaseIn::clone() const {
    ActionInterval* inner = inner_->clone();
    return inner ? create(inner, rate_) : nullptr;
}

ActionInterval* EaseIn::reverse() const {
    ActionInterval* inner = inner_->reverse();
    // Null when the inner action has no reverse.
    return inner ? EaseIn::create(inner, 1 / rate_) : nullptr;
}

}  // namespace engine
