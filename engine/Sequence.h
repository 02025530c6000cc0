#pragma once

#include <vector>

#include "engine/ActionInterval.h"

namespace engine {

// Runs its actions one after another. Time left over when one ends goes to the next, so each
// ends exactly when the durations before it add up. Null entries are skipped.
class Sequence : public ActionInterval {
  public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Extra arguments are actions or nullptr (skipped).
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }

    ~Sequence() override;

    void startWithTarget(Ref* target) override;
    void stop() override;
    void update(float t) override;

    Sequence* clone() const override;
    Sequence* reverse() const override;

    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

  private:
    Sequence(std::vector<FiniteTimeAction*> actions, float duration);

    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<double> starts_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
    unsigned run_ = 0;  // changes on every start, so a restart from inside a callback is noticed
};

}  // namespace engine
