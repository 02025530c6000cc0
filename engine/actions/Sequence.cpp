/*
 * Plays child actions one at a time by turning the group's progress into seconds and comparing it
 * with start times summed up in the constructor. startWithTarget starts no child; update starts
 * each one when its turn comes, finishes it with progress 1 and stops it, so one large step can
 * pass through several.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept = withoutNulls(actions);
    double total = 0;
    for (FiniteTimeAction* action : kept) total += action->getDuration();
    auto* sequence = new Sequence(std::move(kept), static_cast<float>(total));
    sequence->autorelease();
    return sequence;
}

Sequence::Sequence(std::vector<FiniteTimeAction*> actions, float duration)
    : ActionGroup(std::move(actions), duration) {
    double start = 0;
    for (FiniteTimeAction* action : actions_) {
        starts_.push_back(start);
        start += action->getDuration();
    }
}

void Sequence::startWithTarget(Ref* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    ++run_;
}

void Sequence::stop() {
    // Children before current_ were stopped when they ended and later ones have not started, so at
    // most one needs stopping.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const unsigned run = run_;
    auto interrupted = [&] { return run != run_ || !target_; };
    const double now = static_cast<double>(t) * duration_;
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
            if (interrupted()) return;
        }
        const double start = starts_[current_];
        const double length = action->getDuration();
        // With lengths 1 and 2, t = 0.5 gives now = 1.5: the first child ends and the second gets
        // 0.5 / 2 = 0.25.
        if (t >= 1.0f || now + kTimeEpsilon >= start + length) {
            action->update(1.0f);
            // That last update may have restarted or stopped the sequence; going on would advance
            // the new run's current_.
            if (interrupted()) return;
            action->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        action->update(static_cast<float>(std::clamp((now - start) / length, 0.0, 1.0)));
        return;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    return cloneActions(copies) ? create(copies) : nullptr;
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    // Playing backward needs both the order and each child reversed; one child without a reverse
    // makes the result null.
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

}  // namespace engine
