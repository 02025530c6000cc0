#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration. Subclasses capture their start values in startWithTarget
// (calling this one first) and apply progress in update(t); step() feeds update() the elapsed
// share of the duration, reaching exactly 1 once the duration has passed.
class ActionInterval : public FiniteTimeAction {
  public:
    // Frame times in float never add up to a round duration; this much short still counts as done.
    static constexpr double kTimeEpsilon = 1e-6;

    bool isDone() const override;
    void startWithTarget(Ref* target) override;
    void step(float dt) override;

    double getElapsed() const { return elapsed_; }

    ActionInterval* clone() const override { return nullptr; }
    ActionInterval* reverse() const override { return nullptr; }

  protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

    double elapsed_ = 0;
};

}  // namespace engine
