#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/DevServerProcess.h"
#include "support/ProgramRunTest.h"
#include "support/Screenshot.h"

namespace {

namespace fs = std::filesystem;

using Rgb = Screenshot::Rgb;

constexpr long long kClock = 1767000000000LL;

// A new player's first session in the real program against the local game server, with the shipped
// catalogue and content: the events files play the welcome, Rome's whole tutorial, a decoration
// whose pictures arrive in the background, income, a quest, a level-up, the shop's settings menu
// and the exit dialog; a second start must show what the first one left.
class FirstSessionRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        ASSERT_TRUE(server.start({"--content", std::string(TEMBOLARIA_BINARY_DIR) + "/package", "--data",
                                  root + "server"}));
    }
    void TearDown() override {
        server.stop();
        ProgramRunTest::TearDown();
    }

    // Runs the program in the folder (its cache, cloud, screenshots and run.log go there).
    pid_t startRun(const std::string& name, const std::string& size, const std::string& events, int frames,
                   long long clock, const std::string& log) {
        const std::string folder = root + name + "/";
        fs::create_directories(folder);
        std::vector<std::string> args{program(),
                                      "--headless", "--size", size, "--frames", std::to_string(frames),
                                      "--clock", std::to_string(clock), "--cache", folder + "cache",
                                      "--cloud", folder + "cloud", "--package",
                                      std::string(TEMBOLARIA_BINARY_DIR) + "/package", "--server", server.url()};
        if (!events.empty()) {
            args.push_back("--events");
            args.push_back(std::string(TEMBOLARIA_TEST_DATA) + "/desktop/" + events);
        }
        return start(std::move(args), folder, folder + log);
    }

    // What every first session must show in its log, its files and its analytics.
    void expectFirstSession(const std::string& name) {
        const std::string folder = root + name + "/";
        // The cache folder's log: the tutorial's steps are debug lines, off the default output.
        const std::string log = readFile(folder + "cache/tembolaria.log");
        EXPECT_NE(log.find("image packs: "), std::string::npos) << "the background pass reported";
        expectInOrder(log, {"state 1 -> 2", "AlertViewController: dialog 34", "showArrowOnBusiness",
                            "AlertViewController: dialog 12", "showArrowOnHud", "showArrowOnStore", "state 2 -> 3",
                            "showTutorialQuest", "showTutorialTrain", "tutorial completed: Rome",
                            "AlertViewController: dialog 16", "LevelsController::levelUp",
                            "AlertViewController: dialog 17", "AlertViewController: dialog 26",
                            "session saved: city 1, 6 objects", "java: process stop requested"});
        EXPECT_EQ(log.find("desktop: the run ended before frame"), std::string::npos) << "every event was played";
        EXPECT_EQ(tracesIn(readFile(folder + "run.log")), std::vector<std::string>{}) << "a quiet default output";
        EXPECT_FALSE(fs::exists(folder + "cache/OwnerSession/TutorialQuest_Rome.json"));
        const std::string analytics = readFile(folder + "cache/analytics.log");
        expectInOrder(analytics, {R"("args": ["Juggling Clown", "ActsGameObject", 1, "tickets", 150, "tickets"])",
                                  R"("args": ["Souvenir Booth", "StoresGameObject", 1, "tickets", 200, "tickets"])",
                                  R"("method": "apsalarQuestsCompletedEvent", "args": ["Souvenirs", 1])",
                                  R"("args": ["Flower Pot", "DecorGameObject", 1, "tickets", 50, "tickets"])"});
        // The Flower Pot was not among the pictures a new player starts with.
        EXPECT_FALSE(fs::exists(std::string(TEMBOLARIA_BINARY_DIR) + "/package/DefaultResources/Images/o20_1.png"));
        EXPECT_TRUE(fs::exists(folder + "cache/Images/o20_1.png"));

        // The next start comes back to the same circus: level, balances and objects.
        const pid_t again = startRun(name, "960x640", "first-session-return.events", 900, kClock + 600000, "second.log");
        ASSERT_EQ(waitFor(again), 0) << readFile(folder + "second.log");
        const std::string second = readFile(folder + "second.log");
        EXPECT_NE(second.find("session loaded: city 1, level 2, points 3, tickets 1310, bananas 7, bolts 0, 6 objects"),
                  std::string::npos)
            << second;
        // The welcome-back dialog's tickets stand on the bell as its token, and a tap collects them.
        expectInOrder(second, {"AlertViewController: dialog 20", "events: frame 760"});
        const Rgb token = Screenshot::pixelOf(folder + "return.png", 351, 380);
        EXPECT_GT(token.r, 180);
        EXPECT_LT(token.g, 120);
        const Rgb collected = Screenshot::pixelOf(folder + "collected.png", 351, 380);
        EXPECT_LT(collected.r, 120);
    }

    DevServerProcess server;
};

// Generous: the two runs of several thousand frames share a loaded machine with the whole suite.
TEST_F(FirstSessionRunTest, ANewPlayerPlaysTheFirstSessionThroughAtBothWidths) {
    const pid_t large = startRun("large", "960x640", "first-session-960.events", 7400, kClock, "run.log");
    const pid_t small = startRun("small", "480x320", "first-session-480.events", 7400, kClock, "run.log");
    ASSERT_EQ(waitFor(large), 0) << readFile(root + "large/run.log");
    ASSERT_EQ(waitFor(small), 0) << readFile(root + "small/run.log");

    expectFirstSession("large");
    const std::string shots = root + "large/";
    // The products dialog has its fourth row: Kettle Corn's Start button, green.
    const Rgb start = Screenshot::pixelOf(shots + "products.png", 700, 465);
    EXPECT_GT(start.g, start.r + 40);
    // The Flower Pot's card shows its own green picture, not the waiting spinner.
    const Rgb pot = Screenshot::pixelOf(shots + "decor.png", 322, 340);
    EXPECT_GT(pot.g, pot.r + 40);
    EXPECT_GT(pot.g, pot.b + 40);
    // After the level-up the Shop button keeps its full size: its left part is still drawn.
    const Rgb shop = Screenshot::pixelOf(shots + "hud-after-level-up.png", 845, 600);
    EXPECT_GT(shop.r, 150);
    EXPECT_LT(shop.b, 100);
    // The shop's settings menu hangs open below its button.
    const Rgb menu = Screenshot::pixelOf(shots + "shop-settings.png", 790, 230);
    EXPECT_GT(menu.b, menu.r + 40);

    expectFirstSession("small");
}

}  // namespace
