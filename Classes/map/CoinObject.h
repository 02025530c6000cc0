#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Sprite;
}

// An income token on its way to the HUD. The map model's token list holds it; its picture is a
// child of the map view layer.
class CoinObject : public engine::Ref {
public:
    CoinObject(int currency, int amount, engine::Sprite* source);

    bool isCoinCollected() const { return collected; }
    void setIsCoinCollected(bool value) { collected = value; }
    // The flight to the HUD counter.
    void parabolicaction(engine::Sprite* picture);

    int currency = -1;
    int amount = 0;
    engine::Sprite* sourceSprite = nullptr;  // not retained
    engine::Sprite* tokenSprite = nullptr;   // not retained
    bool collected = false;
    bool flying = false;
};
