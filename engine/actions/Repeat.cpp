/*
 * Maps its own progress onto runs of one retained inner action, starting and stopping that action
 * around each run. The inner action can restart or stop this one while it is being started or
 * updated, so run_ and target_ are checked after those calls.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

// The constructor reads the duration and retains the action, so create turns null away first.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(static_cast<float>(static_cast<double>(action->getDuration()) * times)),
      inner_(action),
      times_(times) {
    inner_->retain();
}

Repeat::~Repeat() { inner_->release(); }

void Repeat::startWithTarget(Ref* target) {
    ActionInterval::startWithTarget(target);
    const unsigned run = ++run_;
    completed_ = 0;
    innerRunning_ = false;
    if (times_ == 0) return;
    inner_->startWithTarget(target);
    if (run == run_ && target_) innerRunning_ = true;
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const unsigned run = run_;
    auto interrupted = [&] { return run != run_ || !target_; };
    const double length = inner_->getDuration();
    const double now = static_cast<double>(t) * duration_;
    while (completed_ < times_) {
        if (!innerRunning_) {
            inner_->startWithTarget(target_);
            if (interrupted()) return;
            innerRunning_ = true;
        }
        const double end = length * (completed_ + 1);
        // For 3 runs of 2 seconds, t = 0.75 gives now = 4.5: two runs finish and the third gets
        // 0.5 / 2 = 0.25. At t = 1 rounding cannot leave a run unfinished.
        if (t >= 1.0f || now + kTimeEpsilon >= end) {
            inner_->update(1.0f);
            if (interrupted()) return;
            inner_->stop();
            innerRunning_ = false;
            ++completed_;
            continue;
        }
        // A zero-length action ends in the branch above, so this does not divide by zero.
        inner_->update(static_cast<float>(std::clamp((now - length * completed_) / length, 0.0, 1.0)));
        return;
    }
}

Repeat* Repeat::clone() const {
    FiniteTimeAction* copy = inner_->clone();
    return copy ? create(copy, times_) : nullptr;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(back, times_) : nullptr;
}

}  // namespace engine
