#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"

namespace {
ScoreAndLevel* instance = nullptr;
}

ScoreAndLevel* ScoreAndLevel::sharedGameLayer() {
    if (!instance) instance = new ScoreAndLevel();
    return instance;
}

void ScoreAndLevel::destroyInstance() {
    ScoreAndLevel* store = instance;
    instance = nullptr;
    if (store) store->release();
}

bool ScoreAndLevel::exists() { return instance != nullptr; }
