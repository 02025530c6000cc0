#pragma once

#include "MiniGames/CannonGame/Classes/GameCharacter.h"
#include "engine/base/Point.h"

class b2Body;
class b2World;
class GameWorld;

// The trampoline that penguins carry along the ground and the player drags.
class Trampoline : public GameCharacter {
public:
    static Trampoline* create(GameWorld* layer);

    // A static body at the point with the given restitution (the other arguments are not used).
    void createPhysicalWorld(GameWorld* layer, b2World* world, const engine::Point& point, float restitution,
                             float unusedFloat, bool unusedFlag, int unusedInt);
    void moveTrampoline();
    void stopTrampoline();
    void animateTrampoline();
    void invertedTrampoline();
    void removeSpriteAndBodies(b2World* world);
    void updateDetailLabel() {}

    b2Body* getBody() const { return body; }
    engine::Sprite* getDust() const { return dust; }
    bool isInverted() const { return inverted; }
    float getRestitution() const { return restitution; }

private:
    explicit Trampoline(GameWorld* layer);
    ~Trampoline() override;

    void hideDust();

    b2Body* body = nullptr;
    engine::Sprite* dust = nullptr;
    bool inverted = false;
    engine::Sprite* shadow = nullptr;
    float restitution = 0;
};
