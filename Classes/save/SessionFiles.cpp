#include "save/SessionFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "shell/DeviceHandler.h"

std::string SessionFiles::cityFileName(int city) {
    switch (city) {
        case 1:
            return "romeSession.json";
        case 2:
            return "parisSession.json";
        case 3:
            return "moscowSession.json";
        case 4:
            return "londonSession.json";
        case 5:
            return "neyworkSession.json";
        default:
            return "";
    }
}

std::string SessionFiles::folderPath() {
    return DeviceHandler::getInstance()->getCachePath() + kFolder + "/";
}

std::string SessionFiles::sessionInfoPath() { return folderPath() + kSessionInfo; }

std::string SessionFiles::cityFilePath(int city) {
    const std::string name = cityFileName(city);
    return name.empty() ? "" : folderPath() + name;
}

bool SessionFiles::exists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int SessionFiles::integer(const engine::Dictionary* entry, const std::string& key, int fallback) {
    if (!entry) return fallback;
    const engine::String* value = entry->valueForKey(key);
    return value ? value->intValue() : fallback;
}

int32_t SessionFiles::clockFromText(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value)) return 0;
    // Toward zero, then the low 32 bits, as the clock itself wraps.
    const double cut = std::trunc(value);
    if (cut >= 9.2e18 || cut <= -9.2e18) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(cut))));
}

int32_t SessionFiles::clock(const engine::Dictionary* entry, const std::string& key) {
    if (!entry) return 0;
    const engine::String* value = entry->valueForKey(key);
    return value ? clockFromText(value->getString()) : 0;
}

std::string SessionFiles::moveAside(const std::string& path, int32_t clockNow) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string aside = DeviceHandler::getInstance()->getCachePath() + "UnreadableSession/";
    ::mkdir(aside.c_str(), 0755);
    const std::string target = aside + std::to_string(clockNow) + "-" + name;
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        engine::log("session: could not move unreadable %s aside (errno %d)", path.c_str(), errno);
        return "";
    }
    engine::log("session: unreadable %s moved to %s", path.c_str(), target.c_str());
    return target;
}
