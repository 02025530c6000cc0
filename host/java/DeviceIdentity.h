#pragma once

#include <string>

// The player's device identity in the cache folder's "DeviceId.txt": written once with a fresh
// identity, then read back on every start, so a player stays the same player.
class DeviceIdentity {
public:
    static constexpr const char* kFileName = "DeviceId.txt";

    // The identity in the file, writing a new one first when the file is missing or unusable;
    // empty only when the file cannot be written.
    static std::string ensure(const std::string& cacheFolder);
    // The identity in the file, or empty.
    static std::string read(const std::string& cacheFolder);
    // "lin" and 16 random hexadecimal digits.
    static std::string generate();
    // [A-Za-z0-9_-], 1 to 64 characters: safe in a file name and a URL.
    static bool isValid(const std::string& identity);
};
