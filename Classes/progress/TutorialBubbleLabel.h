#pragma once

#include <string>

#include "engine/text/Label.h"

// The tutorial bubble's text: set at its full size and, where a long step would not fit its box at
// that size, stepped down a point at a time (never below the least size) so every line stays inside.
class TutorialBubbleLabel : public engine::Label {
public:
    static TutorialBubbleLabel* create(const std::string& fontName, float fontSize, float leastSize,
                                       const engine::Size& box);
    void setString(const std::string& text) override;
    // For a bubble drawn at another scale: the sizes the next text starts from and stops at.
    void setSizes(float fontSize, float leastSize);

private:
    float fullSize_ = 12;
    float leastSize_ = 12;
};
