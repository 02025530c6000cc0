#pragma once

#include "MiniGames/CannonGame/Classes/GameCharacter.h"
#include "engine/base/Point.h"

class b2Body;
class b2World;
class GameWorld;

// What the performer is asked to play.
enum AnimationType { kJumpAnimation = 0, kLandingAnimation = 1, kLaunchPadHitAnimation = 2, kFallAnimation = 3 };

// The performer: the act's only dynamic body, fired from the cannon, bouncing and falling.
class Pilko : public GameCharacter {
public:
    static Pilko* create(b2World* world, GameWorld* layer, const engine::Point& point);

    // The body at the launch, at the sprite's place.
    b2Body* createBodyToPilko(b2World* world, GameWorld* layer);
    void animatePilko(int type, int variant);
    void jumpAnimation(int variant);
    void landingAnimation(int unused);
    void lanchPadHitAnimation() {}
    void fallAnimation();
    void sideHitAnimation();
    void fallOnOtherSide(const engine::Point& target);
    void createShadow(GameWorld* layer);
    void createTwinkleEffect() {}
    void removeTwinckleEffect() {}
    void onExit() override {}

    b2Body* getBody() const { return body; }
    void forgetBody() { body = nullptr; }
    engine::Sprite* getShadow() const { return shadow; }
    bool isBusy() const { return busy; }

private:
    Pilko(GameWorld* layer, const engine::Point& point);
    ~Pilko() override;

    void setPilkoPosition();
    void setPilkoPosition2();
    void goToScoreScreen();
    void twinckleEffectAnimation();

    b2Body* body = nullptr;
    GameWorld* layer = nullptr;
    engine::Sprite* shadow = nullptr;
    bool busy = false;
};
