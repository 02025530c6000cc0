#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/DevServerProcess.h"
#include "support/ProgramRunTest.h"
#include "support/ReturningPlayer.h"
#include "support/Screenshot.h"

namespace {

namespace fs = std::filesystem;

constexpr long long kClock = 1767000000000LL;

// The real program through a whole cannon show, from a cache holding only a returning player's Rome
// with its big top, against the local game server: the events files tap the tent, take the offer, choose the performance and level 1, dismiss the
// tutorial card, play the 90 s show, end it from the score card and go back to the circus.
class CannonShowRunTest : public ProgramRunTest {
protected:
    // Starts a run in a folder of its own (its cache, cloud, pictures and run.log go there); the
    // settings, if any, are the user-defaults file's lines after its header.
    pid_t startRun(const std::string& name, const std::string& size, const std::string& events, int frames,
                   const std::string& server, const std::string& settings = "") {
        const std::string folder = root + name + "/";
        fs::create_directories(folder);
        if (!writeBigTopSave(folder + "cache")) return -1;
        if (!settings.empty()) {
            std::ofstream(folder + "cache/UserDefault.txt") << "tembolaria-user-defaults 1\n" << settings;
        }
        std::vector<std::string> args{program(),
                                      "--headless",
                                      "--size",
                                      size,
                                      "--frames",
                                      std::to_string(frames),
                                      "--clock",
                                      std::to_string(kClock),
                                      "--cache",
                                      folder + "cache",
                                      "--cloud",
                                      folder + "cloud",
                                      "--package",
                                      std::string(TEMBOLARIA_BINARY_DIR) + "/package",
                                      "--server",
                                      server,
                                      "--events",
                                      std::string(TEMBOLARIA_TEST_DATA) + "/desktop/" + events,
                                      "--screenshot",
                                      folder + "last.png"};
        return start(std::move(args), folder, folder + "run.log");
    }

    // A returning player (the reward taken, the tutorial done) whose Rome holds the big top alone.
    static bool writeBigTopSave(const std::string& cache) {
        return ReturningPlayer::writeSave(cache, kClock) &&
               ReturningPlayer::writeRome(cache, kClock,
                                          R"({"objId":"o225","objRowId":"7","objColId":"7","objCatCode":"1",)"
                                          R"("linkid":"","objState":"2","isRotated":"0"})");
    }

    struct Payment {
        int earned = -1;
        int before = -1;
        int after = -1;
    };
    static Payment payment(const std::string& log) {
        std::smatch m;
        static const std::regex line(R"(cannon act: (\d+) tickets earned, tickets (\d+) -> (\d+))");
        Payment p;
        if (std::regex_search(log, m, line)) p = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])};
        return p;
    }
};

