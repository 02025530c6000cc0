/*
 * Holds colour values of 8 bits a channel that can be built and compared in constant expressions.
 * A default Color3B is white, while a default Color4B is zero in all four channels, which is
 * transparent black.
 */
#pragma once

#include <cstdint>

namespace engine {

// An opaque colour, 8 bits a channel.
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t cr, uint8_t cg, uint8_t cb) : r(cr), g(cg), b(cb) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    static constexpr Color3B magenta() { return {255, 0, 255}; }
};

// A colour with alpha, 8 bits a channel.
struct Color4B {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t cr, uint8_t cg, uint8_t cb, uint8_t ca) : r(cr), g(cg), b(cb), a(ca) {}
    // Alpha has to be given, since Color3B carries none: magenta() with 128 becomes 255, 0, 255,
    // 128.
    constexpr Color4B(const Color3B& c, uint8_t ca) : r(c.r), g(c.g), b(c.b), a(ca) {}
    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
};

}  // namespace engine
