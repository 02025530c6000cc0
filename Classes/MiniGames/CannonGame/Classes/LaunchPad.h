#pragma once

#include "MiniGames/CannonGame/Classes/GameCharacter.h"
#include "engine/base/Point.h"

class b2Body;
class b2World;
class GameWorld;

// A launch pad that no level places.
class LaunchPad : public GameCharacter {
public:
    static LaunchPad* create(GameWorld* layer, const engine::Point& position);

    void createBody(b2World* world);
    void moveUpAndDown();
    // Plays the pad, waits and asks the world to take the performer off.
    void animateLaunchPad();
    void removeSpriteAndBodies(b2World* world);
    b2Body* getBody() const { return body; }

private:
    LaunchPad(GameWorld* layer, const engine::Point& position);

    b2Body* body = nullptr;
    GameWorld* layer = nullptr;
};
