#pragma once

#include "engine/base/Ref.h"

class FlashFile;
class GameWorld;

namespace engine {
class LayerColor;
}

// The dormant mode-choice screen: "Rehearsal", "Matinee" or "Command Performance".
class GameModeSelection : public engine::Ref {
public:
    GameModeSelection() = default;
    ~GameModeSelection() override;
    void initView(FlashFile* rootLayer, GameWorld* world, int type);
    void getMode(engine::Ref* sender);
    engine::LayerColor* getLayer() const { return layer; }

private:
    engine::LayerColor* layer = nullptr;  // retained
    GameWorld* world = nullptr;           // not owned
    FlashFile* rootLayer = nullptr;       // not owned
    int type = 0;
};
