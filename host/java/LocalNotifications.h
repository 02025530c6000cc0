#pragma once

#include <string>

// The local notifications a phone would schedule when the player leaves through the exit dialog:
// the game has just written "tmbNotifications.json" into the cache folder, one record per
// construction or cooking that finishes while the game is closed. The desktop has no notification
// centre, so each one is logged as `notification: in N s, construction|product: LABEL`.
class LocalNotifications {
public:
    static constexpr const char* kFileName = "tmbNotifications.json";

    // How many notifications were logged; a missing or unreadable file logs none.
    static int schedule(const std::string& cacheFolder);
};
