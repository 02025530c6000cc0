/*
 * Updates its child actions side by side, converting the group's progress to seconds and then to
 * each child's own progress. finished_ marks children that have ended, so later updates and stop
 * pass them over.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept = withoutNulls(actions);
    float longest = 0;
    for (FiniteTimeAction* action : kept) longest = std::max(longest, action->getDuration());
    auto* spawn = new Spawn(std::move(kept), longest);
    spawn->autorelease();
    return spawn;
}

// finished_ is sized from actions_, as the parameter has been moved from by then.
Spawn::Spawn(std::vector<FiniteTimeAction*> actions, float duration)
    : ActionGroup(std::move(actions), duration), finished_(actions_.size(), false) {}

void Spawn::startWithTarget(Ref* target) {
    ActionInterval::startWithTarget(target);
    const unsigned run = ++run_;
    std::fill(finished_.begin(), finished_.end(), false);
    for (FiniteTimeAction* action : actions_) {
        action->startWithTarget(target);
        // Starting a child may restart or stop the group; the remaining starts would then belong
        // to a run that is over.
        if (run != run_ || !target_) return;
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
        finished_[i] = true;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const unsigned run = run_;
    const double now = static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i];
        const double length = action->getDuration();
        // With lengths 1 and 3, t = 0.5 gives now = 1.5: the first child ends and the second gets
        // 0.5. A zero length counts as ended, which avoids dividing by it.
        const bool ends = t >= 1.0f || now + kTimeEpsilon >= length;
        action->update(ends ? 1.0f : static_cast<float>(std::clamp(now / length, 0.0, 1.0)));
        if (run != run_ || !target_) return;
        if (ends) {
            // Marked before the call, so that stopping the group from inside it does not stop this
            // child twice.
            finished_[i] = true;
            action->stop();
        }
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    return cloneActions(copies) ? create(copies) : nullptr;
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : actions_) {
        FiniteTimeAction* back = action->reverse();
        if (!back) return nullptr;
        // A shorter action ended with the others going forward, so backward it starts late.
        const float lead = duration_ - action->getDuration();
        // For lengths 1 and 3 the shorter waits 2 seconds; the longest has no lead and needs no
        // delay.
        if (lead > kTimeEpsilon) back = Sequence::create(DelayTime::create(lead), back);
        reversed.push_back(back);
    }
    return create(reversed);
}

}  // namespace engine
