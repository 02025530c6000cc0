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

// Rome's starter layout as a returning player keeps it: the popcorn cart with nothing cooking, the
// strongman's bell and the big top. The bell stands where a script wants it, collecting or ready.
void writeStarterLayout(SavedGameRun& run, int bellRow = 13, int bellCol = 3, bool bellReady = false) {
    std::ostringstream records;
    records << R"({"objId":"o9","objRowId":"3","objColId":"14","objCatCode":"6","linkid":"","objState":"2",)"
            << R"("isRotated":"0","products_data":[{"productCode":"o100","productState":"1"},)"
            << R"({"productCode":"o101","productState":"1"},{"productCode":"o102","productState":"1"}],)"
            << R"("pendingTickets":"0","pendingPoints":"0","pendingBananas":"0"},)"
            << R"({"objId":"o13","objRowId":")" << bellRow << R"(","objColId":")" << bellCol
            << R"(","objCatCode":"3","linkid":"","objState":")" << (bellReady ? 3 : 2) << R"(",)"
            << R"("isRotated":"0","objTimeStamp":")" << ReturningPlayer::stamp(SavedGameRun::kClock) << R"("},)"
            << R"({"objId":"o225","objRowId":"7","objColId":"7","objCatCode":"1","linkid":"","objState":"2",)"
            << R"("isRotated":"0"})";
    ReturningPlayer::writeRome((run.root / "cache").string(), SavedGameRun::kClock, records.str());
}

// The script's screenshots go to the run's folder.
std::string inFolder(std::string events, const std::filesystem::path& folder) {
    const std::string word = " screenshot ";
    for (std::size_t at = events.find(word); at != std::string::npos; at = events.find(word, at + word.size()))
        events.insert(at + word.size(), folder.string() + "/");
    return events;
}

bool isBluePanel(const Screenshot& picture, int x, int y) {
    const Screenshot::Rgb c = picture.at(x, y);
    return c.b > c.r + 20 && c.b > c.g + 20;
}

// Yellow text pixels in a band of the picture.
int yellowPixels(const Screenshot& picture, int left, int top, int right, int bottom) {
    return picture.count(left, top, right, bottom,
                         [](const Screenshot::Rgb& c) { return c.r > 200 && c.g > 200 && c.b < 100; });
}

// Bright red pixels in a box of the picture (top-left origin).
int redPixels(const Screenshot& picture, int left, int top, int right, int bottom) {
    return picture.count(left, top, right, bottom,
                         [](const Screenshot::Rgb& c) { return c.r > 180 && c.g < 90 && c.b < 90; });
}

// Near-black pixels in a box of the picture: beyond the map's edge nothing is drawn.
int blackPixels(const Screenshot& picture, int left, int top, int right, int bottom) {
    return picture.count(left, top, right, bottom,
                         [](const Screenshot::Rgb& c) { return c.r < 10 && c.g < 10 && c.b < 10; });
}

struct StarterRun {
    SavedGameRun run;
    int status = -1;
    bool start(const std::string& fixture, int frames, int bellRow = 13, int bellCol = 3, bool bellReady = false,
               int level = 5, int points = 0, const std::string& size = "960x640") {
        if (!run.startServer()) return false;
        run.saveGame(level, 0);
        if (points) {
            const std::filesystem::path info = run.root / "cache" / "OwnerSession" / "SessionInfo.json";
            std::string text = ProgramRun::readFile(info.string());
            const std::size_t at = text.find(R"("points":"0")");
            if (at == std::string::npos) return false;
            text.replace(at, 12, R"("points":")" + std::to_string(points) + "\"");
            std::ofstream(info, std::ios::trunc) << text;
        }
        writeStarterLayout(run, bellRow, bellCol, bellReady);
        const std::string events = inFolder(ProgramRun::readFile(std::string(TEMBOLARIA_TEST_DATA "/desktop/") + fixture), run.root);
        if (events.empty()) return false;
        status = run.run(frames, events, "replay", size);
        return true;
    }
    bool exitedCleanly() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    std::string picture(const std::string& name) const { return (run.root / name).string(); }
};

