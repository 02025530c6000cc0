#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

namespace engine {
class SpriteFrame;
}

// A score balloon (15, 25 or 50 points) or a rocket balloon (0). Balloons have no bodies: the
// world tests the performer's position against their boxes.
class CannonBaloonSprite : public engine::Sprite {
public:
    // Null, with a log line, when the frame is missing.
    static CannonBaloonSprite* spriteWithSpriteFrameName(const std::string& name);
    static CannonBaloonSprite* spriteWithSpriteFrame(engine::SpriteFrame* frame);
    static CannonBaloonSprite* spriteWithFile(const std::string& file);

    void setBaloonValue(int value);
    // Popped: hidden until the level's "BaloonTime" has passed.
    void hideBaloon();
    void unhideBaloon(float dt);
    // Cancels a pending reappearance.
    void cancelReappearance();

    int getPoints() const { return points; }

protected:
    CannonBaloonSprite() = default;
    ~CannonBaloonSprite() override;

private:
    int points = 0;
};
