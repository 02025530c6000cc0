/*
 * Saves a game to its files and loads it back, checking both the text written and the state
 * restored. A save writes a session info file with balances and quests, and a city file with the
 * map's objects; loading brings them back into the wallet, the quest controller and the map model.
 * With no readable session file, loading falls back to the starter layout. The wallet and the
 * quests outlive the map, so a test changes values in memory between save and load to show that
 * the result came from the files.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "catalogue/ActsEntity.h"
#include "catalogue/FoodEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "map/ActsGameObject.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessProduct.h"
#include "map/FoodGameObject.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "map/StallGameObject.h"
#include "map/TentGameObject.h"
#include "progress/Quest.h"
#include "progress/QuestsController.h"
#include "progress/Task.h"
#include "save/SessionData.h"
#include "save/SessionFiles.h"
#include "shell/CustomDictionary.h"
#include "shell/DeviceHandler.h"
#include "shell/GameScoreDetails.h"
#include "support/SavedGameFixture.h"

namespace {

class SessionFileTest : public SavedGameFixture {
  protected:
    void SetUp() override {
        SavedGameFixture::SetUp();
        keepSavedObjects();
        startInRome();
    }
    // Drops the map and loads it again from the files, with the wallet's tickets cleared first.
    void reload() {
        // The wallet keeps its values when the map goes, so without the zero a later 700 would
        // prove nothing about the file.
        dropMap();
        GameScoreDetails::getInstance()->setTickets(0);
        load();
    }
};

TEST_F(SessionFileTest, FirstRunLaysOutRomeAndTheFirstSaveWritesBothFilesInTheirOrder) {
    load();
    ASSERT_NE(byCode("o225"), nullptr);
    ASSERT_NE(byCode("o13"), nullptr);
    ASSERT_NE(byCode("o9"), nullptr);
    EXPECT_EQ(byCode("o225")->getRows(), 8);
    EXPECT_EQ(byCode("o225")->getObjectState(), 1);
    EXPECT_EQ(byCode("o13")->getObjectState(), 2);
    EXPECT_EQ(byCode("o9")->getObjectState(), 2);
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    EXPECT_EQ(wallet->getTicketStubs(), 700);
    // Bananas are saved under the key "gems", where the same 8 appears in the text below.
    EXPECT_EQ(wallet->getBananas(), 8);
    EXPECT_EQ(wallet->getCurrentLevel(), 1);
    EXPECT_TRUE(game->dailyRewardPending);
    EXPECT_EQ(game->dailyRewardDay, 1);
    EXPECT_TRUE(model()->starterLayoutFlag);
    EXPECT_TRUE(model()->tutorialFlag);
    // Nothing was written while loading.
    EXPECT_FALSE(SessionFiles::exists(SessionFiles::sessionInfoPath()));
    EXPECT_EQ(model()->unlockedCityCount, 0);

    game->saveGameProgress(true);
    const std::string info = readFile(SessionFiles::sessionInfoPath());
    // Must equal the stamp written by the save just above, which holds only while the clock stands
    // still between the two.
    const int now = BaseGameLayer::getCurrentTimeinMillis();
    const std::string scores =
        "{\"gameScores\": { \n\"points\" : \"0\",\n\"ticketStubs\" : \"700\",\n\"gems\" : \"8\",\n"
        "\"level_id\" : \"1\",\n\"currentCity\" : \"1\",\n\"ticketProductsCount\" : \"0\",\n"
        "\"bolts\" : \"0\",\n\"currentVersion\" : \"2.0.0\",\n\"timeStamp\" : \"" +
        std::to_string(now) + "\"\n";
    // Only the start of the file is compared, up to the time stamp; the sections after it are
    // checked for their order.
    EXPECT_EQ(info.substr(0, scores.size()), scores) << info;
    const std::size_t rewards = info.find("\"rewardsData\""), ship = info.find("\"shipTutorialData\""),
                      done = info.find("\"completedQuests\""), running = info.find("\"inPrograssQuests\""),
                      index = info.find("\"lastPurchasedShipItemIndex\"");
    // npos is the largest size_t, so a missing key fails one of these comparisons or the last
    // check: the chain proves presence as well as order.
    EXPECT_LT(rewards, ship);
    EXPECT_LT(ship, done);
    EXPECT_LT(done, running);
    EXPECT_LT(running, index);
    EXPECT_NE(index, std::string::npos);

    const std::string city = readFile(SessionFiles::cityFilePath(1));
    // The tent carries no time stamp; the stall its products and its three pending amounts.
    EXPECT_NE(
        city.find(
            "\"objId\" : \"o225\",\n\"objRowId\" : \"7\",\n\"objColId\" : \"7\",\n\"objCatCode\" : \"1\",\n"
            "\"linkid\" : \"\",\n\"objState\" : \"1\",\n\"isRotated\" : \"0\"\n"),
        std::string::npos)
        << city;
    EXPECT_NE(
        city.find("\"pendingTickets\" : \"0\",\n\"pendingPoints\" : \"0\",\n\"pendingBananas\" : \"0\""),
        std::string::npos);
    // A start time is written only for a product that is cooking, and a new stall has none.
    EXPECT_EQ(city.find("productStartTime"), std::string::npos);
    EXPECT_NE(city.find("\"currentExpansion\" : \"14\""), std::string::npos);
    EXPECT_NE(city.find("\"otherData\""), std::string::npos);
    // Uploaded once both were written.
    EXPECT_EQ(java->countOf("uploadUserSessionJNI"), 1);
}

TEST_F(SessionFileTest, SaveReloadAndCompareObjectsStatesProductsAndBalances) {
    load();
    auto* stall = dynamic_cast<StallGameObject*>(byCode("o9"));
    ASSERT_NE(stall, nullptr);
    ASSERT_GT(stall->getProducts()->count(), 0u);
    auto* line = dynamic_cast<BusinessProduct*>(stall->getProducts()->objectAtIndex(0));
    line->setProductState(BusinessProduct::kSelling);
    line->setCurrentMakes(5);
    // The second argument picks the amount, 0 being tickets. The 40 wait on the stall and stay out
    // of the wallet, which still holds 700 after the reload.
    stall->updatePendingScores(40, 0);
    byCode("o13")->setFlipX(true);
    GameScoreDetails::getInstance()->setBolts(3);
    // Quest progress goes through the same file.
    QuestsController* quests = QuestsController::getInstance();
    ASSERT_GT(quests->getInPrograssQuests()->count(), 0u);
    auto* quest = dynamic_cast<Quest*>(quests->getInPrograssQuests()->objectAtIndex(0));
    ASSERT_GT(quest->getTasks()->count(), 0u);
    auto* task = dynamic_cast<Task*>(quest->getTasks()->objectAtIndex(0));
    task->setCompletedActions(1);
    game->saveGameProgress(false);
    // The quest objects survive the reload, so the 1 read at the end through this same pointer
    // must come from the file.
    task->setCompletedActions(0);

    // An interval this long leaves no room for offline sales, so the 5 makes and 40 tickets can be
    // compared as saved.
    game->offlineSellingInterval = 1000000;
    reload();
    EXPECT_FALSE(model()->starterLayoutFlag);
    EXPECT_TRUE(model()->sessionLoadedFlag);
    ASSERT_EQ(model()->objectList->count(), 3u);
    EXPECT_TRUE(byCode("o13")->isFlipX());
    EXPECT_FALSE(byCode("o9")->isFlipX());
    auto* back = dynamic_cast<StallGameObject*>(byCode("o9"));
    ASSERT_NE(back, nullptr);
    auto* restored = dynamic_cast<BusinessProduct*>(back->getProducts()->objectAtIndex(0));
    EXPECT_EQ(restored->getProductState(), BusinessProduct::kSelling);
    EXPECT_EQ(restored->getCurrentMakes(), 5);
    EXPECT_EQ(back->getPendingTickets(), 40);
    EXPECT_EQ(model()->offlineTickets, 40);
    EXPECT_EQ(game->offlineTickets, 40);
    EXPECT_EQ(GameScoreDetails::getInstance()->getTicketStubs(), 700);
    EXPECT_EQ(GameScoreDetails::getInstance()->getBolts(), 3);
    EXPECT_EQ(model()->unlockedCityCount, 1);
    EXPECT_EQ(task->getCompletedActions(), 1);
    // The tent comes back 8 x 8 under construction.
    EXPECT_EQ(byCode("o225")->getObjectState(), 1);
}

TEST_F(SessionFileTest, AnUnreadableFileIsFetchedOnceThenMovedAsideWithTheAlert) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before load() reads it.
    std::ofstream(SessionFiles::sessionInfoPath()) << "{ not json";
    load();
    // The file is still unreadable after the one download request, so loading goes on to the alert
    // instead of asking again.
    EXPECT_EQ(java->countOf("forceDownloadUserSessionJNI"), 1);
    const RecordingJava::Call* alert = java->lastCall("showSimpleAlertJNI");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(0),
              "If you lost your game progress...Please mail us.We will restore your game progress.");
    EXPECT_FALSE(SessionFiles::exists(SessionFiles::sessionInfoPath()));
    bool kept = false;
    // The name is looked for anywhere in the path, so text added around it does not matter. A
    // missing directory makes the iterator throw, which fails the test too.
    for (const auto& entry : std::filesystem::directory_iterator(cacheDir() + "UnreadableSession"))
        kept = kept || entry.path().string().find("SessionInfo.json") != std::string::npos;
    EXPECT_TRUE(kept);
    EXPECT_TRUE(model()->starterLayoutFlag);
    EXPECT_EQ(model()->objectList->count(), 3u);
}

TEST_F(SessionFileTest, OptionalKeysTakeTheirDefaults) {
    std::ofstream(SessionFiles::sessionInfoPath())
        << R"({"gameScores":{"points":"5","ticketStubs":"70","gems":"3","level_id":"2"},"completedQuests":[]})";
    std::ofstream(SessionFiles::cityFilePath(1))
        << R"({"gameObjects":[{"objId":"o13","objRowId":"13","objColId":"3","objCatCode":"7","objState":"2"},)"
        << R"({"objId":"o13","objRowId":"39","objColId":"39","objCatCode":"3","objState":"2","objTimeStamp":"0"}],)"
        << R"("expansionData":{"currentExpansion":"14.7","expansionBitValue":"0"}})";
    // The file has no bolts, and a missing key leaves the wallet as it is: the 9 stays and does
    // not become 0.
    GameScoreDetails::getInstance()->setBolts(9);
    load();
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    EXPECT_EQ(wallet->getTicketStubs(), 70);
    EXPECT_EQ(wallet->getBolts(), 9);
    EXPECT_EQ(game->currentCityId, 1);
    EXPECT_TRUE(game->dailyRewardPending);
    // Category 7 is skipped and an object at (39, 39) would leave the grid only when larger than one tile.
    EXPECT_LE(model()->objectList->count(), 1u);
    // The text 14.7 is cut to 14, not rounded to 15.
    EXPECT_EQ(model()->getCurrentExpansion().x, 14);
}

TEST_F(SessionFileTest, SavesAreRefusedInTheLoaderAndTheMiniGame) {
    for (int state : {GameStateStart, GameStateLoading, GameStateMiniGame, GameStateMiniGameSplash}) {
        forceState(state);
        game->saveGameProgress(true);
        // Nothing in the loop removes the file, so a save let through in one state would fail this
        // check in the later states too.
        EXPECT_FALSE(SessionFiles::exists(SessionFiles::sessionInfoPath())) << state;
    }
    // A save that succeeds here shows that the refusals above came from the game state.
    forceState(GameStateAlert);
    game->saveGameProgress(false);
    EXPECT_TRUE(SessionFiles::exists(SessionFiles::sessionInfoPath()));
}

TEST_F(SessionFileTest, ClocksReadAsTheWrappedThirtyTwoBitValue) {
    EXPECT_EQ(SessionFiles::clockFromText("-5"), -5);
    EXPECT_EQ(SessionFiles::clockFromText("12.9"), 12);
    // 4294967297 is 2^32 + 1 and keeps its low 32 bits, giving 1. 2147483648 is 2^31, one above
    // the largest int, and wraps to INT32_MIN.
    EXPECT_EQ(SessionFiles::clockFromText("4294967297"), 1);
    EXPECT_EQ(SessionFiles::clockFromText("2147483648"), INT32_MIN);
    EXPECT_EQ(SessionFiles::clockFromText("x"), 0);
    // The spelling must stay as it is, since a save already on disk is found by this name. City 6
    // has no file and gets an empty name.
    EXPECT_EQ(SessionFiles::cityFileName(5), "neyworkSession.json");
    EXPECT_EQ(SessionFiles::cityFileName(6), "");
}

TEST_F(SessionFileTest, ExactTextOfASmallSave) {
    BaseGameLayer::getLayer();
    // The clock reads 1000 ms past a wrap of the 32-bit game clock.
    engine::Clock::setManual((4294967296LL * 400 + 1000) * 1000);
    // The manual clock takes microseconds, hence the factor 1000. The 400 full turns of 2^32 ms
    // drop out in 32 bits and leave 1000, the stamp expected at the end of the file.
    ASSERT_EQ(BaseGameLayer::getCurrentTimeinMillis(), 1000);
    auto* tent = new TentGameObject(8, 8, "o225", "");
    tent->setPosition(7, 7);
    tent->setObjectState(2);
    auto* actEntity = dynamic_cast<ActsEntity*>(game->getActsObject("o27"));
    ASSERT_NE(actEntity, nullptr);
    auto* act = new ActsGameObject(2, 2, "o27", "link-27");
    act->setStoreObject(actEntity);
    act->setPosition(20, 21);
    act->setObjectState(2);
    // A start from before the wrap is negative: 250 ms before zero, so 1250 ms before now. It must
    // be written with its sign.
    act->setStartTime(-250);
    act->setFlipX(true);
    auto* food = new FoodGameObject(2, 2, "o9", "");
    food->setStoreObject(dynamic_cast<FoodEntity*>(game->getFoodObject("o9")));
    food->loadProducts();
    food->setPosition(3, 14);
    food->setObjectState(3);
    food->setStartTime(900);
    // The products cover three saved forms: cooking with a start time, selling with its makes, and
    // the third, left idle as state 1, with neither.
    auto* cooking = dynamic_cast<BusinessProduct*>(food->getProducts()->objectAtIndex(0));
    cooking->setProductState(BusinessProduct::kCooking);
    cooking->setStartTime(900);
    auto* selling = dynamic_cast<BusinessProduct*>(food->getProducts()->objectAtIndex(1));
    selling->setProductState(BusinessProduct::kSelling);
    selling->setCurrentMakes(6);
    food->updatePendingScores(12, 0);
    // The order here is the order in the file. The casts are needed because a braced list in a
    // range-for must have one element type.
    for (GameObject* o :
         {static_cast<GameObject*>(tent), static_cast<GameObject*>(act), static_cast<GameObject*>(food)}) {
        model()->objectList->addObject(o);
        // The list holds its own reference, so the one from new is given up; food and its products
        // are still read below and live on through the list.
        o->release();
    }
    ASSERT_TRUE(SessionData::create()->saveCitySession(1));
    // The codes are read from the products, so only the layout is fixed. The list closes after the
    // third, so a fourth product would fail the comparison.
    const std::string products =
        "\"products_data\": [ { \n\"productCode\" : \"" + cooking->getCode() +
        "\",\n\"productState\" : \"2\",\n\"productStartTime\" : \"900\"\n }, \n { \n"
        "\"productCode\" : \"" +
        selling->getCode() +
        "\",\n\"productState\" : \"4\",\n\"productCurrentMakes\" : \"6\"\n }, \n { \n"
        "\"productCode\" : \"" +
        dynamic_cast<BusinessProduct*>(food->getProducts()->objectAtIndex(2))->getCode() +
        "\",\n\"productState\" : \"1\"\n } \n], \n";
    // Row comes before column, and the flip is written as isRotated. The tent has no objTimeStamp,
    // while the stall's products stand between its stamp and its pending amounts.
    const std::string expected =
        "{\"gameObjects\": [ { \n"
        "\"objId\" : \"o225\",\n\"objRowId\" : \"7\",\n\"objColId\" : \"7\",\n\"objCatCode\" : \"1\",\n"
        "\"linkid\" : \"\",\n\"objState\" : \"2\",\n\"isRotated\" : \"0\"\n }, \n { \n"
        "\"objId\" : \"o27\",\n\"objRowId\" : \"20\",\n\"objColId\" : \"21\",\n\"objCatCode\" : \"4\",\n"
        "\"linkid\" : \"link-27\",\n\"objState\" : \"2\",\n\"isRotated\" : \"1\",\n\"objTimeStamp\" : "
        "\"-250\"\n }, \n { \n"
        "\"objId\" : \"o9\",\n\"objRowId\" : \"3\",\n\"objColId\" : \"14\",\n\"objCatCode\" : \"6\",\n"
        "\"linkid\" : \"\",\n\"objState\" : \"3\",\n\"isRotated\" : \"0\",\n\"objTimeStamp\" : \"900\",\n" +
        products +
        "\"pendingTickets\" : \"12\",\n\"pendingPoints\" : \"0\",\n\"pendingBananas\" : \"0\"\n } \n], \n"
        "\"expansionData\": { \n\"currentExpansion\" : \"14\",\n\"expansionBitValue\" : \"0\"\n }, \n"
        "\"otherData\": { \n\"timeStamp\" : \"1000\"\n } \n } \n";
    EXPECT_EQ(readFile(SessionFiles::cityFilePath(1)), expected);
}

}  // namespace
