/*
 * Drives the level store, a shared instance, through its settings, scores, level layouts and small
 * tables. Settings and layouts come from files in the cache folder or, failing that, from the
 * package, and edits stay in memory until a save is asked for. So a test that needs a certain file
 * writes it before the store() call that creates the instance, and destroys an existing instance
 * first. Static helpers for binary text are checked along the way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/sound/SoundEngine.h"
#include "shell/CustomDictionary.h"

namespace {

class LevelStore : public MiniGameFixture {
protected:
    ScoreAndLevel* store() { return ScoreAndLevel::sharedGameLayer(); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // store reads it.
    void writeSettings(const std::string& json) { std::ofstream(cacheDir() + "CG_Settings.json") << json; }
};

TEST_F(LevelStore, SettingBitsSetSwitchesAndTheSound) {
    // Bit 0 is the music, bit 1 the effects, bit 2 the photo: 5 is 101, music and photo without
    // effects. The fourth bit of 9 (1001) sets none of them, text that is no number counts as 0,
    // and -3 acts by its digits 11.
    const struct {
        const char* setting;
        bool music, effects, photo;
    } cases[] = {{"7", true, true, true}, {"5", true, false, true}, {"0", false, false, false},
                 {"abc", false, false, false}, {"-3", true, true, false}, {"9", true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        // The switches are decoded while the store is created, so each row needs a new instance,
        // with its file written before the store() call.
        ScoreAndLevel::destroyInstance();
        writeSettings(std::string("{\"Setting\": \"") + c.setting + "\", \"Tutorial\": \"1\"}");
        // Drops the calls recorded earlier, so that a pauseMusic found below comes from this
        // creation.
        sound->clear();
        ScoreAndLevel* s = store();
        EXPECT_EQ(s->musicOn, c.music);
        EXPECT_EQ(s->effectsOn, c.effects);
        EXPECT_EQ(s->photoOn, c.photo);
        EXPECT_FLOAT_EQ(engine::SoundEngine::shared().getEffectsVolume(), c.effects ? 0.9f : 0.0f);
        EXPECT_EQ(sound->count("pauseMusic") > 0, !c.music);
        // Reads 7 even in the "0" row, so after creation this field does not tell which setting
        // was loaded.
        EXPECT_EQ(s->settingValue, 7) << "set at the end of creation";
    }
    // Decoding only sets: a cleared bit leaves a switch on.
    writeSettings("{\"Setting\": \"0\"}");
    // The new store starts with its switches off. The one turned on by hand then has to survive
    // decoding a 0, so code that wants a switch off must clear it itself.
    ScoreAndLevel::destroyInstance();
    store()->musicOn = true;
    store()->setValueForSet();
    EXPECT_TRUE(store()->musicOn);
}

TEST_F(LevelStore, CacheCopiesWinOnlyWhenTheyReadAndAreNotEmpty) {
    // No cache copies: the package's files.
    EXPECT_NE(store()->getLevels()->objectForKey("Level_10"), nullptr);
    EXPECT_EQ(store()->getSettings()->stringForKey("Setting"), "7");
    EXPECT_EQ(store()->getSettings()->stringForKey("Tutorial"), "1");
    EXPECT_EQ(store()->getSettings()->stringForKey("Level_Done"), "1");

    // An empty file, an empty object, text that does not parse and an array at the root all fall
    // back to the package, for settings and layouts alike.
    for (const char* bad : {"", "{}", "not json", "[1, 2]"}) {
        SCOPED_TRACE(bad);
        ScoreAndLevel::destroyInstance();
        writeSettings(bad);
        std::ofstream(cacheDir() + "levelEditor.plist") << bad;
        EXPECT_EQ(store()->getSettings()->stringForKey("Setting"), "7");
        EXPECT_NE(store()->getLevels()->objectForKey("Level_1"), nullptr);
    }

    ScoreAndLevel::destroyInstance();
    writeSettings("{\"Setting\": \"2\", \"Custom\": \"kept\"}");
    writeCachedLevels("<dict><key>Level_3</key><dict><key>HighestScore</key><string>40</string></dict></dict>");
    EXPECT_EQ(store()->getSettings()->stringForKey("Setting"), "2");
    // The cached layouts replace the package's as a whole, without merging: Level_1 exists in the
    // package but is gone here.
    EXPECT_EQ(store()->getLevels()->objectForKey("Level_1"), nullptr);
    EXPECT_EQ(store()->getCannonHighestScoreForLevel("Level_3"), 40);

    // Settings reach the file only when asked, whole, with the unknown keys carried along.
    store()->musicOn = false;
    // The loaded 2 has only the effects bit set, so with the music off the switches still make 2,
    // the value expected in the saved file.
    store()->formatAndWrite();
    store()->completedTutorial();
    store()->editLevelCompletion(4);
    ASSERT_TRUE(store()->saveSettingsOfCannonGameIntoFile());
    CustomDictionary* back = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(cacheDir() + "CG_Settings.json");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->stringForKey("Setting"), "2");
    // The cached file had neither this key nor Level_Done; both reach the saved file through the
    // two calls above.
    EXPECT_EQ(back->stringForKey("Tutorial"), "0");
    EXPECT_EQ(back->stringForKey("Level_Done"), "4");
    EXPECT_EQ(back->stringForKey("Custom"), "kept");
    back->release();
}

TEST_F(LevelStore, OnlyTheGameSAmountsScoreAndHighScoresNeedOneMore) {
    writeCachedLevels("<dict><key>Level_2</key><dict><key>HighestScore</key><string>30</string></dict></dict>");
    int expected = 0;
    // The call returns the running total, not the amount added: 5, 15, 30, 55, 105, 205, then 205
    // again for each refused amount. Level_9 has no cached layout and still scores.
    for (int value : {5, 10, 15, 25, 50, 100, 0, 7, 20, -5, 1000}) {
        const bool counts = value == 5 || value == 10 || value == 15 || value == 25 || value == 50 || value == 100;
        if (counts) expected += value;
        EXPECT_EQ(store()->getScoreForPilkoJump(nullptr, "Level_9", value), expected) << value;
    }

    store()->resetScore();
    store()->getScoreForPilkoJump(nullptr, "Level_2", 25);
    store()->getScoreForPilkoJump(nullptr, "Level_2", 5);
    EXPECT_EQ(store()->getCannonHighestScoreForLevel("Level_2"), 30) << "equal is not higher";
    EXPECT_FALSE(store()->newHighScore);
    store()->resetScore();
    store()->getScoreForPilkoJump(nullptr, "Level_2", 25);
    // 25 + 10 is 35, above the stored 30, so the record moves and the flag goes up. The reset
    // before it matters, as the total would otherwise go on from 30.
    store()->getScoreForPilkoJump(nullptr, "Level_2", 10);
    EXPECT_EQ(store()->getCannonHighestScoreForLevel("Level_2"), 35);
    EXPECT_TRUE(store()->newHighScore);
    store()->nextLevel(3);
    EXPECT_EQ(store()->getCurrentScore(), 0);
}

TEST_F(LevelStore, LevelCompletionOnlyRises) {
    // The stored level ends as the larger of the two: 3 rises to 4, while 2 against 5 and -2
    // against 0 change nothing.
    const struct {
        const char* stored;
        int level;
        const char* after;
    } cases[] = {{"4", 4, "4"}, {"3", 4, "4"}, {"5", 2, "5"}, {"0", 0, "0"}, {"0", -2, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        store()->getSettings()->setString(c.stored, "Level_Done");
        store()->editLevelCompletion(c.level);
        EXPECT_EQ(store()->getSettings()->stringForKey("Level_Done"), c.after);
    }
}

TEST_F(LevelStore, LevelGettersReadTheLayout) {
    // Keys such as Lauchpad and BaloonTime are looked up by exactly this spelling, so it has to
    // stay the same in the layouts and in the code.
    writeCachedLevels(
        "<dict><key>Level_1</key><dict>"
        "<key>Trampoline</key><dict><key>BounceFactor</key><string>1.25</string></dict>"
        "<key>BaloonTime</key><string>2.5</string>"
        "<key>Wall</key><array><dict/></array><key>SideWalls</key><array/>"
        "<key>GameCountDownTime</key><string>45</string>"
        "<key>Lauchpad</key><dict><key>Position</key><string>(10,20)</string></dict>"
        "</dict></dict>");
    EXPECT_FLOAT_EQ(store()->returnTrampolineBounceValue("Level_1"), 1.25f);
    // A level without a layout gives 0 instead of failing.
    EXPECT_FLOAT_EQ(store()->returnTrampolineBounceValue("Level_7"), 0);
    // The whole array comes back, although 99 lies far beyond its single entry.
    EXPECT_EQ(store()->getBouncyWall("Level_1", 99)->count(), 1u);
    EXPECT_TRUE(store()->getSideWallDetailArray("Level_1")->empty());
    // A list that is present but empty gives an empty array, a missing one gives null, so callers
    // have to tell the two apart.
    EXPECT_EQ(store()->getBaloonInfoArray("Level_1"), nullptr);
    EXPECT_EQ(store()->getCannonGameTimerCount("Level_1"), 45);
    EXPECT_FLOAT_EQ(store()->returnLauchpadPosition("Level_1").y, 20);
    EXPECT_EQ(store()->numberOfLifeAvailable(), 3);
    // A space stands where a minus sign would, and bin2dec accepts it: " 101" is 4 + 1 = 5.
    EXPECT_EQ(ScoreAndLevel::dec2bin(5), " 101");
    EXPECT_EQ(ScoreAndLevel::dec2bin(-3), "-11");
    EXPECT_EQ(ScoreAndLevel::bin2dec(" 101"), 5);

    // The dormant editor writes the layouts to the cache copy, which the next run prefers.
    store()->saveBaloonReappearTime("Level_1", 4.0f);
    ASSERT_TRUE(store()->saveTheLevelEditor());
    ScoreAndLevel::destroyInstance();
    store()->world = nullptr;
    // The layout keeps the time as text, so it is parsed and compared with a small tolerance.
    EXPECT_NEAR(std::stof(store()->getLevels()->objectForKeyAs<engine::Dictionary>("Level_1")->stringForKey("BaloonTime")),
                4.0f, 1e-5);
}

TEST_F(LevelStore, DormantScoreTablesAnswerByMode) {
    // Modes 0 and 1 share one name, so the name cannot be turned back into a mode.
    for (const auto& [mode, name] : {std::pair{0, "Free_To_Play"}, std::pair{1, "Free_To_Play"},
                                     std::pair{2, "Ticket_Stubs"}, std::pair{3, "Premium_Currency"}}) {
        store()->gameMode = mode;
        EXPECT_EQ(store()->returnGameMode(), name);
    }
    EXPECT_EQ(store()->getTitleForScore(150), "Showman");
    EXPECT_EQ(store()->getTitleForScore(-1), "");
    EXPECT_EQ(store()->getVisitorCount(350), 200);
    EXPECT_EQ(store()->visitorStep, 300);
    EXPECT_EQ(store()->getlevelDetails(), 1);
    engine::Dictionary* event = store()->logEventForLevelCompletion(4);
    EXPECT_EQ(event->stringForKey("gameName"), "CannonGame");
    EXPECT_EQ(event->stringForKey("miniGameLevel"), "4");
}

}  // namespace
