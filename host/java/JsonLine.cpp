/*
 * Turns a method call into one line of JSON text. forCall writes the frame and hands the arguments
 * in order to value, which picks the JSON form by the held type and sends texts through quote.
 * Control characters are escaped there, so a line break inside an argument cannot split the line.
 */
#include "host/java/JsonLine.h"

#include <cmath>
#include <cstdio>

#include "host/jni/JavaStringCodec.h"

std::string JsonLine::quote(const std::string& text) {
    // Through UTF-16 and back: valid text is unchanged, broken bytes become U+FFFD.
    std::string clean = jni::JavaStringCodec::encodeUtf8(jni::JavaStringCodec::decodeUtf8(text));
    std::string out = "\"";
    for (unsigned char c : clean) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    out += escape;
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out += "\"";
    return out;
}

std::string JsonLine::value(const jni::JavaValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // The bool branch has to stay ahead of the last one, where std::to_string would write
            // 1 instead of true.
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return quote(v);
            } else if constexpr (std::is_floating_point_v<T>) {
                // JSON has no form for NaN or infinity.
                if (!std::isfinite(v)) return "null";
                char buffer[32];
                // Nine significant digits are enough to read a float back exactly: 0.1f is written
                // as 0.100000001.
                std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
                return buffer;
            } else {
                return std::to_string(v);
            }
        },
        value);
}

std::string JsonLine::forCall(const std::string& method, const jni::JavaArgs& args) {
    std::string line = "{\"method\": " + quote(method) + ", \"args\": [";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) line += ", ";
        line += value(args[i]);
    }
    line += "]}";
    return line;
}
