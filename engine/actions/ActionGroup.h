#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// What a sequence and a spawn share: the parts they hold and the copies of them.
class ActionGroup : public ActionInterval {
  public:
    ~ActionGroup() override;

    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

  protected:
    ActionGroup(std::vector<FiniteTimeAction*> actions, float duration);

    // The parts without their null entries.
    static std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions);
    // A copy of every part; false when one of them cannot be copied.
    bool cloneActions(std::vector<FiniteTimeAction*>& copies) const;

    std::vector<FiniteTimeAction*> actions_;  // retained
    unsigned run_ = 0;  // changes on every start, so a restart from inside a callback is noticed
};

}  // namespace engine
