#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cctype>
#include <iterator>

#include "support/SavedGameRun.h"

namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::erase_if(text, [](unsigned char c) { return std::isspace(c); });  // the file's layout aside
    return text;
}

void keepShot(const SavedGameRun& run, const std::string& name) {
    const std::filesystem::path folder = std::string(TEMBOLARIA_BINARY_DIR) + "/dialog-shots";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(run.shot(name), folder / ("runner-" + name + "-480.png"),
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

// Level 4 in Rome: the city button opens the map, Moscow shows its notice, OK returns to the map,
// Paris takes the train; afterwards Rome is saved, Paris's circus is loaded and the map shows it
// (with the new city's greeting), and a later start opens in Paris.
TEST(CityRunner, MoscowWaitsParisIsReachedByTrainAndStaysCurrent) {
    SavedGameRun run;
    ASSERT_FALSE(run.root.empty());
    ASSERT_TRUE(run.startServer());
    run.saveGame(4, 12);
    // The city button, Moscow, the notice's OK, Paris; the train runs 20 s (1200 frames). The
    // small window keeps the run short; the map's larger widths have screenshots of their own.
    const std::string taps = "300 tap 472 176\n360 tap 160 130\n420 tap 240 248\n460 tap 157 260\n";
    ASSERT_EQ(run.run(1800, taps, "switch", "480x320"), 0) << run.log;
    EXPECT_TRUE(run.logged("AlertViewController: dialog 36"));
    EXPECT_TRUE(run.loggedInOrder("showUnlockAlertForCity Moscow", "removeUnlockCityAlert Moscow"));
    EXPECT_TRUE(run.loggedInOrder("citySwitchAnimation 1", "switchCity 2"));
    EXPECT_TRUE(run.loggedInOrder("switchCity 2", "session saved: city 1"));
    EXPECT_TRUE(run.loggedInOrder("session saved: city 1", "session saved: city 2"));
    EXPECT_TRUE(run.loggedInOrder("switchCity 2", "state 5 -> 2"));
    keepShot(run, "switch");
    EXPECT_NE(readAll(run.root / "cache" / "OwnerSession" / "SessionInfo.json").find(R"("currentCity":"2")"),
              std::string::npos);

    ASSERT_EQ(run.run(200, "", "again", "480x320"), 0) << run.log;
    EXPECT_TRUE(run.logged("session loaded: city 2"));
}
