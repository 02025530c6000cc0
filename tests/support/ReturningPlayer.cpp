/*
 * Writes the session files of a player with an earlier game into a cache folder. writeSave()
 * creates the session folder, writes the general file and calls writeRome() for the city, both
 * stamped from one clock value.
 */
#include "support/ReturningPlayer.h"

#include <filesystem>
#include <fstream>

namespace {

bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing first flushes the text, so a failed flush also shows in the result.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

std::string ReturningPlayer::stamp(int64_t clockMillis) {
    // Keeps the low 32 bits as a signed number: 2147483648 becomes "-2147483648".
    return std::to_string(static_cast<int32_t>(static_cast<uint32_t>(clockMillis)));
}

// The records go unchecked between the array's brackets, so several need commas between them. The
// folder must already exist.
bool ReturningPlayer::writeRome(const std::string& cacheFolder, int64_t clockMillis, const std::string& objectRecords) {
    return writeFile(std::filesystem::path(cacheFolder) / "OwnerSession" / "romeSession.json",
                     R"({"gameObjects":[)" + objectRecords +
                         R"(],"expansionData":{"currentExpansion":"14","expansionBitValue":"0"},"otherData":{"timeStamp":")" +
                         stamp(clockMillis) + R"("}})");
}

bool ReturningPlayer::writeSave(const std::string& cacheFolder, int64_t clockMillis) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(cacheFolder) / "OwnerSession";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return false;
    const bool written =
        writeFile(folder / "SessionInfo.json",
                  std::string(R"({"gameScores":{"points":"0","ticketStubs":"700","gems":"8","level_id":"1",)") +
                      R"("currentCity":"1","currentVersion":"2.0.0"},"rewardsData":{"rewarded_day":"1",)" +
                      R"("reward_timestamp":")" + stamp(clockMillis) + R"("},"completedQuests":[]})") &&
        writeRome(cacheFolder, clockMillis, "");
    // As a completed tutorial leaves it: no progress file for the city.
    fs::remove(folder / "TutorialQuest_Rome.json", ec);
    // Removing an absent file leaves `ec` clear; only a failed removal counts.
    return written && !ec;
}
