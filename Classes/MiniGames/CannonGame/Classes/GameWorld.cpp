#include "MiniGames/CannonGame/Classes/GameWorld.h"

#include "shell/GameController.h"

GameWorld* GameWorld::create() {
    auto* world = new GameWorld();
    world->init();
    world->autorelease();
    return world;
}

void GameWorld::flashScreen() {
    GameController* game = GameController::getInstance();
    if (game->getState() != GameStateMiniGame) game->setState(GameStateMiniGame);
}
