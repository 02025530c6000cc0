#include "MiniGames/CannonGame/Classes/MiniGameController.h"

#include "MiniGames/CannonGame/Classes/QzMiniGameEntity.h"

namespace {
MiniGameController* sharedMiniGame = nullptr;
}

MiniGameController* MiniGameController::getInstance() {
    if (!sharedMiniGame) sharedMiniGame = new MiniGameController();
    return sharedMiniGame;
}

void MiniGameController::destroyInstance() { engine::safeRelease(sharedMiniGame); }

MiniGameController::~MiniGameController() { engine::safeRelease(miniGameEntity); }

void MiniGameController::setMiniGameEntity(QzMiniGameEntity* entity) { engine::assignRetained(miniGameEntity, entity); }
