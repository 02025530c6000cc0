#pragma once

#include "engine/nodes/Layer.h"

// The mini-game's physics world. For now only what the root scene reads of it.
class GameWorld : public engine::Layer {
public:
    static GameWorld* create();

    // Requests the mini-game state when the level selection first shows.
    void flashScreen();

    int levelNumber = 0;

protected:
    GameWorld() = default;
};
