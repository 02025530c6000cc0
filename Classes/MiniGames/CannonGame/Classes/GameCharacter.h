#pragma once

#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

// A reference-counted holder of one playfield object: never added to the scene itself, only its
// main sprite is (which carries the object's tag and is the user data of its body).
class GameCharacter : public engine::Node {
public:
    GameCharacter();
    ~GameCharacter() override;

    void onExit() override;

    engine::Sprite* getSprite() const { return sprite; }
    int getType() const { return type; }

protected:
    // Keeps a reference to the sprite.
    void setSprite(engine::Sprite* value);

    int type = 0;
    engine::Sprite* sprite = nullptr;
};
