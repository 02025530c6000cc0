#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Moves a progress timer's percentage from where it stands to a value over the duration.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    void startWithTarget(Ref* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;

protected:
    ProgressTo(float duration, float to) : ActionInterval(duration), to_(to) {}
    float to_;
    float from_ = 0;
};

}  // namespace engine