// A new player's run from a fresh cache, with the script's screenshots in the run's folder.
struct NewPlayerRun {
    SavedGameRun run;
    int status = -1;
    bool start(const std::string& fixture, int frames, const std::string& size) {
        if (!run.startServer()) return false;
        const std::string events = inFolder(ProgramRun::readFile(std::string(TEMBOLARIA_TEST_DATA "/desktop/") + fixture), run.root);
        if (events.empty()) return false;
        status = run.run(frames, events, "replay", size);
        return true;
    }
    bool exitedCleanly() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    std::string picture(const std::string& name) const { return (run.root / name).string(); }
};

// A stock panel left on the map once its countdown ended shared its tag with the placement bar:
// in edit mode a tap on the bar's empty strip reached the hidden Sell, which took the bar away
// while the map view still held it, and the quit path's save then used the freed bar.
TEST(PlayFaultReplay, TheStockPanelLeavesWithTheCircusMapAndTheEditedObjectIsSavedOnQuit) {
    StarterRun replay;
    ASSERT_TRUE(replay.start("stock-panel-edit-mode-960.events", 1840));
    const SavedGameRun& run = replay.run;
    ASSERT_TRUE(replay.exitedCleanly()) << run.log;

    // The cart cooked and its stock panel showed; edit mode lasted through the strip's tap, and
    // the quit path wrote the circus.
    ASSERT_TRUE(run.loggedInOrder("events: frame 370", "state 6 -> 2")) << run.log;
    const std::size_t strip = run.log.find("events: frame 1760");
    ASSERT_NE(strip, std::string::npos);
    EXPECT_NE(run.log.find("state 2 -> 7"), std::string::npos);
    EXPECT_EQ(run.log.find("state 7 -> 2", strip), std::string::npos) << run.log.substr(strip);
    EXPECT_NE(run.log.find("session saved: city 1, 3 objects", run.log.find("events: frame 1800")),
              std::string::npos)
        << run.log.substr(strip);

    // Beside the placement bar, where the stock panel reached before, the map shows.
    const Screenshot ready(replay.picture("ready.png"));
    const Screenshot bar(replay.picture("bar.png"));
    ASSERT_TRUE(ready.loaded() && bar.loaded());
    EXPECT_TRUE(isBluePanel(ready, 445, 530));
    EXPECT_TRUE(isBluePanel(bar, 120, 600)) << "the placement bar";
    EXPECT_FALSE(isBluePanel(bar, 445, 530)) << "the stock panel beside it";
}

// No on the sale confirmation in edit mode gave back a bar without a name that the map view did
// not hold, so it stayed on the HUD for good.
TEST(PlayFaultReplay, NoOnTheSaleConfirmationGivesBackTheObjectsOwnBarWhichSaveTakesAway) {
    StarterRun replay;
    ASSERT_TRUE(replay.start("sale-confirmation-960.events", 600));
    const SavedGameRun& run = replay.run;
    ASSERT_TRUE(replay.exitedCleanly()) << run.log;
    EXPECT_TRUE(run.loggedInOrder("AlertViewController: dialog 28", "state 5 -> 7"));

    const Screenshot kept(replay.picture("kept.png"));
    const Screenshot saved(replay.picture("saved.png"));
    ASSERT_TRUE(kept.loaded() && saved.loaded());
    EXPECT_TRUE(isBluePanel(kept, 120, 600)) << "the bar is back";
    EXPECT_GT(yellowPixels(kept, 90, 500, 260, 522), 40) << "with the object's name";
    EXPECT_FALSE(isBluePanel(saved, 120, 600)) << "Save takes the bar away";

    // Yes still sells: the big top and the cart are left.
    const std::size_t yes = run.log.find("events: frame 560");
    ASSERT_NE(yes, std::string::npos);
    EXPECT_NE(run.log.find("session saved: city 1, 2 objects", yes), std::string::npos) << run.log.substr(yes);
}

