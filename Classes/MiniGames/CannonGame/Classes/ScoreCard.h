#pragma once

#include "engine/nodes/Layer.h"

class FlashFile;
class GameWorld;

// The score page after a show. For now it only exists: it shows nothing and credits nothing.
class ScoreCard : public engine::Layer {
public:
    static ScoreCard* createRetained(GameWorld* world, FlashFile* rootLayer);
    void createScorePage();

private:
    ScoreCard() = default;
};
