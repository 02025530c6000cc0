#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action a number of times back to back; time left over at the end of one run goes to
// the next, so run k ends exactly at k times the action's duration.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    ~Repeat() override;

    void startWithTarget(Ref* target) override;
    void stop() override;
    void update(float t) override;

    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_; }
    unsigned getTimes() const { return times_; }

  private:
    Repeat(FiniteTimeAction* action, unsigned times);

    FiniteTimeAction* inner_;  // retained
    unsigned times_;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
    unsigned run_ = 0;
};

}  // namespace engine
