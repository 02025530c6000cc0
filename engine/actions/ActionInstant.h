#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that takes no time: its one step applies it completely.
class ActionInstant : public FiniteTimeAction {
  public:
    bool isDone() const override { return true; }
    void step(float dt) override;

    ActionInstant* clone() const override { return nullptr; }
    ActionInstant* reverse() const override { return nullptr; }

  protected:
    ActionInstant() = default;
};

}  // namespace engine
