#pragma once

#include "engine/nodes/Layer.h"

class GameWorld;

// The tutorial card over the act. It takes the next touch anywhere, ahead of every menu under it
// (the level selection is still open below), and hands it to the world.
class TutorialCard : public engine::Layer {
public:
    static TutorialCard* create(GameWorld* world, int card);

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    explicit TutorialCard(GameWorld* world) : world(world) {}
    void build(int card);

    GameWorld* world = nullptr;  // not owned
};
