#pragma once

#include <string>

#include "host/jni/JavaTypes.h"

// One line of the analytics log: {"method": "name", "args": [ ... ]}.
class JsonLine {
public:
    static std::string forCall(const std::string& method, const jni::JavaArgs& args);
    // A JSON string literal; text that is not UTF-8 has its stray bytes replaced by U+FFFD.
    static std::string quote(const std::string& text);
    static std::string value(const jni::JavaValue& value);
};
