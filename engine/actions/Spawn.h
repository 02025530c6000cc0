#pragma once

#include <vector>

#include "engine/actions/ActionGroup.h"

namespace engine {

// Runs its actions together; it lasts as long as the longest, and each ends at its own duration.
// Null entries are skipped.
class Spawn : public ActionGroup {
  public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    // Extra arguments are actions or nullptr (skipped).
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }

    void startWithTarget(Ref* target) override;
    void stop() override;
    void update(float t) override;

    Spawn* clone() const override;
    Spawn* reverse() const override;

  private:
    Spawn(std::vector<FiniteTimeAction*> actions, float duration);

    std::vector<bool> finished_;
};

}  // namespace engine