// The bell's round tickets bubble took taps on its whole square picture: a tap on litter showing
// in its corner collected the bell instead of picking the litter up.
TEST(PlayFaultReplay, ATapOnLitterBesideTheBellsBubblePicksItUpAndTheBubbleCollects) {
    StarterRun replay;
    ASSERT_TRUE(replay.start("litter-beside-bell-960.events", 2000, 5, 13, true));
    const SavedGameRun& run = replay.run;
    ASSERT_TRUE(replay.exitedCleanly()) << run.log;
    ASSERT_TRUE(run.loggedInOrder("AlertViewController: dialog 20", "events: frame 1925")) << run.log;

    // The leaf's pickup pays 3 tickets and a point once its ticket lands; the bell, tapped on its
    // bubble afterwards, its 20 and 2.
    const std::size_t leaf = run.log.find("events: frame 1925");
    const std::size_t bubble = run.log.find("events: frame 1960");
    ASSERT_NE(bubble, std::string::npos);
    EXPECT_NE(run.log.find("session: upload done (level 5, points 3, tickets 723, bananas 8)", bubble),
              std::string::npos)
        << run.log.substr(leaf);
    // The bubble, red "T" on white, stays up after the leaf's tap and goes with the bell's.
    const Screenshot picked(replay.picture("picked.png"));
    const Screenshot collected(replay.picture("collected.png"));
    ASSERT_TRUE(picked.loaded() && collected.loaded());
    EXPECT_GT(redPixels(picked, 572, 388, 593, 409), 20);
    EXPECT_EQ(redPixels(collected, 572, 388, 593, 409), 0);
}

// The ship tutorial that level 5 starts: showing a step's characters parked the map arrow that
// step 4 had just put on the ship, so the one step without Next pointed nowhere; and centring the
// ship's point showed the black beyond the map's right edge.
TEST(PlayFaultReplay, TheShipTutorialPointsAtTheShipWithinTheMapAndItsTapOpensTheShipScreen) {
    StarterRun replay;
    ASSERT_TRUE(replay.start("ship-tutorial-960.events", 1600, 5, 13, true, 4, 179));
    const SavedGameRun& run = replay.run;
    ASSERT_TRUE(replay.exitedCleanly()) << run.log;
    ASSERT_TRUE(run.loggedInOrder("AlertViewController: dialog 17", "TutorialController::launchShipTutorial()1"))
        << run.log;
    EXPECT_TRUE(run.loggedInOrder("arrowPoint.x", "events: frame 1480")) << run.log;
    EXPECT_TRUE(run.loggedInOrder("events: frame 1490", "MapLayer::shipTutorialCompleted")) << run.log;
    EXPECT_TRUE(run.loggedInOrder("MapLayer::shipTutorialCompleted", "state 2 -> 11")) << run.log;

    const Screenshot step2(replay.picture("step2.png"));
    const Screenshot step4(replay.picture("step4.png"));
    ASSERT_TRUE(step2.loaded() && step4.loaded());
    for (const Screenshot* shot : {&step2, &step4}) EXPECT_LT(blackPixels(*shot, 830, 300, 960, 640), 200);
    EXPECT_GT(yellowPixels(step4, 595, 295, 640, 345), 300) << "the arrow above the ship, below the bubble";
}

// The right-hand buttons slid off by the Shop's width only; at 1280 they stand further in, so
// Design, City and the Shop stayed half on screen beside the camera.
TEST(PlayFaultReplay, AtTheWidestWindowTheCameraSlidesDesignCityAndShopOffTheWindow) {
    StarterRun replay;
    ASSERT_TRUE(replay.start("snapshot-camera-1280.events", 440, 13, 3, false, 5, 0, "1280x800"));
    ASSERT_TRUE(replay.exitedCleanly()) << replay.run.log;
    const Screenshot camera(replay.picture("camera.png"));
    ASSERT_TRUE(camera.loaded());
    ASSERT_EQ(camera.width(), 1280);
    const int buttons = camera.count(1180, 100, 1280, 800, [](const Screenshot::Rgb& c) {
        const bool purple = c.r > 90 && c.b > 120 && c.g < 90;                  // City
        const bool orange = c.r > 200 && c.g > 90 && c.g < 170 && c.b < 70;     // Shop
        const bool green = c.g > c.r + 40 && c.g > c.b + 25 && c.b > 50;        // Design
        return purple || orange || green;
    });
    EXPECT_LT(buttons, 50);
}

