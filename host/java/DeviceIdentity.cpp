/*
 * Keeps one identity word in a file of the cache folder. ensure() first tries read(), which takes
 * the first word of the file and passes it through isValid(). Only when that yields nothing is a
 * new identity generated and stored.
 */
#include "host/java/DeviceIdentity.h"

#include <algorithm>
#include <random>
#include <sstream>

#include "host/java/FileTools.h"
#include "engine/base/Log.h"

std::string DeviceIdentity::read(const std::string& cacheFolder) {
    std::string text;
    if (!FileTools::readWhole(FileTools::withTrailingSlash(cacheFolder) + kFileName, text)) return {};
    std::istringstream in(text);
    std::string word;
    in >> word;
    return isValid(word) ? word : std::string();
}

std::string DeviceIdentity::ensure(const std::string& cacheFolder) {
    std::string identity = read(cacheFolder);
    if (!identity.empty()) return identity;
    const std::string path = FileTools::withTrailingSlash(cacheFolder) + kFileName;
    std::string stored;
    // read() answers empty for a missing, blank or malformed file alike; this second look only
    // tells the log which it was.
    const bool refused = FileTools::readWhole(path, stored) && stored.find_first_not_of(" \t\r\n") != std::string::npos;
    identity = generate();
    // An identity that was not stored is not handed out, since the next start would make a
    // different one.
    if (!FileTools::writeWhole(path, identity + "\n")) {
        engine::log("device: cannot write %s", path.c_str());
        return {};
    }
    // One line either way; the refused text itself stays out of the log.
    engine::log("device: %s, new identity %s", refused ? "stored identity refused" : "no stored identity",
                identity.c_str());
    return identity;
}

std::string DeviceIdentity::generate() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string identity = "lin";
    // Each digit carries 4 random bits, 64 in all; with the prefix that makes 19 characters, which
    // isValid() accepts.
    for (int i = 0; i < 16; ++i) identity.push_back("0123456789abcdef"[digit(device)]);
    return identity;
}

bool DeviceIdentity::isValid(const std::string& identity) {
    if (identity.empty() || identity.size() > 64) return false;
    return std::all_of(identity.begin(), identity.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}
