#pragma once

#include "engine/nodes/LayerColor.h"

// The act's full-screen layer (pause menu, level selection, score card): it takes every touch it
// covers, so nothing beneath it (the trampoline's drag above all) moves while it shows. Its own
// menus, registered after it at the menus' priority, are asked first.
class MiniGameScreenLayer : public engine::LayerColor {
public:
    static MiniGameScreenLayer* create(const engine::Color4B& color, float width, float height);

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    MiniGameScreenLayer() = default;
};
