#include "MiniGames/CannonGame/Classes/LevelSelection.h"

#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"

LevelSelection* LevelSelection::createRetained() {
    auto* selection = new LevelSelection();
    selection->init();
    return selection;
}

void LevelSelection::initView(FlashFile*, GameWorld*, int) { miniGameTrace("LevelSelection", "initView"); }
