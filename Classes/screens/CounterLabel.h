#pragma once

#include <string>

#include "engine/text/Label.h"

// A counter of the top bar in a fixed box: an amount too wide for the box at the bar's size is
// set smaller, down to 3/5 of it, so it stays on one line inside the box.
class CounterLabel : public engine::Label {
public:
    static CounterLabel* create(float fontSize, const engine::Size& box, const std::string& font = "Fonts/FOO.ttf");
    void setString(const std::string& text) override;

private:
    float fullSize_ = 12;
};
