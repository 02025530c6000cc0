#pragma once

#include <functional>

#include "MiniGames/CannonGame/Classes/GameCharacter.h"
#include "engine/base/Point.h"

class b2Body;
class b2World;
class GameWorld;

namespace engine {
class Array;
class CallFunc;
}  // namespace engine

// The hippo on the tightrope: walks left and right, looks around, wobbles when hit.
class Brunda : public GameCharacter {
public:
    static Brunda* create(GameWorld* layer, const engine::Point& position);

    void createBodyToBrunda(b2World* world, GameWorld* layer);
    // Looks around once at the centre spot, then walks on.
    void startScreenCentreAnimation();
    void hitByPilko();
    // Destroys the body, stops her and takes the rope down.
    void removeAllActions(b2World* world);
    // Lays the rope again under her, after the editor moved her.
    void reArrangeRopePositions();
    // Walks on the way she faced, after the editor stopped her.
    void walkOn();

    b2Body* getBody() const { return body; }
    bool isBusy() const { return busy; }
    bool isMovingLeft() const { return movingLeft; }
    engine::Array* getRope() const { return rope; }

private:
    Brunda(GameWorld* layer, const engine::Point& position);
    ~Brunda() override;

    void leftMovement();
    void rightMovement();
    void animationFinishedLeft();
    void animationFinishedRight();
    void waitAndSeeAnimation();
    // The walk she is doing: left while action 200 runs, right while 300 runs, else by direction.
    void setNextMoveToCurrentWalk();
    void setNextMove(std::function<void()> move);

    b2Body* body = nullptr;
    bool movingLeft = true;
    engine::Array* rope = nullptr;
    GameWorld* layer = nullptr;
    int lookCount = 0;
    engine::CallFunc* nextMove = nullptr;
    bool busy = false;
};
