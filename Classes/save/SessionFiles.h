#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Dictionary;
}

// Where the saved game lives and how its text values read back. Every value in a session file is
// text: counters by their leading digits, clocks by a real parse cut to the 32-bit game clock.
class SessionFiles {
  public:
    static constexpr const char* kFolder = "OwnerSession";
    static constexpr const char* kSessionInfo = "SessionInfo.json";
    static constexpr const char* kVersion = "2.0.0";

    // The city file's name, or "" for a number outside 1..5.
    static std::string cityFileName(int city);
    // The cache folder + "OwnerSession/".
    static std::string folderPath();
    static std::string sessionInfoPath();
    // "" for a city without a file name.
    static std::string cityFilePath(int city);
    static bool exists(const std::string& path);

    // Leading decimal digits (0 when absent or not text).
    static int integer(const engine::Dictionary* entry, const std::string& key, int fallback = 0);
    // A real parse cut to 32 bits the way the clock wraps; 0 when absent or not a number.
    static int32_t clock(const engine::Dictionary* entry, const std::string& key);
    static int32_t clockFromText(const std::string& text);

    // A save's files, written as one: each tree to a hidden pending file (whole and flushed), then
    // a commit note naming them, then the renames, a folder flush and the note's removal. A stop
    // at any moment leaves the old files or, once the note is written, the new ones after
    // `finishInterruptedSave`. Each file carries the save's wall time (engine clock) as its
    // modification time: the cloud sync and the time away read it.
    static bool writeTogether(const std::vector<std::pair<std::string, const engine::Dictionary*>>& files);
    // Run before the saved game is read: completes a save whose note was written, or drops the
    // pending files of one that stopped before it.
    static void finishInterruptedSave();
    // Wall-clock milliseconds since the file was last saved (engine clock against the file's
    // modification time); -1 when unknown.
    static long long millisSinceSaved(const std::string& path);
    // The file's modification time in milliseconds since the epoch; -1 when it is missing.
    static long long savedAtMillis(const std::string& path);

    // Moves an unreadable file out of "OwnerSession" (no save or sync touches it there), named
    // with the game clock; the new path, or "" when it could not be moved.
    static std::string moveAside(const std::string& path, int32_t clockNow);
};