// The level-up drew each unlocked item's map picture at 0.6 in its box: the Carousel, a 4 x 4 ride,
// stood wider and taller than its box, over the Pizza Oven's and the Cafe Table's boxes and into
// "UNLOCKED ITEMS" above.
TEST(PlayFaultReplay, TheLevelUpsLargestUnlockedItemStaysInsideItsBox) {
    StarterRun replay;
    ASSERT_TRUE(replay.start("level-up-unlocks-1024.events", 620, 5, 13, true, 4, 179, "1024x600"));
    ASSERT_TRUE(replay.exitedCleanly()) << replay.run.log;
    ASSERT_TRUE(replay.run.logged("label = Carousel")) << replay.run.log;
    const Screenshot unlocks(replay.picture("unlocks.png"));
    ASSERT_TRUE(unlocks.loaded());
    ASSERT_EQ(unlocks.width(), 1024);
    // The third box spans x 717-845, y 351-453; its neighbours' near edges and the heading's band.
    const auto magenta = [](const Screenshot::Rgb& c) { return c.r > 150 && c.g < 80 && c.b > 100; };
    EXPECT_GT(unlocks.count(730, 370, 830, 440, magenta), 500) << "the Carousel in its box";
    EXPECT_EQ(unlocks.count(690, 355, 716, 450, magenta), 0) << "over the Pizza Oven's box";
    EXPECT_EQ(unlocks.count(847, 355, 873, 450, magenta), 0) << "over the Cafe Table's box";
    EXPECT_EQ(unlocks.count(717, 330, 845, 349, [](const Screenshot::Rgb& c) {
        return (c.r > 150 && c.g < 80 && c.b > 100) || (c.r > 230 && c.g > 180 && c.g < 230 && c.b < 80);
    }), 0) << "above the box, into the heading";
}

// A locked ship part's card drew its padlock over the middle of the one-line description
// ("Part of t[lock]ip: mast.") at every width but the half-size one.
TEST(PlayFaultReplay, ALockedShipPartsDescriptionStandsAboveItsPadlock) {
    StarterRun replay;
    ASSERT_TRUE(replay.start("ship-locked-card-1024.events", 540, 13, 3, false, 5, 0, "1024x600"));
    ASSERT_TRUE(replay.exitedCleanly()) << replay.run.log;
    ASSERT_TRUE(replay.run.logged("headingText = Mast")) << replay.run.log;
    const Screenshot locked(replay.picture("locked.png"));
    ASSERT_TRUE(locked.loaded());
    ASSERT_EQ(locked.width(), 1024);
    // The Mast's card spans x 45-280; its padlock x 137-185, y 366-415.
    const auto ink = [](const Screenshot::Rgb& c) { return c.r < 70 && c.g < 70 && c.b < 70; };
    EXPECT_EQ(locked.count(50, 366, 130, 415, ink) + locked.count(193, 366, 270, 415, ink), 0)
        << "the description's letters beside the padlock";
    EXPECT_GT(locked.count(50, 300, 270, 365, ink), 40) << "the description above it";
}

// The level-up that opens a city drew the city's glow unscaled a third of its size in from the
// window's corner: half a purple disc hung past the top and right edges.
TEST(PlayFaultReplay, TheLevelUpsNewCityBadgeStaysInsideTheWindowsCorner) {
    StarterRun replay;
    ASSERT_TRUE(replay.start("level-up-city-960.events", 620, 5, 13, true, 3, 116));
    ASSERT_TRUE(replay.exitedCleanly()) << replay.run.log;
    ASSERT_TRUE(replay.run.logged("label = Paris")) << replay.run.log;
    const Screenshot city(replay.picture("city.png"));
    ASSERT_TRUE(city.loaded());
    const auto purple = [](const Screenshot::Rgb& c) { return c.r > 100 && c.b > 140 && c.g < 120; };
    EXPECT_GT(city.count(880, 5, 955, 80, purple), 300) << "the badge in the corner";
    EXPECT_EQ(city.count(800, 0, 960, 3, purple) + city.count(957, 0, 960, 160, purple), 0)
        << "cut by the window's edges";
}

