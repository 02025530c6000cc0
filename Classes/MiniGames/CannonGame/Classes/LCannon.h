#pragma once

#include "MiniGames/CannonGame/Classes/GameCharacter.h"
#include "engine/base/Point.h"

class b2World;
class GameWorld;

namespace engine {
class FiniteTimeAction;
}

// The cannon, carried in from the left by two penguins, which fires the performer.
class LCannon : public GameCharacter {
public:
    static LCannon* create(GameWorld* layer, b2World* world);

    // Walks in, waits and asks the world to shoot.
    void unHideCannon();
    // The firing animation; the world launches at its end.
    void createSmoke(GameWorld* layer);
    // After the launch: smoke, then the walk out.
    void hideCannon();
    void resetPosition();
    void removeSmoke() {}
    void createView(bool value) { viewCreated = value; }
    void blink();
    void stopBlink();
    void afterPilkoFired();

    engine::Sprite* getBarrel() const { return barrel; }
    engine::Sprite* getShadow() const { return shadow; }
    engine::Sprite* getSmoke() const { return smoke; }
    engine::Point firingPosition() const;
    engine::Point offScreenPosition() const;
    // The mouth of the barrel, where it stands now, in the world layer's points.
    engine::Point muzzle() const;

private:
    LCannon(GameWorld* layer);
    ~LCannon() override;

    void getCannonIntoGame();
    void moveCannonAway();
    // Three steps of the walk to x0, x1, x2 (y kept), then `then`.
    engine::FiniteTimeAction* walk(const char* pattern, int from, int to, float delay, float x0, float x1, float x2);

    engine::Sprite* shadow = nullptr;
    engine::Sprite* barrel = nullptr;
    GameWorld* layer = nullptr;
    engine::Sprite* smoke = nullptr;
    bool blinkStopped = false;
    bool viewCreated = false;
};
