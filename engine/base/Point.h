/*
 * Provides two-dimensional vector arithmetic on floats, with lengths and distances built from the
 * same operators. Equality is exact, so results of calculations are better compared with a
 * tolerance.
 */
#pragma once

#include <cmath>

namespace engine {

// A point or a vector in points (GL space: origin bottom-left, y up, unless said otherwise).
struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator-() const { return {-x, -y}; }
    Point& operator+=(const Point& o) { x += o.x; y += o.y; return *this; }
    Point& operator-=(const Point& o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Point& o) const { return x == o.x && y == o.y; }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Point& o) const { return (*this - o).length(); }
    // Compares each axis by itself, so the tolerance spans a square: with tolerance 1, (0,0) and
    // (1,1) match although they are about 1.41 apart.
    bool fuzzyEquals(const Point& o, float tolerance) const {
        return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
    }
};

}  // namespace engine
