#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts slowly: progress t becomes t to the power of the rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float getRate() const { return rate_; }
    EaseIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override;

private:
    EaseIn(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float rate_;
};

}  // namespace engine
