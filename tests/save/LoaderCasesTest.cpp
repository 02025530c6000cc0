/*
 * Runs the loader and the saver on session files, some written by hand as JSON and some by the
 * game, and compares the map, the wallet and the file text afterwards. Hand-written files have to
 * be in place before loadAt, which reads them in the loading state and then switches to the
 * circus. Other tests go beyond a plain load: one kills a child process while it saves, two fetch
 * pictures from a local server, and the last two save while an object is being edited.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "catalogue/FunEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/data/UserDefault.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessProduct.h"
#include "map/FunGameObject.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "map/MapViewBridge.h"
#include "map/StallGameObject.h"
#include "map/TentGameObject.h"
#include "net/Network.h"
#include "save/SessionData.h"
#include "save/SessionFiles.h"
#include "shell/CustomDictionary.h"
#include "shell/DeviceHandler.h"
#include "shell/GameScoreDetails.h"
#include "support/DevServerProcess.h"
#include "support/SavedGameFixture.h"

namespace {

class LoaderCasesTest : public SavedGameFixture {
  protected:
    void SetUp() override {
        SavedGameFixture::SetUp();
        keepSavedObjects();
        // Called for its effect alone: the layer has to stand before a test loads, and tests that
        // destroy it call this again.
        BaseGameLayer::getLayer();
    }
    // The city is set in the game and in the wallet, as each holds its own copy. It is only the
    // starting point: a session file that names another city wins, as the test of the older layout
    // shows by asking for 1 and ending in 2.
    void loadAt(int city) {
        game->currentCityId = city;
        GameScoreDetails::getInstance()->setCurrentCityID(city);
        forceState(GameStateLoading);
        model()->loadObjects();
        forceState(GameStateCircus);
    }
};

TEST_F(LoaderCasesTest, EveryCityHasItsStarterTentAndNothingOutsideTheFive) {
    struct Case {
        int city;
        const char* tent;
        int size;
    } cases[] = {{2, "o527", 8}, {3, "o621", 7}, {4, "o787", 8}, {5, "o790", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        BaseGameLayer::destroyInstance();
        MapLayer::destroyInstance();
        BaseGameLayer::getLayer();
        // A recognisable balance and a cleared reward flag, so the checks at the end of the round
        // notice if the load touches either.
        GameScoreDetails::getInstance()->setTickets(33);
        game->dailyRewardPending = false;
        loadAt(c.city);
        ASSERT_GE(model()->objectList->count(), 1u);
        EXPECT_EQ(object(0)->getObjectId(), c.tent);
        EXPECT_EQ(object(0)->getRows(), c.size);
        EXPECT_EQ(object(0)->getCols(), c.size);
        EXPECT_EQ(object(0)->getRowId(), 7);
        EXPECT_EQ(object(0)->getObjectState(), 1);
        EXPECT_TRUE(model()->starterLayoutFlag);
        EXPECT_TRUE(model()->tutorialFlag);
        // Only Rome sets the balances and the reward.
        EXPECT_EQ(GameScoreDetails::getInstance()->getTicketStubs(), 33);
        EXPECT_FALSE(game->dailyRewardPending);
    }
    // The small catalogue lacks the other cities' stalls: they are left out with a line.
    EXPECT_TRUE(logContains("starter layout: o803 is not in the catalogue, left out"));

    BaseGameLayer::destroyInstance();
    MapLayer::destroyInstance();
    BaseGameLayer::getLayer();
    // One past the last city. The map stays empty, yet both flags are set just as for a city that
    // gets its starter layout.
    loadAt(6);
    EXPECT_TRUE(model()->objectList->empty());
    EXPECT_TRUE(model()->starterLayoutFlag);
    EXPECT_TRUE(model()->tutorialFlag);
}

TEST_F(LoaderCasesTest, CityFilesCountAsUnlockedCitiesAndTheOlderLayoutIsRead) {
    const int now = BaseGameLayer::getCurrentTimeinMillis();
    // The files count by being there, even with no objects in them, which makes the unlocked count
    // 3. City 2, which the session file below names as current, is deliberately not among them.
    for (int city : {1, 3, 5})
        std::ofstream(SessionFiles::cityFilePath(city))
            << R"({"gameObjects":[],"expansionData":{"currentExpansion":"14","expansionBitValue":"0"}})";
    // The older one-file layout: objects in the session file, with their link ids; no version.
    std::ofstream(SessionFiles::sessionInfoPath())
        << R"({"gameScores":{"points":"5","ticketStubs":"70","gems":"3","level_id":"6","currentCity":"2","timeStamp":")"
        << now << R"("},"completedQuests":[],"gameObjects":[{"objId":"o13","objRowId":"13","objColId":"3",)"
        << R"("objCatCode":"3","linkid":"saved-link","objState":"2","isRotated":"1","objTimeStamp":")" << now
        << R"("}],"expansionData":{"currentExpansion":"14","expansionBitValue":"0"}})";
    game->shipTutorialOwed = true;  // as the root scene starts
    loadAt(1);
    EXPECT_EQ(model()->unlockedCityCount, 3);
    EXPECT_TRUE(logContains("unlockCityObjetcs is in nyc city = 3"));
    EXPECT_EQ(game->currentCityId, 2);
    // Above level 4 without the version the ship tutorial stays owed.
    EXPECT_TRUE(game->shipTutorialOwed);
    // The one record of the session file and nothing else: had the starter layout been placed, its
    // tent would stand here too.
    ASSERT_EQ(model()->objectList->count(), 1u);
    EXPECT_EQ(object(0)->getLinkId(), "saved-link");
    EXPECT_TRUE(object(0)->isFlipX());
    EXPECT_EQ(object(0)->getObjectState(), 2);
    // Paris has no file yet: the first save writes the two-file layout for it.
    game->saveGameProgress(false);
    EXPECT_TRUE(SessionFiles::exists(SessionFiles::cityFilePath(2)));
    EXPECT_EQ(readFile(SessionFiles::sessionInfoPath()).find("gameObjects"), std::string::npos);
}

// Of the five records only the last can be loaded. Each of the others differs from it in a single
// field: a path as the id, an unknown code, row 0, or category 7 in place of 3. So that field
// alone can be why a record is dropped, and the count of 1 covers all four.
TEST_F(LoaderCasesTest, RecordsOfUnknownCodesUnsafeNamesOrOffTheGridAreLeftOut) {
    std::ofstream(SessionFiles::sessionInfoPath())
        << R"({"gameScores":{"points":"0","ticketStubs":"1","gems":"1","level_id":"1","currentVersion":"2.0.0"},"completedQuests":[]})";
    std::ofstream(SessionFiles::cityFilePath(1))
        << R"({"gameObjects":[)"
        << R"({"objId":"../../evil","objRowId":"13","objColId":"3","objCatCode":"3","objState":"2","objTimeStamp":"0"},)"
        << R"({"objId":"o999","objRowId":"13","objColId":"3","objCatCode":"3","objState":"2","objTimeStamp":"0"},)"
        << R"({"objId":"o13","objRowId":"0","objColId":"3","objCatCode":"3","objState":"2","objTimeStamp":"0"},)"
        << R"({"objId":"o13","objRowId":"13","objColId":"3","objCatCode":"7","objState":"2","objTimeStamp":"0"},)"
        << R"({"objId":"o13","objRowId":"13","objColId":"3","objCatCode":"3","objState":"2","objTimeStamp":"0"}],)"
        << R"("expansionData":{"currentExpansion":"14","expansionBitValue":"0"}})";
    loadAt(1);
    ASSERT_EQ(model()->objectList->count(), 1u);
    EXPECT_EQ(object(0)->getRowId(), 13);
    EXPECT_TRUE(logContains("o999 is not in the catalogue"));
    EXPECT_TRUE(logContains("o13 at (0, 3) leaves the grid"));
    EXPECT_FALSE(game->shipTutorialOwed);
}

TEST_F(LoaderCasesTest, APurchaseCreditedWhileLoadingIsSavedOnTheFirstMapTick) {
    // A fresh wallet holds 8 bananas, so 7 redeemed points make the 15 expected below.
    java->setAnswer("getRedeemPoints", 7);
    loadAt(1);
    EXPECT_EQ(GameScoreDetails::getInstance()->getBananas(), 15);
    // The load writes nothing itself. The credit is only in memory until update() saves it, and
    // that save is also the one upload counted at the end.
    EXPECT_FALSE(SessionFiles::exists(SessionFiles::sessionInfoPath()));
    model()->update();
    const std::string info = readFile(SessionFiles::sessionInfoPath());
    EXPECT_NE(info.find("\"gems\" : \"15\""), std::string::npos) << info;
    EXPECT_EQ(java->countOf("uploadUserSessionJNI"), 1);
}

TEST_F(LoaderCasesTest, NotificationsListConstructionsAndCookingBySetting) {
    loadAt(1);
    const std::string path = cacheDir() + "tmbNotifications.json";
    // Sets both settings on each call, since UserDefault keeps them from one call to the next. It
    // returns the raw text, so the checks depend on the exact spaces and line breaks of the file.
    auto write = [&](bool constructions, bool products) {
        engine::UserDefault::getInstance()->setBoolForKey("IsConNotOn", constructions);
        engine::UserDefault::getInstance()->setBoolForKey("IsBusNotOn", products);
        SessionData* data = SessionData::create();
        data->createFileForNotifications();
        return readFile(path);
    };
    // With both settings off the file is still written, holding an empty list.
    EXPECT_EQ(write(false, false), "{\"notificationObjects\": [] \n } \n");
    // The fun attraction under construction with 90 s left.
    auto* fun = dynamic_cast<FunGameObject*>(model()->objectList->objectAtIndex(1));
    ASSERT_NE(fun, nullptr);
    fun->setObjectState(1);
    // Puts the end of the construction 90 s ahead whatever its duration. With a duration of 300000
    // ms, for example, the start lies 210000 ms back, which leaves 90000.
    fun->setStartTime(BaseGameLayer::getCurrentTimeinMillis() - fun->GetconstructionDuration() + 90000);
    const std::string on = write(true, false);
    EXPECT_NE(on.find("\"timeStamp\" : \"90000\",\n\"label\" : \"Strongman Bell\",\n\"flag\" : \"2\""),
              std::string::npos)
        << on;
}

TEST_F(LoaderCasesTest, ASaveKilledAtAnyMomentLeavesTheOldPairOrTheNew) {
    loadAt(1);
    game->saveGameProgress(false);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // The child gets a copy of the game and the same folder on disk. The parent doesn't save
        // again, so what changes in the files from here on is the child's work.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Has no way out on purpose: leaving the loop would let the child run on through the
            // test as a second copy. SIGKILL can't be caught, so it stops wherever it is, possibly
            // between two file operations.
            for (;;) {
                GameScoreDetails::getInstance()->setTickets(
                    GameScoreDetails::getInstance()->getTicketStubs() + 1);
                // Each save carries its own time in both files.
                engine::Clock::advanceMicros(1000);
                game->saveGameProgress(false);
            }
        }
        // A different moment each round, measured in the child's own progress.
        const std::string info = SessionFiles::sessionInfoPath();
        int seen = 0;
        // Polls instead of sleeping, from 20'000 checks in the first round up to 240'000 in the
        // twelfth, so the kill falls later each time. Adding up the results also shows that the
        // session info was seen at least once while the child was saving.
        for (int spin = 0; spin < (round + 1) * 20000; ++spin) seen += std::filesystem::exists(info);
        EXPECT_GT(seen, 0);
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the recovery runs, or both processes could be working on
        // the same files.
        waitpid(child, &status, 0);
        // The next start finishes or drops what the stop left, then reads one save.
        SessionFiles::finishInterruptedSave();
        CustomDictionary* scores = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(info);
        CustomDictionary* city = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(SessionFiles::cityFilePath(1));
        ASSERT_NE(scores, nullptr);
        ASSERT_NE(city, nullptr);
        // Equal stamps show that both files come from one save. The child moves the clock on by 1
        // ms before each save, so a file from one save beside a file from the next would differ
        // here.
        EXPECT_EQ(SessionFiles::clock(scores->objectForKeyAs<engine::Dictionary>("gameScores"), "timeStamp"),
                  SessionFiles::clock(city->objectForKeyAs<engine::Dictionary>("otherData"), "timeStamp"));
        scores->release();
        city->release();
    }
}

TEST_F(LoaderCasesTest, TenSecondsAwayAtIntervalThreeSellThreeRoundsAndTenBananaSteps) {
    loadAt(1);
    game->setMapViewLink(MapViewBridge::shared());
    auto* stall = dynamic_cast<StallGameObject*>(model()->objectList->objectAtIndex(2));
    ASSERT_NE(stall, nullptr);
    ASSERT_GE(stall->getProducts()->count(), 1u);
    auto* line = dynamic_cast<BusinessProduct*>(stall->getProducts()->objectAtIndex(0));
    line->setProductState(BusinessProduct::kSelling);
    line->setCurrentMakes(20);
    game->offlineSellingInterval = 3;
    // The pause marks the start of the absence and calculateOfflineSellings its end, so the clock
    // has to move between the two calls.
    game->socialGamePaused();
    engine::Clock::advanceMicros(10'000'000);
    game->calculateOfflineSellings();
    // One unit a second for a banana product, one a round of three seconds for the others.
    EXPECT_EQ(line->getCurrentMakes(), line->isBananaProduct() ? 10 : 17);
    const int earned = line->isBananaProduct() ? stall->getPendingBananas() : stall->getPendingTickets();
    EXPECT_EQ(earned, (line->isBananaProduct() ? 10 : 3) * line->getUnitIncome());
    // The offline totals are compared for tickets only, and only if something was earned, since a
    // unit income of 0 would leave nothing to announce.
    if (!line->isBananaProduct() && earned > 0) {
        EXPECT_TRUE(game->offlineEarningsPending);
        EXPECT_EQ(game->offlineTickets, earned);
    }
    game->setMapViewLink(nullptr);
}

TEST_F(LoaderCasesTest, AMissingPictureIsAskedForElevenTimesAndCategorySevenIsSkipped) {
    const std::string log = scratchDir() + "requests.log";
    DevServerProcess server;
    ASSERT_TRUE(server.start(
        {"--content", TEMBOLARIA_BINARY_DIR "/package", "--data", scratchDir() + "server", "--log", log}));
    Network::sharedInstance()->setServerAddress(server.url());
    game->deviceId = "device-42";
    std::filesystem::create_directories(cacheDir() + "Resources");
    std::filesystem::create_directories(cacheDir() + "Images");
    std::ofstream(SessionFiles::sessionInfoPath())
        << R"({"gameScores":{"points":"0","ticketStubs":"1","gems":"1","level_id":"1","currentVersion":"2.0.0"},"completedQuests":[]})";
    // The category 7 record must stay off the map, but its picture is requested all the same,
    // which is what the log is searched for.
    std::ofstream(SessionFiles::cityFilePath(1))
        << R"({"gameObjects":[{"objId":"o4242","objRowId":"13","objColId":"3","objCatCode":"7","objState":"2"}],)"
        << R"("expansionData":{"currentExpansion":"14","expansionBitValue":"0"}})";
    loadAt(1);
    // Stopped before the log is read, so that no further request can be added to it.
    server.stop();
    Network::destroyInstance();
    EXPECT_TRUE(model()->objectList->empty());
    std::istringstream in(readFile(log));
    int asked = 0;
    // Adds 1 for each log line that has the code, so the sum is the number of requests for this
    // object.
    for (std::string line; std::getline(in, line);) asked += line.find("code=o4242") != std::string::npos;
    EXPECT_EQ(asked, 11) << readFile(log);
    game->deviceId.clear();
}

TEST_F(LoaderCasesTest, TheStarterTentOfALaterCityFetchesItsPictureBeforeItStands) {
    DevServerProcess server;
    ASSERT_TRUE(server.start({"--content", TEMBOLARIA_BINARY_DIR "/package", "--data", scratchDir() + "server"}));
    Network::sharedInstance()->setServerAddress(server.url());
    game->deviceId = "device-42";
    std::filesystem::create_directories(cacheDir() + "Resources");
    std::filesystem::create_directories(cacheDir() + "Images");
    // No session file was written, so the city gets its starter layout, and the tent's picture has
    // to come from the server during this call.
    loadAt(2);
    server.stop();
    Network::destroyInstance();
    ASSERT_GE(model()->objectList->count(), 1u);
    EXPECT_EQ(object(0)->getObjectId(), "o527");
    EXPECT_TRUE(std::filesystem::exists(cacheDir() + "Images/o527_1.png"));
    game->deviceId.clear();
}

TEST_F(LoaderCasesTest, AMirroredActComesBackMirroredWithItsMudPatch) {
    const int now = BaseGameLayer::getCurrentTimeinMillis();
    std::ofstream(SessionFiles::sessionInfoPath())
        << R"({"gameScores":{"points":"0","ticketStubs":"1","gems":"1","level_id":"1","currentVersion":"2.0.0"},"completedQuests":[]})";
    // Two records of the same code, one rotated and one not, so the mirroring is seen to follow
    // the record and not the kind of act. The mud patch has to turn with its act.
    std::ofstream(SessionFiles::cityFilePath(1))
        << R"({"gameObjects":[{"objId":"o27","objRowId":"20","objColId":"20","objCatCode":"4","linkid":"","objState":"2",)"
        << R"("isRotated":"1","objTimeStamp":")" << now
        << R"("},{"objId":"o27","objRowId":"25","objColId":"25",)"
        << R"("objCatCode":"4","linkid":"","objState":"2","isRotated":"0","objTimeStamp":")" << now
        << R"("}],)"
        << R"("expansionData":{"currentExpansion":"34","expansionBitValue":"0"}})";
    loadAt(1);
    ASSERT_EQ(model()->objectList->count(), 2u);
    EXPECT_TRUE(object(0)->isFlipX());
    ASSERT_NE(object(0)->getMudPatch(), nullptr);
    EXPECT_TRUE(object(0)->getMudPatch()->isFlipX());
    EXPECT_FALSE(object(1)->isFlipX());
    EXPECT_FALSE(object(1)->getMudPatch()->isFlipX());
    EXPECT_EQ(object(0)->getObjectState(), 2);
    EXPECT_TRUE(logContains("acts object is"));
    // Occupied where it stands.
    EXPECT_GE(model()->getGrid(20, 20)->getSessionID(), 0);
}

TEST_F(LoaderCasesTest, AnObjectInTheMiddleOfAnEditIsSavedWhereItWasLastCommitted) {
    loadAt(1);
    GameObject* fun = object(1);
    // Read before the edit, as these are the committed values the file must show. The object
    // itself is then moved five rows and columns on and mirrored.
    const int row = fun->getRowId(), col = fun->getColId();
    BaseGameLayer* view = BaseGameLayer::getLayer();
    view->setTempObject(fun, BaseGameLayer::PlacementEdit, fun->getPositionX() + 1, fun->getPositionY() + 1);
    fun->setPosition(row + 5, col + 5);
    fun->setFlipX(true);
    game->saveGameProgress(false);
    const std::string city = readFile(SessionFiles::cityFilePath(1));
    // Id, row and column are matched as one run of text, so the position found is sure to belong
    // to o13 and not to another object.
    const std::string place = "\"objId\" : \"o13\",\n\"objRowId\" : \"" + std::to_string(row) +
                              "\",\n\"objColId\" : \"" + std::to_string(col) + "\"";
    EXPECT_NE(city.find(place), std::string::npos) << city;
    // Mirroring belongs to the open edit as much as the new place does, so nothing may be saved as
    // rotated.
    EXPECT_EQ(city.find("\"isRotated\" : \"1\""), std::string::npos);
    BaseGameLayer::resetTempObject();
}

TEST_F(LoaderCasesTest, GoingToTheBackgroundPutsAnEditBackAndCommitsIt) {
    loadAt(1);
    GameObject* fun = object(1);
    const int row = fun->getRowId(), col = fun->getColId();
    BaseGameLayer* view = BaseGameLayer::getLayer();
    view->setTempObject(fun, BaseGameLayer::PlacementEdit, fun->getPositionX() + 1, fun->getPositionY() + 1);
    // Onto the tent: no valid place.
    fun->setPosition(8, 8);
    // Marks the new place as refused, so the edit can't be settled there and the old row and
    // column have to come back.
    BaseGameLayer::isPreviousMoveValid = false;
    // This flag sets the case apart from the test above, where the edit stays open and only the
    // file shows the old place. Here the save has to end the edit: no temporary object is left,
    // and the object itself is back.
    game->inBackground = true;
    game->saveGameProgress(false);
    game->inBackground = false;
    EXPECT_EQ(BaseGameLayer::getTempObj(), nullptr);
    EXPECT_EQ(fun->getRowId(), row);
    EXPECT_EQ(fun->getColId(), col);
    const std::string city = readFile(SessionFiles::cityFilePath(1));
    EXPECT_NE(city.find("\"objId\" : \"o13\",\n\"objRowId\" : \"" + std::to_string(row) + "\""),
              std::string::npos);
}

}  // namespace
