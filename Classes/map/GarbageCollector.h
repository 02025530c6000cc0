#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Node;
}

// Ages and spawns the litter of the map and picks up a tapped item.
class GarbageCollector : public engine::Ref {
public:
    void updateObjectStatusOnEverySecond() { ++ticks; }
    // Picks the item up: it leaves the map model's litter list and the map.
    void touchUpdate(engine::Node* item);

    int ticks = 0;
};
