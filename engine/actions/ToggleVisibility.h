/*
 * Declares an instant action with no state of its own: the outcome depends on the node's
 * visibility at update time.
 */
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class Node;

// Flips the node's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* clone() const override { return create(); }


private:
    ToggleVisibility() = default;
};

}  // namespace engine
