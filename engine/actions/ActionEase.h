#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an inner action over the same duration with its progress bent by a curve.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Ref* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    explicit ActionEase(ActionInterval* inner);
    virtual float ease(float t) const = 0;

    ActionInterval* inner_ = nullptr;
};

}  // namespace engine
