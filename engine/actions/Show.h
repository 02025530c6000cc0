#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class Node;

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override { return create(); }


private:
    Show() = default;
};

}  // namespace engine
