#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class Node;

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override { return create(); }


private:
    Hide() = default;
};

}  // namespace engine
