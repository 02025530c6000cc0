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
    // The tutorial's shop step shows the tab column whole under the header: Free Bananas (grey-blue)
    // at its top, not Stores (orange) raised half under the header.
    const Rgb free = Screenshot::pixelOf(shots + "shop-step.png", 200, 165);
    EXPECT_GT(free.b, free.r + 15);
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

// The same session in the windows between: phones 800 and 854 wide and a tablet 1024 wide. At 800
// and 854 the welcome's OK hung below its board, out of reach of a tap on what the board shows.
TEST_F(FirstSessionRunTest, ANewPlayerPlaysTheFirstSessionThroughAtTheWidthsBetween) {
    const std::vector<std::pair<std::string, std::string>> runs = {
        {"800", "800x480"}, {"854", "854x480"}, {"1024", "1024x600"}};
    std::vector<pid_t> started;
    for (const auto& [width, size] : runs)
        started.push_back(startRun(width, size, "first-session-" + width + ".events", 7400, kClock, "run.log"));
    for (std::size_t i = 0; i < runs.size(); ++i)
        ASSERT_EQ(waitFor(started[i]), 0) << readFile(root + runs[i].first + "/run.log");
    for (const auto& [width, size] : runs) {
        SCOPED_TRACE(size);
        expectFirstSession(width);
    }
}

// A window of a width without a layout of its own shows the nearest width's layout scaled to fill
// it: at 1366 x 768 the welcome stood in the lower left corner over a band of the map, its OK
// half off the window.
TEST_F(FirstSessionRunTest, AWindowOfAnotherWidthShowsTheNearestLayoutFillingItAndTapsLandOnWhatItShows) {
    ASSERT_EQ(waitFor(startRun("wide", "1366x768", "welcome-1366.events", 480, kClock, "run.log")), 0)
        << readFile(root + "wide/run.log");
    const std::string log = readFile(root + "wide/run.log");
    expectInOrder(log, {"desktop: the game lays out a 1366 x 768 window as 1280 x 720 points",
                        "AlertViewController: dialog 34", "events: frame 400", "state 5 -> 2"});
    const Screenshot welcome(root + "wide/welcome.png");
    ASSERT_TRUE(welcome.loaded());
    EXPECT_EQ(welcome.width(), 1366);
    EXPECT_EQ(welcome.height(), 768);
    // The sky's backdrop across the top, the grass's across the foot, edge to edge.
    for (int x : {0, 683, 1365}) {
        const Rgb sky = welcome.at(x, 2), grass = welcome.at(x, 765);
        EXPECT_GT(sky.b, 150) << "sky at " << x;
        EXPECT_GT(grass.g, 90) << "grass at " << x;
        EXPECT_GT(grass.g, grass.r + 20) << "grass at " << x;
    }
}

}  // namespace
