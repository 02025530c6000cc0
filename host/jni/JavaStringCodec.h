#pragma once

#include <string>

namespace jni {

// Conversions between the UTF-8 text the game holds and the UTF-16 that Java strings are made of.
// Decoding accepts standard UTF-8 and the modified form Java emits (surrogates as 3-byte
// sequences, NUL as C0 80); bytes that are not UTF-8 become U+FFFD instead of poisoning the call.
// Encoding always gives standard UTF-8, so text survives a round trip unchanged.
class JavaStringCodec {
public:
    static std::u16string decodeUtf8(const std::string& utf8);
    static std::string encodeUtf8(const std::u16string& utf16);
};

}  // namespace jni