// The tutorial's stock panel keeps its arrow on Sell after the Hurry: its Sell, tapped while the
// ringmaster explains the tickets counter or points at the bell, dropped that step, and the sale's
// collection bar the bell's, so "Well done!" praised a bell the player never tapped.
TEST(PlayFaultReplay, SellingTheTutorialsStockLeavesTheTicketsAndBellStepsToThePlayer) {
    for (const char* fixture : {"tutorial-sell-480.events", "tutorial-sell-bell-480.events"}) {
        SCOPED_TRACE(fixture);
        NewPlayerRun replay;
        ASSERT_TRUE(replay.start(fixture, 3010, "480x320"));
        const SavedGameRun& run = replay.run;
        ASSERT_TRUE(replay.exitedCleanly()) << run.log;
        ASSERT_TRUE(run.loggedInOrder("showArrowOnHud", "events: frame 2410")) << run.log;

        const Screenshot sold(replay.picture("sold.png"));
        const Screenshot bell(replay.picture("bell.png"));
        ASSERT_TRUE(bell.loaded());
        ASSERT_EQ(bell.width(), 480);
        if (sold.loaded()) {
            EXPECT_GT(yellowPixels(sold, 195, 15, 245, 40), 40) << "the arrow still on the tickets";
        }
        EXPECT_GT(yellowPixels(bell, 255, 225, 285, 245), 40) << "the arrow on the bell";
        // The bell's tickets are the player's to collect; the shop's step comes only after Next.
        EXPECT_FALSE(run.logged("showArrowOnStore")) << run.log.substr(run.log.find("events: frame 2410"));
        EXPECT_TRUE(run.loggedInOrder("events: frame 2770", "upload done (level 1, points 3,")) << run.log;
    }
}

// On the phone widths the greeting's title box held "While You Were" only; the rest of the line was
// cut off.
TEST(PlayFaultReplay, TheGreetingAfterAnAbsenceShowsItsWholeTitleOnPhoneWidths) {
    for (const char* size : {"854x480", "800x480"}) {
        SCOPED_TRACE(size);
        StarterRun replay;
        ASSERT_TRUE(replay.start("away-title-854.events", 310, 13, 3, true, 5, 0, size));
        ASSERT_TRUE(replay.exitedCleanly()) << replay.run.log;
        ASSERT_TRUE(replay.run.logged("AlertViewController: dialog 20")) << replay.run.log;
        const Screenshot away(replay.picture("away.png"));
        ASSERT_TRUE(away.loaded());
        // The yellow title's letters, left and right of the window's middle.
        const int middle = away.width() / 2;
        EXPECT_GT(yellowPixels(away, middle - 120, 95, middle - 85, 135), 20) << "\"While\" starts further left";
        EXPECT_GT(yellowPixels(away, middle + 80, 95, middle + 120, 135), 20) << "\"Away...\" on the line";
    }
}

// The contact form's name and e-mail take 17 characters, but at the form's 28 points a name of
// two words wrapped onto a second line that the field cuts away: "Ana Bartholomewsk" read "Ana".
TEST(PlayFaultReplay, TheContactFormKeepsATypedNameOnItsOneLine) {
    StarterRun replay;
    ASSERT_TRUE(replay.start("contact-name-854.events", 590, 13, 3, true, 5, 0, "854x480"));
    ASSERT_TRUE(replay.exitedCleanly()) << replay.run.log;
    ASSERT_TRUE(replay.run.logged("events: frame 550: type alice@example.com")) << replay.run.log;
    const Screenshot typed(replay.picture("typed.png"));
    ASSERT_TRUE(typed.loaded());
    auto ink = [&](int left, int top, int right, int bottom) {
        return typed.count(left, top, right, bottom, [](const Screenshot::Rgb& c) { return c.r < 90 && c.g < 90 && c.b < 90; });
    };
    // The surname's letters in the field's right half, and the e-mail's ".com" before its end.
    EXPECT_GT(ink(480, 88, 570, 114), 60);
    EXPECT_GT(ink(520, 152, 570, 180), 40);
}

