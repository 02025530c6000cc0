/*
 * Adds up frame time and turns it into progress for update().
 */
#include "engine/actions/ActionInterval.h"

namespace engine {

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

void ActionInterval::startWithTarget(Ref* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    if (dt > 0) elapsed_ += dt;
    float t = 1.0f;
    // A zero duration never reaches this division, because the comparison fails and t stays 1.
    if (elapsed_ + kTimeEpsilon < duration_) t = static_cast<float>(elapsed_ / duration_);
    update(t);
}

}  // namespace engine
