/*
 * Holds one retained sprite on behalf of a playfield object; destruction stops the sprite's
 * actions and takes it off the scene before giving up the reference, so it cannot outlive its
 * holder on screen.
 */
#include "MiniGames/CannonGame/Classes/GameCharacter.h"

#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "engine/nodes/Sprite.h"

GameCharacter::GameCharacter() { miniGameTrace("GameCharacter", "GameCharacter"); }

GameCharacter::~GameCharacter() {
    stopAllActions();
    if (sprite) {
        sprite->stopAllActions();
        sprite->removeFromParentAndCleanup(true);
        engine::safeRelease(sprite);
    }
}

void GameCharacter::onExit() {
    miniGameTrace("GameCharacter", "onExit");
    engine::Node::onExit();
}

void GameCharacter::setSprite(engine::Sprite* value) { engine::assignRetained(sprite, value); }
