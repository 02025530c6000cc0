#pragma once

#include <vector>

#include "engine/actions/ActionGroup.h"

namespace engine {

// Runs its actions one after another. Time left over when one ends goes to the next, so each
// ends exactly when the durations before it add up. Null entries are skipped.
class Sequence : public ActionGroup {
  public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Extra arguments are actions or nullptr (skipped).
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }

    void startWithTarget(Ref* target) override;
    void stop() override;
    void update(float t) override;

    Sequence* clone() const override;
    Sequence* reverse() const override;

  private:
    Sequence(std::vector<FiniteTimeAction*> actions, float duration);

    std::vector<double> starts_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
