#include "MiniGames/CannonGame/Classes/FlashFile.h"

#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "engine/app/Director.h"

FlashFile* FlashFile::create() {
    auto* layer = new FlashFile();
    layer->init();
    layer->autorelease();
    return layer;
}

GameWorld* FlashFile::createWorld() {
    if (!world) {
        world = GameWorld::create();
        addChild(world);
    }
    return world;
}

void FlashFile::createPauseScreen() {
    if (pauseMenu) return;
    engine::Director::getInstance()->pause();
    pauseMenu = engine::Node::create();
    addChild(pauseMenu, 100);
}

void FlashFile::closePauseMenu() {
    if (!pauseMenu) return;
    pauseMenu->removeFromParentAndCleanup(true);
    pauseMenu = nullptr;
}
