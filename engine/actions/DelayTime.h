#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Does nothing for its duration; the spacer of sequences.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);

    void update(float) override {}

    DelayTime* clone() const override { return create(duration_); }
    DelayTime* reverse() const override { return create(duration_); }

  private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
