#pragma once

#include <cstdint>

// An integer point of a layout file.
class PointVal {
  public:
    PointVal(int32_t x, int32_t y) : x(x), y(y) {}
    int32_t getX() const { return x; }
    int32_t getY() const { return y; }
    bool operator==(const PointVal&) const = default;

    int32_t x;
    int32_t y;
};
