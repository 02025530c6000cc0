#pragma once

#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

// The backdrop: two mirrored halves of the circus picture, well above the window.
class ParallaxBG : public engine::Node {
public:
    static ParallaxBG* create();

private:
    ParallaxBG();
    ~ParallaxBG() override;

    engine::Sprite* first = nullptr;
    engine::Sprite* second = nullptr;
};
