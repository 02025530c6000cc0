#pragma once

#include "engine/nodes/Layer.h"

class GameWorld;

// The mini-game's root layer, created on entering the mini-game splash and removed on leaving the
// mini-game. For now only what the root scene reads of it: the pause menu and the world.
class FlashFile : public engine::Layer {
public:
    static FlashFile* create();

    // On return to the foreground: pauses the engine behind the pause menu.
    void createPauseScreen();

    // Not null while the pause menu is open.
    engine::Node* getPauseMenu() const { return pauseMenu; }
    // Null before the world exists.
    GameWorld* getWorld() const { return world; }
    // Makes the world (the mini-game does it when its level selection opens).
    GameWorld* createWorld();
    void closePauseMenu();

protected:
    FlashFile() = default;

private:
    engine::Node* pauseMenu = nullptr;  // a child; the layer's children hold it
    GameWorld* world = nullptr;         // a child
};
