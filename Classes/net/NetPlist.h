#pragma once

#include <string>

namespace engine {
class Dictionary;
}

// Reads a server answer (an XML or binary property list) into the engine's containers, every
// leaf as text: integers in decimal, reals with six decimals, booleans "0"/"1".
class NetPlist {
public:
    // The answer's top dictionary, autoreleased; null when the file is missing or not a
    // property-list dictionary.
    static engine::Dictionary* readDictionary(const std::string& path);
    // True when the answer reads and its "status" is "success".
    static bool isSuccess(const engine::Dictionary* answer);
};