// The level-up drew each unlocked item's map picture at 0.6 in its box: the larger rides, such as
// level 5's Carousel, spilled over the neighbouring boxes and up into "UNLOCKED ITEMS".
TEST(PlayFaultReplay, TheLevelUpShowsEachUnlockedItemInsideItsBox) {
    StarterRun replay;
    ASSERT_TRUE(replay.start("level-up-items-854.events", 570, 5, 13, true, 4, 179, "854x480"));
    ASSERT_TRUE(replay.exitedCleanly()) << replay.run.log;
    ASSERT_TRUE(replay.run.logged("AlertViewController: dialog 17")) << replay.run.log;
    const Screenshot levelUp(replay.picture("level-up.png"));
    ASSERT_TRUE(levelUp.loaded());
    auto pink = [&](int left, int top, int right, int bottom) {
        return levelUp.count(left, top, right, bottom,
                             [](const Screenshot::Rgb& c) { return c.r > 150 && c.g < 90 && c.b > 90; });
    };
    // The Carousel's box stands at x 599-704, y 280-362; its tent shows inside it.
    EXPECT_GT(pink(605, 285, 700, 355), 300);
    EXPECT_EQ(pink(580, 285, 598, 355), 0) << "over the Pizza Oven's box";
    EXPECT_EQ(pink(600, 262, 704, 279), 0) << "over the heading";
}


// A returning player's full circus (full-circus-*.json, every object's time stamp the run's clock),
// with the script's screenshots in the run's folder.
struct FullCircusRun {
    SavedGameRun run;
    int status = -1;
    bool start(const std::string& fixture, int frames, const std::string& size) {
        if (!run.startServer()) return false;
        const std::filesystem::path folder = run.root / "cache" / "OwnerSession";
        std::filesystem::create_directories(folder);
        for (const char* name : {"info", "rome"}) {
            std::string text = ProgramRun::readFile(std::string(TEMBOLARIA_TEST_DATA "/desktop/full-circus-") + name + ".json");
            if (text.empty()) return false;
            const std::string word = "@STAMP@";
            for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at))
                text.replace(at, word.size(), ReturningPlayer::stamp(SavedGameRun::kClock));
            std::ofstream(folder / (name == std::string("info") ? "SessionInfo.json" : "romeSession.json")) << text;
        }
        const std::string events = inFolder(ProgramRun::readFile(std::string(TEMBOLARIA_TEST_DATA "/desktop/") + fixture), run.root);
        if (events.empty()) return false;
        status = run.run(frames, events, "replay", size);
        return true;
    }
    bool exitedCleanly() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    std::string picture(const std::string& name) const { return (run.root / name).string(); }
    std::string logFrom(const std::string& text) const {
        const std::size_t at = run.log.find(text);
        return at == std::string::npos ? std::string() : run.log.substr(at);
    }
};

