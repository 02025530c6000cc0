#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/ReturningPlayer.h"
#include "support/SavedGameRun.h"
#include "support/Screenshot.h"

namespace {

// A returning level-4 player one point short of level 5 (179 points), in Rome's starter layout
// with the strongman's bell at row 5, column 13 and ready: its tickets bring level 5, whose OK
// starts the ship tutorial.
bool startShipTutorial(SavedGameRun& run) {
    if (!run.startServer()) return false;
    run.saveGame(4, 0);
    const std::filesystem::path info = run.root / "cache" / "OwnerSession" / "SessionInfo.json";
    std::string text = ProgramRun::readFile(info.string());
    const std::size_t at = text.find(R"("points":"0")");
    if (at == std::string::npos) return false;
    text.replace(at, 12, R"("points":"179")");
    std::ofstream(info, std::ios::trunc) << text;
    std::ostringstream records;
    records << R"({"objId":"o9","objRowId":"3","objColId":"14","objCatCode":"6","linkid":"","objState":"2",)"
            << R"("isRotated":"0","products_data":[{"productCode":"o100","productState":"1"},)"
            << R"({"productCode":"o101","productState":"1"},{"productCode":"o102","productState":"1"}],)"
            << R"("pendingTickets":"0","pendingPoints":"0","pendingBananas":"0"},)"
            << R"({"objId":"o13","objRowId":"5","objColId":"13","objCatCode":"3","linkid":"","objState":"3",)"
            << R"("isRotated":"0","objTimeStamp":")" << ReturningPlayer::stamp(SavedGameRun::kClock)
            << R"("},)"
            << R"({"objId":"o225","objRowId":"7","objColId":"7","objCatCode":"1","linkid":"","objState":"2",)"
            << R"("isRotated":"0"})";
    return ReturningPlayer::writeRome((run.root / "cache").string(), SavedGameRun::kClock, records.str());
}

// The script's screenshots go to the run's folder.
std::string inFolder(std::string events, const std::filesystem::path& folder) {
    const std::string word = " screenshot ";
    for (std::size_t at = events.find(word); at != std::string::npos;
         at = events.find(word, at + word.size()))
        events.insert(at + word.size(), folder.string() + "/");
    return events;
}

int yellowPixels(const Screenshot& picture, int left, int top, int right, int bottom) {
    return picture.count(left, top, right, bottom,
                         [](const Screenshot::Rgb& c) { return c.r > 200 && c.g > 200 && c.b < 100; });
}

}  // namespace

// At 480 x 320 the tutorial's bubble stands over the ship's middle, where step 4 put its arrow:
// only the arrow's point showed under the bubble. It now stands whole below the bubble (whose
// bottom edge is at 163), its point on the ship, and a tap there opens the ship screen.
TEST(ShipTutorialReplay, AtHalfSizeTheStepFourArrowStandsClearOfTheBubbleOnTheShip) {
    SavedGameRun run;
    ASSERT_TRUE(startShipTutorial(run));
    const std::string events =
        inFolder(ProgramRun::readFile(TEMBOLARIA_TEST_DATA "/desktop/ship-tutorial-480.events"), run.root);
    ASSERT_FALSE(events.empty());
    const int status = run.run(1600, events, "replay", "480x320");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.log;
    EXPECT_TRUE(run.loggedInOrder("arrowPoint.x", "events: frame 1480")) << run.log;
    EXPECT_TRUE(run.loggedInOrder("events: frame 1490", "state 2 -> 11")) << run.log;

    const Screenshot step4((run.root / "step4.png").string());
    ASSERT_TRUE(step4.loaded());
    EXPECT_GT(yellowPixels(step4, 225, 168, 305, 215), 150) << "the whole arrow below the bubble";
    EXPECT_LT(yellowPixels(step4, 225, 215, 305, 320), 10) << "its point no lower than the ship";
}

// Closed during the ship tutorial's step 5, the game comes back to that step at the tutorial's
// zoom. It zoomed about the map's corner: the big top the start had centred went off to the top
// right and the window showed bare ground. The view now keeps its centre.
TEST(ShipTutorialReplay, AResumedStepKeepsTheCircusInTheMiddleOfTheWindow) {
    SavedGameRun run;
    ASSERT_TRUE(startShipTutorial(run));
    const std::filesystem::path info = run.root / "cache" / "OwnerSession" / "SessionInfo.json";
    std::string text = ProgramRun::readFile(info.string());
    const std::string bought = R"("lastPurchasedShipItemIndex":"0"})";
    const std::size_t at = text.find(bought);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, bought.size(),
                 R"("lastPurchasedShipItemIndex":"1","shipTutorialData":{"shipTutorialCount":"5",)"
                 R"("shipTutorialProgress":"1"}})");
    std::ofstream(info, std::ios::trunc) << text;
    const std::string events =
        inFolder(ProgramRun::readFile(TEMBOLARIA_TEST_DATA "/desktop/ship-tutorial-resume-960.events"), run.root);
    ASSERT_FALSE(events.empty());
    const int status = run.run(480, events, "resume", "960x640");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.log;
    EXPECT_TRUE(run.loggedInOrder("launchShipTutorial", "events: frame 300")) << run.log;
    EXPECT_TRUE(run.loggedInOrder("events: frame 310", "MapLayer::shipTutorialCompleted")) << run.log;

    // The big top's red stripes, dimmed under the tutorial's mask or not.
    auto red = [](const Screenshot::Rgb& c) { return c.r > 35 && c.r > 3 * c.g && c.r > 2 * c.b; };
    for (const char* name : {"resumed.png", "after.png"}) {
        const Screenshot picture((run.root / name).string());
        ASSERT_TRUE(picture.loaded()) << name;
        EXPECT_GT(picture.count(300, 300, 660, 480, red), 5000) << name << ": no big top in the middle";
    }
}
