#pragma once

#include "engine/base/Ref.h"

class GameWorld;

namespace engine {
class Action;
class Sprite;
}  // namespace engine

// Two spotlight cones hung from their top, swinging for ever during the show.
class Spot_Light : public engine::Ref {
public:
    static Spot_Light* create(GameWorld* layer);

    void startTheAnimation();
    void stopTheAnimation();
    // A turn by `degrees` in 4 s and back in 4 s, for ever.
    engine::Action* getAnimation(int degrees);

    engine::Sprite* getYellow() const { return yellow; }
    engine::Sprite* getBlue() const { return blue; }

private:
    explicit Spot_Light(GameWorld* layer);
    ~Spot_Light() override;

    engine::Sprite* yellow = nullptr;
    engine::Sprite* blue = nullptr;
};
