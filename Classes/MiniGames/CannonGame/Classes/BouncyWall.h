#pragma once

#include <box2d/box2d.h>

#include "MiniGames/CannonGame/Classes/GameCharacter.h"
#include "engine/base/Point.h"

class GameWorld;

// A static wall that throws the performer back; the world places its sprite from the body.
class BouncyWall : public GameCharacter {
public:
    static BouncyWall* create(GameWorld* layer);

    // (Re)creates the body: position in points, angle in radians, then restitution.
    void createPhysicalWorld(GameWorld* layer, b2World* world, const engine::Point& position, float angle, float restitution);
    // The hit animation, unless the previous one still runs.
    void animateWall();
    void removeSpriteAndBodies(b2World* world);
    void updateDetailLabel() {}

    b2Body* getBody() const { return body; }
    const b2BodyDef& getBodyDef() const { return bodyDef; }
    float getRestitution() const { return restitution; }

private:
    explicit BouncyWall(GameWorld* layer);

    b2Body* body = nullptr;
    b2BodyDef bodyDef;
    float restitution = 0;
};