// The map objects' bubbles were menus made after the HUD's, and at the same touch priority the
// newer menu is asked first: a tap on a HUD button over a bubble opened the stall beneath it (the
// City button over the Pizza Oven at 480 x 320, the Shop button after a drag at 1280 x 800).
TEST(PlayFaultReplay, AHudButtonOverAMapObjectsBubbleTakesTheTap) {
    const std::string kStallDialog = "AlertViewController: dialog 12\n";
    {
        SCOPED_TRACE("480x320");
        FullCircusRun replay;
        ASSERT_TRUE(replay.start("hud-over-bubble-480.events", 790, "480x320"));
        ASSERT_TRUE(replay.exitedCleanly()) << replay.run.log;
        // A bubble clear of the HUD still opens its stall.
        const std::string stall = replay.logFrom("events: frame 420");
        ASSERT_NE(stall.find(kStallDialog), std::string::npos) << replay.run.log;
        EXPECT_LT(stall.find(kStallDialog), stall.find("events: frame 520"));
        const std::string city = replay.logFrom("events: frame 700");
        EXPECT_NE(city.find("AlertViewController: dialog 36\n"), std::string::npos) << city;
        EXPECT_EQ(city.find(kStallDialog), std::string::npos) << city;
        // The city map's sea in the lower-left corner, where the stall's dialog has its frame.
        const Screenshot map(replay.picture("city.png"));
        ASSERT_TRUE(map.loaded());
        EXPECT_GT(map.count(0, 290, 40, 320, [](const Screenshot::Rgb& c) { return c.b > c.r + 60 && c.b > c.g + 30; }),
                  600);
    }
    {
        SCOPED_TRACE("1280x800");
        FullCircusRun replay;
        ASSERT_TRUE(replay.start("hud-over-bubble-1280.events", 790, "1280x800"));
        ASSERT_TRUE(replay.exitedCleanly()) << replay.run.log;
        const std::string shop = replay.logFrom("events: frame 700");
        EXPECT_NE(shop.find("state 2 -> 3"), std::string::npos) << shop;
        EXPECT_EQ(shop.find(kStallDialog), std::string::npos) << shop;
        // The shop's purple title bar across the top.
        const Screenshot screen(replay.picture("shop.png"));
        ASSERT_TRUE(screen.loaded());
        EXPECT_GT(screen.count(0, 0, 1280, 10, [](const Screenshot::Rgb& c) { return c.r > c.g + 30 && c.b > c.g + 50; }),
                  8000);
    }
}


// While the ringmaster points at the Strongman Bell, the text bubble stood over the bell's round
// tickets bubble: its top at 480 and 960, all of it at 800 and 854. Each width's first session up
// to that step, then a tap on the tickets bubble's upper half.
TEST(PlayFaultReplay, TheBellStepsTextBubbleLeavesTheBellsTicketsBubbleInSight) {
    struct Case {
        const char* size;
        int width;
        int left, top, right, bottom;  // the red disc of the tickets bubble
    };
    for (const Case& c : {Case{"480x320", 480, 259, 155, 272, 168}, Case{"800x480", 800, 429, 197, 452, 220},
                          Case{"854x480", 854, 456, 197, 479, 220}, Case{"960x640", 960, 509, 277, 532, 300},
                          Case{"1024x600", 1024, 541, 257, 564, 280}}) {
        SCOPED_TRACE(c.size);
        SavedGameRun run;
        ASSERT_TRUE(run.startServer());
        std::istringstream session(ProgramRun::readFile(std::string(TEMBOLARIA_TEST_DATA "/desktop/first-session-") +
                                                        std::to_string(c.width) + ".events"));
        std::string events;
        for (std::string line; std::getline(session, line);) {
            std::istringstream fields(line);
            int frame = 0;
            std::string verb;
            if (fields >> frame >> verb && frame < 2670 && verb == "tap") events += line + "\n";
        }
        ASSERT_FALSE(events.empty());
        const int middle = (c.left + c.right) / 2;
        events += "2660 screenshot " + (run.root / "bell.png").string() + "\n2670 tap " + std::to_string(middle) + " " +
                  std::to_string(c.top + 3) + "\n";
        const int status = run.run(2900, events, "replay", c.size);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.log;

        const Screenshot bell((run.root / "bell.png").string());
        ASSERT_TRUE(bell.loaded());
        ASSERT_EQ(bell.width(), c.width);
        const int mid = (c.top + c.bottom) / 2;
        EXPECT_GT(redPixels(bell, c.left, c.top, c.right + 1, mid), (c.right - c.left) * (mid - c.top) / 4)
            << "the disc's upper half";
        EXPECT_GT(redPixels(bell, c.left, mid, c.right + 1, c.bottom + 1), (c.right - c.left) * (c.bottom - mid) / 4)
            << "its lower half";
        // The tap on the upper half collects the bell's 20 tickets.
        EXPECT_TRUE(run.loggedInOrder("events: frame 2670", "upload done (level 1, points 2, tickets 1210,"))
            << run.log.substr(std::min(run.log.size(), run.log.find("events: frame 2670")));
    }
}

}  // namespace
