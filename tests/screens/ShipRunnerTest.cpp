#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cctype>
#include <iterator>

#include "support/SavedGameRun.h"

// Level 5 with 12 bolts: a click on the ship opens the ship screen, the Hull's card asks, Yes
// pays 5 bolts, draws the Hull and starts the ship tutorial (its one step read); the next start
// shows the Hull on the sketch when the ship is clicked again.
TEST(ShipRunner, ShipOpensItsScreenAndTheHullIsBought) {
    SavedGameRun run;
    ASSERT_FALSE(run.root.empty());
    ASSERT_TRUE(run.startServer());
    run.saveGame(5, 12);
    // The ship on the map, the Hull's card, the confirmation's Yes, the tutorial's Next.
    const std::string taps = "300 tap 790 200\n360 tap 152 329\n400 tap 585 470\n440 tap 650 284\n";
    ASSERT_EQ(run.run(560, taps, "buy"), 0) << run.log;
    EXPECT_TRUE(run.loggedInOrder("state 2 -> 11", "AlertViewController: dialog 40"));
    EXPECT_TRUE(run.loggedInOrder("AlertViewController: dialog 40", "object placed code o400"));
    EXPECT_TRUE(run.loggedInOrder("object placed code o400", "launchShipTutorial"));
    EXPECT_TRUE(run.logged("shipTutorialCompleted"));
    std::ifstream in(run.root / "cache" / "OwnerSession" / "SessionInfo.json");
    std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::erase_if(saved, [](unsigned char c) { return std::isspace(c); });
    EXPECT_NE(saved.find(R"("bolts":"7")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("lastPurchasedShipItemIndex":"1")"), std::string::npos) << saved;

    ASSERT_EQ(run.run(340, "300 tap 790 200\n", "again"), 0) << run.log;
    EXPECT_TRUE(run.loggedInOrder("object placed code o400", "bolts 7"));
    EXPECT_TRUE(run.loggedInOrder("state 1 -> 2", "state 2 -> 11"));
    const std::filesystem::path folder = std::string(TEMBOLARIA_BINARY_DIR) + "/dialog-shots";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(run.shot("again"), folder / "runner-ship-960.png",
                               std::filesystem::copy_options::overwrite_existing);
}
