#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function once each time it runs. The function may stop this action, the action that
// contains it, or release the target.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);

    void startWithTarget(Ref* target) override;
    void update(float t) override;

    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }

  private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}

    std::function<void()> function_;
    bool called_ = false;
};

}  // namespace engine
