/*
 * Damages, interrupts or ages a saved game and checks what the next load makes of it. The game
 * writes the save itself, the tests then overwrite files or move the engine clock, and reload()
 * stands for the restart. Two files are in play, the session info with the wallet and a city file
 * with the map objects, and the expectations turn on which of them survived. The later tests spoil
 * time instead of bytes, to see that a 32-bit millisecond clock copes with absences longer than it
 * can count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessProduct.h"
#include "map/FunGameObject.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "map/StallGameObject.h"
#include "save/SessionFiles.h"
#include "support/SavedGameFixture.h"
#include "shell/CustomDictionary.h"
#include "shell/DeviceHandler.h"
#include "shell/GameScoreDetails.h"

namespace {

namespace fs = std::filesystem;

// In microseconds, the unit Clock::advanceMicros takes. The game's own clock counts milliseconds,
// so a day is 86'400'000 in the spans of the last test.
constexpr int64_t kDayMicros = 86'400'000'000LL;

// Truncation makes the text the whole content, so an empty string leaves an existing file of zero
// bytes, not a missing one. The temporary stream closes at the end of the statement, so the text
// is written before the caller goes on.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A level-8 player's save in Rome, made by the game itself, then loaded back as a restart would.
class DamagedSaveTest : public SavedGameFixture {
  protected:
    void SetUp() override {
        SavedGameFixture::SetUp();
        keepSavedObjects();
        startInRome();
    }
    GameScoreDetails* wallet() { return GameScoreDetails::getInstance(); }
    // The starter circus with its fun attraction mirrored (so the city file can be told from a
    // fresh layout) and a level-8 wallet.
    void saveAPlayersGame() {
        // The load comes first because byCode needs objects on the map. The wallet values are kept
        // apart from those of a fresh game (level 1, 0 points, 700 tickets, 8 bananas), so a lost
        // wallet can't pass for a kept one.
        reload();
        byCode("o13")->setFlipX(true);
        wallet()->setCurrentLevel(8);
        wallet()->setPoints(9000);
        wallet()->setTickets(5000);
        wallet()->setBananas(55);
        game->saveGameProgress(false);
    }
    // Matches part of the name, so a file set aside under a longer name still counts. With the
    // error code passed in, a folder that doesn't exist gives an empty range and the answer false
    // instead of an exception.
    bool setAside(const std::string& name) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(cacheDir() + "UnreadableSession", ec))
            if (entry.path().filename().string().find(name) != std::string::npos) return true;
        return false;
    }
};

TEST_F(DamagedSaveTest, ADamagedFileCostsNoMoreThanWhatItHeld) {
    struct Damage {
        const char* name;
        std::string (*spoil)(const std::string&);
    } damages[] = {
        {"cut short", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"not JSON", [](const std::string&) { return std::string("<html>502 Bad Gateway</html>"); }},
    };
    struct Target {
        const char* name;
        bool info;
        bool city;
    } targets[] = {{"session info", true, false}, {"city file", false, true}, {"both", true, true}};
    for (const Damage& damage : damages) {
        for (const Target& target : targets) {
            SCOPED_TRACE(std::string(damage.name) + ", " + target.name);
            // All nine rounds share one cache directory. Without this a file set aside in an
            // earlier round would satisfy setAside, and the round would start from the last one's
            // save.
            fs::remove_all(cacheDir() + "OwnerSession");
            fs::remove_all(cacheDir() + "UnreadableSession");
            fs::create_directories(cacheDir() + "OwnerSession");
            saveAPlayersGame();
            const std::string info = SessionFiles::sessionInfoPath();
            const std::string rome = SessionFiles::cityFilePath(1);
            if (target.info) writeFile(info, damage.spoil(readFile(info)));
            if (target.city) writeFile(rome, damage.spoil(readFile(rome)));
            // Counted after the save is made, so that alerts from the load inside saveAPlayersGame
            // stay out of the difference.
            const int alertsBefore = java->countOf("showSimpleAlertJNI");

            reload();
            EXPECT_EQ(java->countOf("showSimpleAlertJNI") - alertsBefore, 1) << "one damaged save, one alert";
            EXPECT_EQ(setAside("SessionInfo.json"), target.info);
            EXPECT_EQ(setAside("romeSession.json"), target.city);
            // The wallet lives in the session info, the circus in the city file.
            EXPECT_EQ(wallet()->getCurrentLevel(), target.info ? 1 : 8);
            EXPECT_EQ(wallet()->getPoints(), target.info ? 0 : 9000);
            EXPECT_EQ(wallet()->getTicketStubs(), target.info ? 700 : 5000);
            EXPECT_EQ(wallet()->getBananas(), target.info ? 8 : 55);
            ASSERT_NE(byCode("o13"), nullptr);
            // The attraction is there either way: mirrored if the saved circus was read,
            // unmirrored if the fresh layout took its place.
            EXPECT_EQ(byCode("o13")->isFlipX(), !target.city);

            // What survived survives the next save too.
            game->saveGameProgress(false);
            reload();
            EXPECT_EQ(wallet()->getCurrentLevel(), target.info ? 1 : 8);
            ASSERT_NE(byCode("o13"), nullptr);
            EXPECT_EQ(byCode("o13")->isFlipX(), !target.city);
        }
    }
}

TEST_F(DamagedSaveTest, WithoutItsSessionInfoTheCityTheLastSaveWroteIsLoaded) {
    saveAPlayersGame();
    // Paris saved last, then the session info lost.
    game->currentCityId = 2;
    wallet()->setCurrentCityID(2);
    // Puts the Paris save a second after Rome's on the game's clock. Once the session info is
    // emptied, only the city files are left to tell which was written last.
    engine::Clock::advanceMicros(1'000'000);
    game->saveGameProgress(false);
    writeFile(SessionFiles::sessionInfoPath(), "");
    // Memory is put back to Rome, so the 2 expected below can come only from the reload.
    game->currentCityId = 1;
    wallet()->setCurrentCityID(1);
    reload();
    EXPECT_EQ(game->currentCityId, 2);
    EXPECT_EQ(wallet()->getCurrentCityID(), 2);
    EXPECT_FALSE(model()->starterLayoutFlag);
}

// The folder after a save stopped at each of its steps: the pending files (hidden), the commit
// note, and which renames were done. The next start finds the old pair or the new one, never a mix.
TEST_F(DamagedSaveTest, ASaveStoppedBetweenItsTwoFilesLeavesTheOldPairOrTheNew) {
    const std::string folder = SessionFiles::folderPath();
    struct Stop {
        const char* name;
        bool infoPending, cityPending, note, infoRenamed, cityRenamed;
        // Equal to the note column in each row: the commit note is the turning point. Without it
        // pending files are dropped and the old pair stays; with it the remaining renames are
        // carried out.
        bool expectNew;
    } stops[] = {
        {"after the session info's pending file", true, false, false, false, false, false},
        {"after both pending files", true, true, false, false, false, false},
        {"after the note", true, true, true, false, false, true},
        {"between the two renames", false, true, true, true, false, true},
        {"before the note's removal", false, false, true, true, true, true},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeFile(folder + "SessionInfo.json", R"({"pair":"old"})");
        writeFile(folder + "romeSession.json", R"({"pair":"old"})");
        const std::string next = R"({"pair":"new"})";
        if (stop.infoPending) writeFile(folder + ".pending-SessionInfo.json", next);
        if (stop.cityPending) writeFile(folder + ".pending-romeSession.json", next);
        // A rename already done shows as new text under the final name and no pending file, so no
        // row sets both flags for the same file.
        if (stop.infoRenamed) writeFile(folder + "SessionInfo.json", next);
        if (stop.cityRenamed) writeFile(folder + "romeSession.json", next);
        if (stop.note) writeFile(folder + ".save-commit", "SessionInfo.json\nromeSession.json\n");

        SessionFiles::finishInterruptedSave();
        const std::string want = stop.expectNew ? next : R"({"pair":"old"})";
        EXPECT_EQ(readFile(folder + "SessionInfo.json"), want);
        EXPECT_EQ(readFile(folder + "romeSession.json"), want);
        // Pending files and the note all begin with a dot, so this finds anything the recovery
        // left behind.
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
}

// The days are chosen around the clock's limits: 2^31 ms is about 24.9 days and 2^32 ms about
// 49.7. So 20 days is still a positive 32-bit difference, 30 days turns negative, and 60 days has
// gone round once and looks like about 10.3.
TEST_F(DamagedSaveTest, WhatFinishedWhileAwayHasFinishedHoweverLongTheAbsence) {
    // The absences in days; -1 stands for exactly one turn of the 32-bit clock, which it reads as
    // no time at all.
    for (int days : {1, 20, 30, 60, 400, 1825, -1}) {
        SCOPED_TRACE(days);
        fs::remove_all(SessionFiles::folderPath());
        fs::create_directories(SessionFiles::folderPath());
        BaseGameLayer::destroyInstance();
        MapLayer::destroyInstance();
        load();
        // A construction and a cooking product, each started just now.
        auto* fun = dynamic_cast<FunGameObject*>(byCode("o13"));
        auto* stall = dynamic_cast<StallGameObject*>(byCode("o9"));
        ASSERT_TRUE(fun && stall);
        const int now = BaseGameLayer::getCurrentTimeinMillis();
        fun->setObjectState(1);
        fun->setStartTime(now);
        auto* product = dynamic_cast<BusinessProduct*>(stall->getProducts()->objectAtIndex(0));
        product->setProductState(BusinessProduct::kCooking);
        product->setStartTime(now);
        stall->setStartTime(now);
        stall->setObjectState(3);
        game->saveGameProgress(false);
        const std::string savedText = readFile(SessionFiles::cityFilePath(1));

        // The extra 60'000'000 takes the absence a minute past whole days. The other value is 2^32
        // ms in microseconds, which brings the 32-bit clock back to where it stood.
        engine::Clock::advanceMicros(days > 0 ? days * kDayMicros + 60'000'000 : 4'294'967'296'000LL);
        // Cleared so that a true value below is the reload's doing.
        game->dailyRewardPending = false;
        reload();
        fun = dynamic_cast<FunGameObject*>(byCode("o13"));
        stall = dynamic_cast<StallGameObject*>(byCode("o9"));
        ASSERT_TRUE(fun && stall);
        EXPECT_GE(fun->getObjectState(), 2) << "the construction has ended";
        EXPECT_EQ(stall->getObjectState(), 4) << "the product is ready";
        product = dynamic_cast<BusinessProduct*>(stall->getProducts()->objectAtIndex(0));
        EXPECT_EQ(product->getProductState(), BusinessProduct::kReady);
        // A day away continues the login streak; longer restarts it, with day 1 due.
        EXPECT_EQ(model()->rewardedDay, days == 1 ? 2 : 1);
        EXPECT_TRUE(game->dailyRewardPending);
        // The save still holds the 32-bit clock.
        EXPECT_NE(savedText.find("\"objTimeStamp\" : \"" + std::to_string(now) + "\""), std::string::npos);
    }
}

TEST_F(DamagedSaveTest, ATimerLeftRunningInTheBackgroundEndsAfterWeeks) {
    load();
    auto* fun = dynamic_cast<FunGameObject*>(byCode("o13"));
    ASSERT_NE(fun, nullptr);
    fun->setObjectState(1);
    fun->setStartTime(BaseGameLayer::getCurrentTimeinMillis());
    fun->SetconstructionDuration(60000);
    // 30 days read as a negative 32-bit difference.
    engine::Clock::advanceMicros(30 * kDayMicros);
    // No reload here: the object and its start time live through the 30 days, and a single
    // update() has to see the end.
    fun->update();
    EXPECT_EQ(fun->getObjectState(), 2);

    // Long absences and a clock set back share the same 32 bits. Taken as unsigned, 48 days is
    // 4'147'200'000 and must count as elapsed, while an hour back is 4'291'367'296 and must come
    // out as -3'600'000, so the border lies between the two.
    struct Span {
        long long millis;
        long long elapsed;
    } spans[] = {
        {0, 0}, {86'400'000LL, 86'400'000LL}, {30LL * 86'400'000, 30LL * 86'400'000},
        {48LL * 86'400'000, 48LL * 86'400'000},
        {-3'600'000, -3'600'000},  // the clock set back an hour: not started yet
    };
    const int32_t start = 123456789;
    for (const Span& span : spans) {
        // Added as unsigned, where wrapping is defined. For 30 days the sum 2'715'456'789 becomes
        // -1'579'510'507 as int32_t, and a 32-bit subtraction of start would give -1'702'967'296
        // instead of 2'592'000'000.
        const auto later = static_cast<int32_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(span.millis));
        EXPECT_EQ(BaseGameLayer::elapsedMillis(later, start), span.elapsed) << span.millis;
    }
}

}  // namespace
