#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/DevServerProcess.h"

namespace {

// The real program, headless against the local server: the city plate slides the top bar out,
// the camera then photographs the circus into the cache's "snap.png", an opaque picture of the
// window's size, and asks for the snapshot dialog.
TEST(SnapshotRunner, CameraAfterTheBarSlidesPhotographsTheWindow) {
    std::string pattern = ::testing::TempDir() + "tembolaria-snaprun-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path root = pattern;
    DevServerProcess server;
    ASSERT_TRUE(server.start({"--content", TEMBOLARIA_BINARY_DIR "/package", "--data", (root / "server").string()}));
    std::ofstream(root / "events.txt") << "300 tap 835 85\n420 tap 40 88\n";
    // A saved Rome with today's reward taken, so no greeting stands between the script and the map.
    const long long clock = 1767000000000LL;
    const std::string stamp = std::to_string(static_cast<int32_t>(static_cast<uint32_t>(clock)));
    std::filesystem::create_directories(root / "cache" / "OwnerSession");
    std::ofstream(root / "cache" / "OwnerSession" / "SessionInfo.json")
        << R"({"gameScores":{"points":"0","ticketStubs":"700","gems":"8","level_id":"1","currentCity":"1",)"
        << R"("currentVersion":"2.0.0"},"rewardsData":{"rewarded_day":"1","reward_timestamp":")" << stamp
        << R"("},"completedQuests":[]})";
    std::ofstream(root / "cache" / "OwnerSession" / "romeSession.json")
        << R"({"gameObjects":[],"expansionData":{"currentExpansion":"14","expansionBitValue":"0"},)"
        << R"("otherData":{"timeStamp":")" << stamp << R"("}})";
    const std::string command = std::string("'") + TEMBOLARIA_BINARY_DIR + "/tembolaria' --headless --frames 440 --clock " + std::to_string(clock) +
                                " --size 960x640 --cache '" + (root / "cache").string() + "' --cloud '" +
                                (root / "cloud").string() + "' --server " + server.url() + " --events '" +
                                (root / "events.txt").string() + "' --screenshot '" + (root / "last.png").string() +
                                "' > '" + (root / "game.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    server.stop();
    ASSERT_EQ(status, 0);

    SDL_Surface* picture = IMG_Load((root / "cache" / "snap.png").string().c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 960);
    EXPECT_EQ(picture->h, 640);
    EXPECT_EQ(picture->format->Amask, 0u);
    SDL_FreeSurface(picture);
    std::ifstream log(root / "game.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("state 2 -> 5"), std::string::npos);
    EXPECT_NE(text.find("AlertViewController: dialog 29"), std::string::npos);
    std::filesystem::remove_all(root);
}

}  // namespace
