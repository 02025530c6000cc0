#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/DevServerProcess.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> stateLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("state ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

// A fresh folder for one run: the server's data, the cache, the cloud and the logs.
std::filesystem::path freshFolder(const std::string& name) {
    std::string pattern = ::testing::TempDir() + "tembolaria-" + name + "-XXXXXX";
    return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

// Runs the program headless with `args` against `server`, with the cache and cloud folders under
// `root` and its whole output in root/game.log; the exit status.
int runHeadless(const std::filesystem::path& root, const DevServerProcess& server, const std::string& args) {
    const std::string command = "'" TEMBOLARIA_BINARY_DIR "/tembolaria' --headless " + args + " --cache '" +
                                (root / "cache").string() + "' --cloud '" + (root / "cloud").string() +
                                "' --server " + server.url() + " > '" + (root / "game.log").string() + "' 2>&1";
    return std::system(command.c_str());
}

}  // namespace

// A fresh machine: the game registers with the local server, downloads the catalogue and reaches
// the circus map within 300 headless frames.
TEST(HeadlessRun, FreshStartReachesTheCircusAgainstTheLocalServer) {
    const std::filesystem::path root = freshFolder("headless");
    ASSERT_FALSE(root.empty());

    DevServerProcess server;
    ASSERT_TRUE(server.start({"--content", TEMBOLARIA_BINARY_DIR "/package", "--data", (root / "server").string(),
                              "--log", (root / "requests.log").string()}));

    const int status = runHeadless(root, server, "--frames 300");
    server.stop();
    EXPECT_EQ(status, 0);

    const std::string log = readFile(root / "game.log");
    const std::vector<std::string> states = stateLines(log);
    // A first run lays out Rome and its day-1 reward shows (no tutorial runs yet).
    EXPECT_EQ(states, (std::vector<std::string>{"state -1 -> 0", "state 0 -> 1", "state 1 -> 2", "state 2 -> 5"})) << log;

    const std::string requests = readFile(root / "requests.log");
    EXPECT_NE(requests.find("/users/login.plist"), std::string::npos) << requests;
    EXPECT_NE(requests.find("/game-info/download.json"), std::string::npos) << requests;
    std::filesystem::remove_all(root);
}

// Counted frames run faster than the image packs' pass fetches in the background: the frame after
// the pass starts waits for it, so a run shows the shop's and the stalls' pictures at the same
// frame every time (they came a varying number of frames later, or after the run's end).
TEST(HeadlessRun, CountedFramesWaitForTheImagePacksPassSoEveryRunShowsTheSamePictures) {
    const std::filesystem::path root = freshFolder("packs");
    ASSERT_FALSE(root.empty());
    // A pointer move every frame marks each frame in the log.
    {
        std::ofstream events(root / "frames.events");
        for (int frame = 1; frame <= 240; ++frame) events << frame << " move 10 10\n";
    }
    DevServerProcess server;
    ASSERT_TRUE(server.start({"--content", TEMBOLARIA_BINARY_DIR "/package", "--data", (root / "server").string()}));
    const int status =
        runHeadless(root, server, "--frames 240 --size 480x320 --events '" + (root / "frames.events").string() + "' --verbose");
    server.stop();
    EXPECT_EQ(status, 0);

    const std::string log = readFile(root / "game.log");
    const std::size_t started = log.find("image packs: a pass starts");
    ASSERT_NE(started, std::string::npos) << log;
    const std::size_t ended = log.find(" fetched, 0 failed, 0 left", started);
    ASSERT_NE(ended, std::string::npos) << log.substr(started);
    EXPECT_EQ(log.find("image packs: 0 fetched", started), std::string::npos) << log.substr(started);
    const std::size_t nextFrame = log.find("events: frame ", started);
    ASSERT_NE(nextFrame, std::string::npos) << log.substr(started);
    EXPECT_LT(ended, nextFrame) << "frames ran while the pass fetched: " << log.substr(started, nextFrame - started + 200);
    std::filesystem::remove_all(root);
}

// The README's first look: its events file closes the welcome of a new player's Rome, so the
// picture shows the map under the tutorial's first bubble. A dialog that moves must take the tap along.
TEST(HeadlessRun, TheReadmesFirstLookClosesTheWelcomeOverRome) {
    const std::filesystem::path root = freshFolder("firstlook");
    ASSERT_FALSE(root.empty());

    DevServerProcess server;
    ASSERT_TRUE(server.start({"--content", TEMBOLARIA_BINARY_DIR "/package", "--data", (root / "server").string()}));
    const int status =
        runHeadless(root, server, "--frames 400 --events '" TEMBOLARIA_SOURCE_DIR "/scripts/first-look.events' --verbose");
    server.stop();
    EXPECT_EQ(status, 0);

    const std::string log = readFile(root / "game.log");
    EXPECT_EQ(stateLines(log), (std::vector<std::string>{"state -1 -> 0", "state 0 -> 1", "state 1 -> 2",
                                                         "state 2 -> 5", "state 5 -> 2"}))
        << log;
    const std::size_t tap = log.find("events: frame 300");
    ASSERT_NE(tap, std::string::npos) << log;
    EXPECT_NE(log.find("state 5 -> 2", tap), std::string::npos) << log.substr(tap);
    std::filesystem::remove_all(root);
}
