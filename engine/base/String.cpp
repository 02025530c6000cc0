/*
 * Creates counted strings, plain or printf-formatted, and converts their text to numbers and
 * booleans on each call. The C conversion functions skip leading spaces and stop at the first
 * character that does not fit, so "12px" reads as 12.
 */
#include "engine/base/String.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {

String* String::create(const std::string& text) {
    auto* s = new String(text);
    s->autorelease();
    return s;
}

String* String::createRetained(const std::string& text) { return new String(text); }

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf only measures and uses up its list, so it gets a copy.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        // One more than the length, for the terminating zero that vsnprintf writes.
        std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(n));
    }
    va_end(args);
    return create(text);
}

int String::intValue() const {
    long long v = std::strtoll(text_.c_str(), nullptr, 10);
    // Out-of-range text saturates rather than wrapping into nonsense.
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}

unsigned int String::uintValue() const {
    // Keeps the low 32 bits of the parsed value, so "-1" gives 4294967295.
    return static_cast<unsigned int>(std::strtoull(text_.c_str(), nullptr, 10));
}

std::int64_t String::int64Value() const { return std::strtoll(text_.c_str(), nullptr, 10); }

float String::floatValue() const { return std::strtof(text_.c_str(), nullptr); }

double String::doubleValue() const { return std::strtod(text_.c_str(), nullptr); }

// The comparison is exact, so "False" and "00" count as true.
bool String::boolValue() const { return !(text_.empty() || text_ == "0" || text_ == "false"); }

}  // namespace engine
