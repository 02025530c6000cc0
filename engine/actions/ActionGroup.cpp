/*
 * Holds the parts of a composite action, one reference to each from construction to destruction.
 */
#include "engine/actions/ActionGroup.h"

#include <utility>

namespace engine {

// Every pointer is dereferenced here, so a list that may hold nulls has to go through withoutNulls
// first.
ActionGroup::ActionGroup(std::vector<FiniteTimeAction*> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)) {
    for (FiniteTimeAction* action : actions_) action->retain();
}

ActionGroup::~ActionGroup() {
    for (FiniteTimeAction* action : actions_) action->release();
}

std::vector<FiniteTimeAction*> ActionGroup::withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* action : actions) {
        if (action) kept.push_back(action);
    }
    return kept;
}

bool ActionGroup::cloneActions(std::vector<FiniteTimeAction*>& copies) const {
    for (FiniteTimeAction* action : actions_) {
        FiniteTimeAction* copy = action->clone();
        // On failure, copies still holds the clones made before this part.
        if (!copy) return false;
        copies.push_back(copy);
    }
    return true;
}

}  // namespace engine
