/*
 * Steps one retained interval action and restarts it in the same step when it is done, carrying
 * the extra time over. Since the inner action may restart or stop this one, step compares run_ and
 * checks target_ before going on.
 */
#include "engine/actions/RepeatForever.h"

#include <algorithm>

#include "engine/actions/ActionInterval.h"

namespace engine {

namespace {
// Bounds the catching up after one huge step of a very short action.
constexpr int kMaxRunsPerStep = 10000;
}  // namespace

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

RepeatForever::RepeatForever(ActionInterval* action) : inner_(action) { inner_->retain(); }

RepeatForever::~RepeatForever() { inner_->release(); }

void RepeatForever::startWithTarget(Ref* target) {
    Action::startWithTarget(target);
    ++run_;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    const unsigned run = run_;
    auto interrupted = [&] { return run != run_ || !target_; };
    inner_->step(dt);
    for (int runs = 0; !interrupted() && inner_->isDone() && runs < kMaxRunsPerStep; ++runs) {
        // With 1.2 seconds elapsed on a 0.5 second action, 0.7 go to the next run; the max keeps a
        // slightly short elapsed time from giving a negative step.
        const double leftover = std::max(0.0, inner_->getElapsed() - inner_->getDuration());
        inner_->stop();
        inner_->startWithTarget(target_);
        // An action this short would be done again at once and loop up to the run limit.
        if (interrupted() || inner_->getDuration() <= ActionInterval::kTimeEpsilon) return;
        inner_->step(static_cast<float>(leftover));
    }
}

RepeatForever* RepeatForever::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back ? create(back) : nullptr;
}

}  // namespace engine
