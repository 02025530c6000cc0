/*
 * Reads points, sizes and rectangles by collecting the numbers in a text in order and ignoring the
 * characters around them. Braces are not checked, so "3 4" and "{3,4}" give the same point.
 */
#include "engine/base/GeometryStrings.h"

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// The numbers of the text in order, whatever braces and commas sit between them.
std::vector<float> numbers(const std::string& text, size_t want) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p && out.size() < want) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot parses as nothing; without this step the loop would never move
            // on.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    // Pads what is missing, so "{5}" read as a point gives 5, 0 and callers can index freely.
    out.resize(want, 0.0f);
    return out;
}

}  // namespace

Point pointFromString(const std::string& text) {
    auto n = numbers(text, 2);
    return Point(n[0], n[1]);
}

Size sizeFromString(const std::string& text) {
    auto n = numbers(text, 2);
    return Size(n[0], n[1]);
}

Rect rectFromString(const std::string& text) {
    auto n = numbers(text, 4);
    return Rect(n[0], n[1], n[2], n[3]);
}

}  // namespace engine
