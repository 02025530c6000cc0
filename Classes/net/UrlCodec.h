#pragma once

#include <string>

// Percent-encoding of URL query values. Letters, digits and "-._~" go on the wire unchanged,
// so plain identities and codes read the same in a request log.
class UrlCodec {
public:
    static std::string encode(const std::string& value);
    // "%XX" becomes its byte; a "%" without two hex digits stays as it is. "+" is left alone.
    static std::string decode(const std::string& text);
};
