#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts and ends slowly, the rate's power curve mirrored about the middle.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    float getRate() const { return rate_; }
    EaseInOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override;

private:
    EaseInOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float rate_;
};

}  // namespace engine
