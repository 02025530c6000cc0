#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/DevServerProcess.h"
#include "support/ReturningPlayer.h"

// The real program run headless against the local server from a saved game in Rome, with today's
// reward taken so that no greeting stands between a script of taps and the map.
class SavedGameRun {
public:
    static constexpr long long kClock = 1767000000000LL;

    SavedGameRun() {
        std::string pattern = ::testing::TempDir() + "tembolaria-savedrun-XXXXXX";
        if (::mkdtemp(pattern.data())) root = pattern;
    }
    ~SavedGameRun() {
        server.stop();
        if (!root.empty()) std::filesystem::remove_all(root);
    }

    bool startServer() {
        return server.start({"--content", TEMBOLARIA_BINARY_DIR "/package", "--data", (root / "server").string()});
    }
    // Level, bolts; Rome's circus is empty.
    void saveGame(int level, int bolts) {
        const std::string stamp = ReturningPlayer::stamp(kClock);
        std::filesystem::create_directories(root / "cache" / "OwnerSession");
        std::ofstream(root / "cache" / "OwnerSession" / "SessionInfo.json")
            << R"({"gameScores":{"points":"0","ticketStubs":"700","gems":"8","level_id":")" << level
            << R"(","currentCity":"1","bolts":")" << bolts << R"(","currentVersion":"2.0.0"},)"
            << R"("rewardsData":{"rewarded_day":"1","reward_timestamp":")" << stamp
            << R"("},"completedQuests":[],"lastPurchasedShipItemIndex":"0"})";
        ReturningPlayer::writeRome((root / "cache").string(), kClock, "");
    }
    // Runs `frames` frames in a window of `size` with the events ("FRAME tap X Y" lines); answers
    // the exit status and keeps the run's whole log, debug lines included, in `log`.
    int run(int frames, const std::string& events, const std::string& name, const std::string& size = "960x640") {
        std::ofstream(root / (name + ".events")) << events;
        const std::string command =
            std::string("'") + TEMBOLARIA_BINARY_DIR + "/tembolaria' --headless --frames " + std::to_string(frames) +
            " --clock " + std::to_string(kClock) + " --size " + size + " --cache '" + (root / "cache").string() +
            "' --cloud '" + (root / "cloud").string() + "' --server " + server.url() + " --events '" +
            (root / (name + ".events")).string() + "' --screenshot '" + shot(name) + "' > '" +
            (root / (name + ".log")).string() + "' 2>&1";
        const int status = std::system(command.c_str());
        // The cache folder's log holds the debug lines too; the output alone when the run never
        // opened it.
        std::ifstream full(root / "cache" / "tembolaria.log");
        std::ifstream in(full ? root / "cache" / "tembolaria.log" : root / (name + ".log"));
        log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return status;
    }
    std::string shot(const std::string& name) const { return (root / (name + ".png")).string(); }
    bool logged(const std::string& text) const { return log.find(text) != std::string::npos; }
    // Where `first` is logged before `second`.
    bool loggedInOrder(const std::string& first, const std::string& second) const {
        const std::size_t a = log.find(first);
        return a != std::string::npos && log.find(second, a) != std::string::npos;
    }

    std::filesystem::path root;
    DevServerProcess server;
    std::string log;
};
