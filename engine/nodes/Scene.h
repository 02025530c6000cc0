#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// The root of what the director shows: window-sized, placed by its lower-left corner.
class Scene : public Node {
public:
    static Scene* create();
    Scene();
    bool init() override;
};

}  // namespace engine
