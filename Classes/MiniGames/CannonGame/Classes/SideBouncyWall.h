#pragma once

#include <box2d/box2d.h>

#include "MiniGames/CannonGame/Classes/GameCharacter.h"
#include "engine/base/Point.h"

class GameWorld;

// A static wall that throws the performer back; the world places its sprite from the body.
class SideBouncyWall : public GameCharacter {
public:
    static SideBouncyWall* create(GameWorld* layer);

    // (Re)creates the body: position in points, restitution, then angle in radians.
    void createPhysicalWorld(GameWorld* layer, b2World* world, const engine::Point& position, float restitution, float angle);
    // The hit animation, unless the previous one still runs.
    void animateWall();
    void removeSpriteAndBodies(b2World* world);
    void updateDetailLabel() {}

    b2Body* getBody() const { return body; }
    const b2BodyDef& getBodyDef() const { return bodyDef; }
    float getRestitution() const { return restitution; }

private:
    explicit SideBouncyWall(GameWorld* layer);

    b2Body* body = nullptr;
    b2BodyDef bodyDef;
    float restitution = 0;
};
