#pragma once

#include <cstdint>
#include <string>

// A player who has been here before: a saved Rome with no objects on the map, today's day-1 reward
// taken and the first-city tutorial finished. A finished tutorial is what the game leaves behind
// when it completes one: a saved game beside no "TutorialQuest_<city>.json" progress file, so the
// loader leaves the tutorial flag clear. Tests of the plain circus start from this.
class ReturningPlayer {
public:
    // Writes the saved game into the cache folder ("OwnerSession/" under it) for a program whose
    // clock reads clockMillis; false when a file cannot be written.
    static bool writeSave(const std::string& cacheFolder, int64_t clockMillis);
    // Replaces the saved Rome with one holding these object records (JSON objects joined by
    // commas), stamped with the clock; the expansion as a first Rome has it.
    static bool writeRome(const std::string& cacheFolder, int64_t clockMillis, const std::string& objectRecords);
    // The game's clock stamp for clockMillis: the low 32 bits, read as signed.
    static std::string stamp(int64_t clockMillis);
};
