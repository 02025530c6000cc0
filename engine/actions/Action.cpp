/*
 * Default action behaviour: starting records the target unretained, and stopping clears target_
 * but keeps originalTarget_.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Ref* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

}  // namespace engine
