#pragma once

#include <string>
#include <vector>

#include "engine/base/Point.h"
#include "engine/nodes/Layer.h"

namespace engine {
class Array;
}

// The credit lines: they rise by themselves every 0.1 s, start over past 18.7 window heights, stop
// while a finger holds them and follow its vertical drag.
class CreditsLayer : public engine::Layer {
public:
    struct Line {
        const char* text;
        int kind;  // 0 names and spacers, 1 title, 2 section heading, 3 role heading, 4 closing line
    };
    static constexpr float kTickSeconds = 0.1f;
    static constexpr float kRisePerTick = 0.016f;  // of the window height
    static constexpr float kLoopHeight = 18.7f;    // window heights
    static constexpr float kRowStep = 0.094f;      // window heights

    static CreditsLayer* create();
    ~CreditsLayer() override;

    bool init() override;
    void tick(float dt);
    void ccTouchesBegan(const engine::TouchSet& touches, engine::Event* event) override;
    void ccTouchesMoved(const engine::TouchSet& touches, engine::Event* event) override;
    void ccTouchesEnded(const engine::TouchSet& touches, engine::Event* event) override;

    static const std::vector<Line>& lines();
    // The labels of the last build.
    static engine::Array* getLabels();

private:
    void moveTo(float y);

    engine::Point currentPos;
};
