#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionInterval;

// Runs an action again and again until stopped; time left over at the end of one run goes to the
// next. An action that takes no time runs once per step.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(ActionInterval* action);

    ~RepeatForever() override;

    bool isDone() const override { return false; }
    void startWithTarget(Ref* target) override;
    void stop() override;
    void step(float dt) override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return inner_; }

  private:
    explicit RepeatForever(ActionInterval* action);

    ActionInterval* inner_;  // retained
    unsigned run_ = 0;
};

}  // namespace engine
