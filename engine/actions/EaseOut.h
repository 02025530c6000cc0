#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Ends slowly: progress t becomes t to the power of 1 / rate.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    float getRate() const { return rate_; }
    EaseOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override;

private:
    EaseOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float rate_;
};

}  // namespace engine
