#pragma once

#include <cstdint>

// An integer rectangle of a layout file: the top-left corner from the frame's top-left, y
// downward, and the size in pixels.
class RectVal {
  public:
    RectVal(int32_t x, int32_t y, int32_t width, int32_t height) : x(x), y(y), width(width), height(height) {}
    bool operator==(const RectVal&) const = default;

    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};
