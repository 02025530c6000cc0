#pragma once

#include "engine/nodes/Sprite.h"

// A character walking the map; anchored at the middle of its bottom edge.
class Avatar : public engine::Sprite {
public:
    static Avatar* create(int frameWidth, int frameHeight);
    Avatar();

    int getFrameWidth() const { return frameWidth; }
    int getFrameHeight() const { return frameHeight; }
    bool isGreeting() const { return greeting; }
    void greet();

    int greetings = 0;

protected:
    int frameWidth = 0;
    int frameHeight = 0;
    bool greeting = false;
};
