#pragma once

#include "MiniGames/CannonGame/Classes/GameCharacter.h"
#include "engine/base/Point.h"

class b2Body;
class b2World;
class GameWorld;

// The lemur king on a balloon, drifting up a zigzag at every launch and back down at the next.
class Osrik : public GameCharacter {
public:
    static Osrik* create(GameWorld* layer, const engine::Point& position);

    void createBodyToOsrik(b2World* world, GameWorld* layer);
    void startStepAnimation();
    void stopAllAnimations();
    void removeAllActions(b2World* world);

    b2Body* getBody() const { return body; }
    engine::Sprite* getRider() const { return rider; }
    const engine::Point& getHome() const { return home; }
    bool isReverse() const { return reverse; }

private:
    Osrik(GameWorld* layer, const engine::Point& position);
    ~Osrik() override;

    b2Body* body = nullptr;
    float layerScale = 0.75f;
    engine::Sprite* rider = nullptr;
    engine::Point home;
    bool reverse = false;
};
