/*
 * Declares a walking character with its static physics body; removeAllActions ends both the walk
 * and the body.
 */
#pragma once

#include "MiniGames/CannonGame/Classes/GameCharacter.h"
#include "engine/base/Point.h"

class b2Body;
class b2World;
class GameWorld;

namespace engine {
class Action;
}

// A balancing giraffe that no level places.
class Tosker : public GameCharacter {
public:
    static Tosker* create(GameWorld* layer, const engine::Point& position);

    void createBodyToTosker(b2World* world, GameWorld* layer);
    void startStepAnimation();
    void removeAllActions(b2World* world);

    b2Body* getBody() const { return body; }

private:
    Tosker(GameWorld* layer, const engine::Point& position);
    ~Tosker() override;

    // Null until createBodyToTosker; it belongs to the world passed there.
    b2Body* body = nullptr;
    engine::Point home;
    engine::Action* walking = nullptr;
    // Picks which of the two leg orders the next round takes.
    bool toRight = true;
};
