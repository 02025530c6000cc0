#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class Node;

// Removes the node from its parent with cleanup (its actions and timers stop).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float t) override;
    RemoveSelf* clone() const override { return create(); }


private:
    RemoveSelf() = default;
};

}  // namespace engine