TEST_F(CannonShowRunTest, AWholeShowFromTheTentPaysItsTicketsIntoTheCircusTheSameEveryRun) {
    DevServerProcess server;
    ASSERT_TRUE(server.start({"--content", std::string(TEMBOLARIA_BINARY_DIR) + "/package", "--data", root + "server"}));
    // The three runs side by side: twice the same script at 960 x 640, once its own at 480 x 320.
    const pid_t first = startRun("first", "960x640", "cannon-show-960.events", 7501, server.url());
    const pid_t second = startRun("second", "960x640", "cannon-show-960.events", 7501, server.url());
    const pid_t small = startRun("small", "480x320", "cannon-show-480.events", 7801, server.url());
    ASSERT_EQ(waitFor(first), 0) << readFile(root + "first/run.log");
    ASSERT_EQ(waitFor(second), 0) << readFile(root + "second/run.log");
    ASSERT_EQ(waitFor(small), 0) << readFile(root + "small/run.log");

    const std::string log = readFile(root + "first/run.log");
    // Into the act through its splash, and out of it through the way back to the circus.
    expectInOrder(log, {"state 5 -> 10", "state 10 -> 4", "state 4 -> 2", "state 2 -> 9", "state 9 -> 2"});
    EXPECT_EQ(log.find("desktop: the run ended before frame"), std::string::npos) << "every event was played";

    // The card's tickets reach the circus's balance, which the map's HUD then shows.
    const Payment paid = payment(log);
    EXPECT_GT(paid.earned, 0) << log;
    EXPECT_EQ(paid.after, paid.before + paid.earned);
    const std::size_t card = log.find("cannon act:");
    EXPECT_LT(card, log.find("state 4 -> 2"));

    // The show's analytics: its start, the finished show with its score, and the end on leaving.
    const std::string analytics = readFile(root + "first/cache/analytics.log");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(analytics, m,
                                  std::regex(R"(\{"method": "apsalarMiniGameStartEvent", "args": \["CannonGame", 1\]\}\n)"
                                             R"(\{"method": "apsalarMiniGameLevelEvent", "args": \["CannonGame", (\d+), )"
                                             R"("Performance", 1\]\}\n)"
                                             R"(\{"method": "apsalarMiniGameEndEvent", "args": \["CannonGame", 1, 0\]\})")))
        << analytics;
    const std::string score = m[1];
    EXPECT_GT(std::stoi(score), 0);

    // The pictures of the way through, each a different screen.
    std::vector<std::string> shots{"mode.png", "countdown.png", "flight.png", "photo.png", "card.png", "circus.png"};
    for (std::size_t i = 0; i < shots.size(); ++i) {
        unsigned width = 0, height = 0;
        ASSERT_TRUE(pngSize(root + "first/" + shots[i], width, height)) << shots[i];
        EXPECT_EQ(width, 960u);
        EXPECT_EQ(height, 640u);
        if (i > 0) {
            EXPECT_NE(readFile(root + "first/" + shots[i]), readFile(root + "first/" + shots[i - 1])) << shots[i];
        }
    }

    // The same script gives the same show: its score, its payment and its last picture.
    const std::string again = readFile(root + "second/run.log");
    EXPECT_NE(readFile(root + "second/cache/analytics.log").find(", " + score + ", \"Performance\""), std::string::npos);
    EXPECT_EQ(payment(again).earned, paid.earned);
    EXPECT_EQ(readFile(root + "second/last.png"), readFile(root + "first/last.png"));

    // The small window's run ends on the circus map too, paid.
    const std::string smallLog = readFile(root + "small/run.log");
    expectInOrder(smallLog, {"state 5 -> 10", "state 10 -> 4", "cannon act:", "state 2 -> 9", "state 9 -> 2"});
    EXPECT_GT(payment(smallLog).earned, 0);
    unsigned width = 0, height = 0;
    ASSERT_TRUE(pngSize(root + "small/circus.png", width, height));
    EXPECT_EQ(width, 480u);
    EXPECT_EQ(height, 320u);
}

// Level 6 sets Brunda on her tightrope. The act loads only its own sheets for the rope's lengths;
// drawn from the HUD's sheet they came out as a row of blue buttons, or not at all.
TEST_F(CannonShowRunTest, BrundaWalksHerTightropeOnLevelSix) {
    DevServerProcess server;
    ASSERT_TRUE(server.start({"--content", std::string(TEMBOLARIA_BINARY_DIR) + "/package", "--data", root + "server"}));
    // Six levels of the performance open since the clock's minute.
    const std::string minute = std::to_string(kClock / 60000);
    const pid_t run = startRun("rope", "960x640", "cannon-rope-960.events", 1101, server.url(),
                               "Count_Number\t6\nunlockLevel\t" + minute + "\n");
    ASSERT_EQ(waitFor(run), 0) << readFile(root + "rope/run.log");
    const std::string log = readFile(root + "rope/cache/tembolaria.log");
    EXPECT_NE(log.find("MiniGame::GameWorld::createBrunda"), std::string::npos) << log;
    EXPECT_EQ(log.find("sprite frame roof.png missing"), std::string::npos);

    // Five lengths of hemp, its twists darker, in one unbroken row above the floor: longer than a
    // third of the window.
    const Screenshot shot(root + "rope/rope.png");
    ASSERT_TRUE(shot.loaded());
    int longest = 0;
    for (int y = 0; y < shot.height() * 3 / 4; ++y) {
        int length = 0;
        for (int x = 0; x < shot.width(); ++x) {
            const Screenshot::Rgb c = shot.at(x, y);
            const bool hemp = c.r > 110 && c.r > c.b + 60 && c.g > c.b + 25;
            length = hemp ? length + 1 : 0;
            longest = std::max(longest, length);
        }
    }
    EXPECT_GT(longest, shot.width() / 3);
}

}  // namespace
