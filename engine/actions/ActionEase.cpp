/*
 * Forwards start, stop and progress to a retained inner action, bending each t with the subclass's
 * curve. The inner action is driven through update() alone, so its own elapsed time does not
 * advance.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner ? inner->getDuration() : 0), inner_(inner) {
    if (inner_) inner_->retain();
}

ActionEase::~ActionEase() { safeRelease(inner_); }

void ActionEase::startWithTarget(Ref* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (inner_) inner_->update(ease(t));
}

}  // namespace engine
