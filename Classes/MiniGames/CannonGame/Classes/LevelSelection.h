#pragma once

#include "engine/nodes/Layer.h"

class FlashFile;
class GameWorld;

// The level selection over the playfield. For now it only exists: it shows nothing and offers
// no level.
class LevelSelection : public engine::Layer {
public:
    static LevelSelection* createRetained();
    void initView(FlashFile* rootLayer, GameWorld* world, int mode);

private:
    LevelSelection() = default;
};
