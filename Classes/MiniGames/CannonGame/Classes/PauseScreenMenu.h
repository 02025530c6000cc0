#pragma once

#include "engine/nodes/Layer.h"

class FlashFile;
class GameWorld;

// The pause menu over the paused act. For now it only exists: it shows nothing.
class PauseScreenMenu : public engine::Layer {
public:
    static PauseScreenMenu* createRetained();
    void initView(FlashFile* rootLayer, GameWorld* world);

private:
    PauseScreenMenu() = default;
};
