#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a known duration in seconds: the pieces sequences, spawns and repeats add up.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration < 0 ? 0 : duration; }

    FiniteTimeAction* clone() const override { return nullptr; }
    FiniteTimeAction* reverse() const override { return nullptr; }

  protected:
    FiniteTimeAction() = default;
    explicit FiniteTimeAction(float duration) { setDuration(duration); }

    float duration_ = 0;
};

}  // namespace engine
