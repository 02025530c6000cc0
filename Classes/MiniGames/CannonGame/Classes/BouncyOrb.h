/*
 * Declares a character that pairs its inherited sprite with one Box2D body; the private
 * constructor makes create the way to get one.
 */
#pragma once

#include "MiniGames/CannonGame/Classes/GameCharacter.h"
#include "engine/base/Point.h"

class b2Body;
class b2World;
class GameWorld;

// A bouncy orb that no level places.
class BouncyOrb : public GameCharacter {
public:
    static BouncyOrb* create(GameWorld* layer, b2World* world, const engine::Point& position);
    void removeSpriteAndBodies(b2World* world);
    b2Body* getBody() const { return body; }

private:
    BouncyOrb(GameWorld* layer, b2World* world, const engine::Point& position);

    // Stays null when create was given no world.
    b2Body* body = nullptr;
};
