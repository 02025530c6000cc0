/*
 * Drives the level selection of the cannon act through its dialogs and its grid of levels, over a
 * live world from MiniGameFixture. A test first sets what the selection depends on when it opens
 * (record, bananas, time stamps), then calls makeLiveWorld, whose first 3 seconds bring up the
 * opening dialog, then presses buttons by their tags. These presses call the selection's handlers
 * directly; the tutorial test also sends a real tap through the touch dispatcher. The world can
 * null or replace its levelSelection during a press, so the helpers look it up afresh.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/LevelSelection.h"
#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "engine/base/Clock.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/LayerColor.h"
#include "engine/text/Label.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

namespace {

// Microseconds, the unit advanceMicros takes; 1440 * kMinute is one day.
constexpr std::int64_t kMinute = 60'000'000;

class Selection : public MiniGameFixture {
protected:
    MiniGameController* controller() { return MiniGameController::getInstance(); }
    // Read from the world at each call: a level press sets it to null and going back puts another
    // selection there, so a kept pointer goes stale.
    LevelSelection* selection() { return world->levelSelection; }
    // Presses the open dialog's button of this tag.
    void press(int tag) {
        // A failed ASSERT here leaves press alone; the test that called it records the failure and
        // runs on.
        const minigame::Dialog& d = selection()->getDialog();
        ASSERT_NE(d.menu, nullptr) << "no dialog open for tag " << tag;
        engine::Node* item = d.menu->getChildByTag(tag);
        ASSERT_NE(item, nullptr) << "no button " << tag << " in dialog " << selection()->getDialogState();
        selection()->confirmationAction(item);
    }
    // A cell's menu carries the tag cell * 1000 and its button is that menu's first child. Null
    // covers both a cell without a menu and a menu without a button, so a closed level reads as
    // null.
    engine::Node* cellButton(int cell) {
        engine::Node* menu = selection()->getScreenLayer()->getChildByTag(cell * 1000);
        return menu && !menu->getChildren().empty() ? menu->getChildren()[0] : nullptr;
    }
    // Adds 1 for each line that holds the text, however often the text occurs in it.
    std::size_t logCount(const std::string& text) const {
        std::size_t n = 0;
        for (const std::string& line : logLines()) n += line.find(text) != std::string::npos;
        return n;
    }
    int bananas() { return GameScoreDetails::getInstance()->getBananas(); }
};

TEST_F(Selection, DialogsFollowTheirButtons) {
    const struct {
        const char* name;
        bool freeAvailable;
        int bananas;
        // Button tags in order, each pressed in the dialog the one before it opened: {6, 8} is
        // PLAY NOW in dialog 100, then PURCHASE in 101.
        std::vector<int> taps;
        int dialog;  // 0: the grid is up
        bool performance, paidRun, circus;
    } cases[] = {
        {"opens on 106 with the free show", true, 5, {}, 106, false, false, false},
        {"opens on 100 without it", false, 5, {}, 100, false, false, false},
        {"106 PERFORMANCE", true, 5, {9}, 102, false, false, false},
        {"106 PERFORMANCE PERFORM", true, 5, {9, 3}, 0, true, false, false},
        {"106 PRACTICE", true, 5, {4}, 0, false, false, false},
        {"106 GO HOME", true, 5, {11}, 0, false, false, true},
        {"102 CANCEL with the free show", true, 5, {9, 1}, 106, false, false, false},
        {"100 PLAY NOW", false, 5, {6}, 101, false, false, false},
        {"101 PURCHASE with bananas", false, 1, {6, 8}, 102, true, true, false},
        {"101 PURCHASE without", false, 0, {6, 8}, 103, false, false, false},
        {"103 CANCEL", false, 0, {6, 8, 1}, 100, false, false, false},
        {"101 CANCEL", false, 5, {6, 1}, 100, false, false, false},
        {"100 PRACTICE", false, 5, {4}, 0, false, false, false},
        {"100 GO HOME", false, 5, {11}, 0, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each round first undoes the previous one
        // and then builds anew; the last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        installRecord({});
        GameScoreDetails::getInstance()->setBananas(c.bananas);
        // Stamps the free performance as used now. Like the record and the bananas it must come
        // before makeLiveWorld, because the opening dialog (106 or 100) is chosen while that runs.
        if (!c.freeAvailable) controller()->setNewTime();
        makeLiveWorld();
        ASSERT_NE(selection(), nullptr);
        for (int tag : c.taps) press(tag);
        if (c.circus) {
            EXPECT_EQ(GameController::getInstance()->getState(), GameStateBackFromMiniGame);
            EXPECT_FALSE(ScoreAndLevel::sharedGameLayer()->isRunning);
            // GO HOME has left the act, so the dialog and grid checks below do not apply and the
            // row's dialog value of 0 is not read.
            continue;
        }
        EXPECT_EQ(GameController::getInstance()->getState(), GameStateMiniGame);
        if (c.dialog) {
            EXPECT_EQ(selection()->getDialogState(), c.dialog);
            EXPECT_NE(selection()->getDialog().panel, nullptr);
        } else {
            EXPECT_EQ(selection()->getDialog().panel, nullptr);
            EXPECT_NE(cellButton(1), nullptr);
        }
        // Choosing PERFORMANCE in 106 leaves this false until PERFORM is pressed, while a purchase
        // in 101 sets both flags at once, with dialog 102 still open.
        EXPECT_EQ(controller()->getIsPerformance(), c.performance);
        EXPECT_EQ(controller()->getIsPaidRun(), c.paidRun);
        EXPECT_EQ(bananas(), c.bananas) << "nothing is paid before a level starts";
    }
}

// The price is taken at the level press, not in the dialogs. With 3 bananas and the record's
// default cost of 1, a bought performance leaves 2, while the free one and the rehearsal leave 3.
TEST_F(Selection, ALevelPressPaysForThePerformanceOnce) {
    const struct {
        const char* name;
        bool freeAvailable;
        std::vector<int> taps;
        int bananasAfter;
        bool stamped;
    } cases[] = {
        {"the free performance", true, {9, 3}, 3, true},
        {"a bought one", false, {6, 8, 3}, 2, false},
        {"a rehearsal", true, {4}, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        installRecord({});
        GameScoreDetails::getInstance()->setBananas(3);
        if (!c.freeAvailable) controller()->setNewTime();
        makeLiveWorld();
        // With the tutorial pending, the press would put up its card and keep the selection open
        // instead of starting the level.
        world->tutorialPending = 0;
        for (int tag : c.taps) press(tag);
        // Kept because the first press sets world->levelSelection to null; the second press needs
        // the same object, which lives on until the frame ends.
        LevelSelection* open = selection();
        engine::Node* button = cellButton(1);
        ASSERT_NE(button, nullptr);
        open->levelValue(button);
        open->levelValue(button);  // a second quick press on the selection just closed
        EXPECT_EQ(world->levelSelection, nullptr);
        EXPECT_EQ(bananas(), c.bananasAfter);
        EXPECT_EQ(logCount("MiniGame::GameWorld::onReplay"), 1u);
        if (c.stamped) {
            // Only the free performance uses up the day's show; a rehearsal and a bought one leave
            // the stamp as it was.
            EXPECT_FALSE(controller()->checkForPerformanceAvailable()) << "the free show is used";
        }
        EXPECT_FALSE(controller()->getIsPaidRun()) << "the level start clears it";
        step(1);
    }
}

// The text is what remains of 86400 seconds: 85950 leaves 450, which is 0:07:30, and 67971 leaves
// 18429, which is 5:07:9. Minutes are padded to two digits, hours and seconds are not. At 0 the
// full day would be 24 hours, yet the text starts at 23:59:59.
TEST_F(Selection, TheCountdownReadsTheTimeToTheNextFreeShow) {
    const struct {
        int since;
        const char* text;
    } cases[] = {
        {85950, "In [0:07:30]"},
        {85920, "In [0:08:0]"},  // never ":60"
        {82800, "In [1:00:0]"},
        {67971, "In [5:07:9]"},
        {1, "In [23:59:59]"},
        {0, "In [23:59:59]"},
    };
    for (const auto& c : cases) EXPECT_EQ(LevelSelection::countdownText(c.since), c.text) << c.since;
}

TEST_F(Selection, TheCountdownSwitchesToTheFreeShowAndSurvivesAClockGoneBack) {
    installRecord({});
    controller()->setNewTime();
    makeLiveWorld();
    ASSERT_EQ(selection()->getDialogState(), 100);
    const std::string first = selection()->getDialog().message->getString();
    // rfind from position 0 matches only at the start, so this compares the prefix and leaves the
    // seconds open, as frames have run since the stamp.
    EXPECT_EQ(first.rfind("In [23:59:", 0), 0u) << first;

    engine::Clock::advanceMicros(-10 * kMinute);  // the stamp is now in the future
    run(1.0f);
    const std::string again = selection()->getDialog().message->getString();
    EXPECT_EQ(again.rfind("In [23:59:", 0), 0u) << again;

    // The first stamp is now only about 1430 minutes old, since the clock lost 10. Reaching 106
    // therefore shows that the countdown was restarted from the earlier time when the clock went
    // back.
    engine::Clock::advanceMicros(1440 * kMinute);
    run(1.0f);
    EXPECT_EQ(selection()->getDialogState(), 106);
}

TEST_F(Selection, TheGridOpensTheUnlockedLevelsOfTheList) {
    Record record;
    record.performanceLevels = "4,7,9";
    installRecord(record);
    controller()->getUnlockValue();  // one open level, stamped now
    engine::Clock::advanceMicros(1440 * kMinute);
    makeLiveWorld();
    world->tutorialPending = 0;
    // The performance has never been stamped here, so the selection opened on 106: 9 is
    // PERFORMANCE and 3 is PERFORM. The unlock stamp set above is a separate one.
    press(9);
    press(3);  // the performance grid: a day later, two open levels
    ASSERT_NE(cellButton(1), nullptr);
    ASSERT_NE(cellButton(2), nullptr);
    // A button's tag is the level's number from the list, while the cell counts its place: cell 2
    // holds level 7.
    EXPECT_EQ(cellButton(1)->getTag(), 4);
    EXPECT_EQ(cellButton(2)->getTag(), 7);
    EXPECT_EQ(cellButton(3), nullptr) << "the third is crossed out";
    selection()->levelValue(cellButton(2));
    EXPECT_EQ(world->levelNumber, 7);
    // The index is the place in the list counted from 0, so level 7 of "4,7,9" has index 1 and the
    // label shows that place counted from 1.
    EXPECT_EQ(ScoreAndLevel::sharedGameLayer()->levelIndex, 1);
    EXPECT_EQ(root->getCentreLabel()->getString(), "Level 2");
}

// Cells run in rows of three, about 67 points apart across and 57 down on the 480 x 320 window.
// Cell 10 would start row four at x = 60, but sits under cell 2 at about x = 127, y = 39, and cell
// 11 follows under cell 3.
TEST_F(Selection, TheTenthCellSitsInTheMiddleColumnAndTheEleventhBesideIt) {
    Record record;
    record.practiseLevels = "1,2,3,4,5,6,7,8,9,10,11";
    installRecord(record);
    makeLiveWorld();
    press(4);
    engine::LayerColor* layer = selection()->getScreenLayer();
    auto at = [&](int cell) { return layer->getChildByTag(cell * 1000)->getPosition(); };
    const float w = 480, h = 320;
    EXPECT_FLOAT_EQ(at(1).x, 60);
    EXPECT_FLOAT_EQ(at(1).y, 210);
    EXPECT_NEAR(at(2).x, 60 + 0.13958f * w, 1e-3);
    EXPECT_FLOAT_EQ(at(4).x, 60);
    EXPECT_NEAR(at(4).y, 210 - 0.17812f * h, 1e-3);
    EXPECT_NEAR(at(10).x, at(2).x, 1e-3);
    EXPECT_NEAR(at(10).y, 210 - 3 * 0.17812f * h, 1e-3);
    EXPECT_NEAR(at(11).x, at(3).x, 1e-3);
    EXPECT_NEAR(at(11).y, at(10).y, 1e-3);
}

TEST_F(Selection, GoBackOpensANewSelectionAndTheOldOneIsForgotten) {
    installRecord({});
    makeLiveWorld();
    press(4);
    LevelSelection* old = selection();
    old->GoToSocialGame(nullptr);
    ASSERT_NE(selection(), nullptr);
    // Comparing addresses means something only because the old selection is still alive here, so
    // the new one can't have taken its memory.
    EXPECT_NE(selection(), old);
    EXPECT_EQ(selection()->getDialogState(), 106) << "the new one opens on its mode dialog";
    step(1);  // the old one goes at the end of the frame
    root->pauseScreen();
    EXPECT_EQ(root->getPauseMenu(), nullptr) << "no pause over an open selection";
}

TEST_F(Selection, TheTutorialCardTakesTheNextTouchAboveTheLevelButtons) {
    installRecord({});
    GameScoreDetails::getInstance()->setBananas(3);
    controller()->setNewTime();
    makeLiveWorld();
    world->tutorialPending = 1;
    press(6);
    press(8);
    press(3);  // a bought performance
    engine::Node* button = cellButton(1);
    ASSERT_NE(button, nullptr);
    // The button's position is relative to its menu, so the menu converts it. It is taken before
    // the press, while the grid is known to be in place.
    const engine::Point where = button->getParent()->convertToWorldSpace(button->getPosition());
    selection()->levelValue(button);
    EXPECT_NE(world->tutorialOverlay, nullptr);
    EXPECT_NE(world->levelSelection, nullptr) << "the selection stays open under the card";
    // The price of 1 is taken as the card goes up, before the attempt starts, hence the second
    // check after the tap.
    EXPECT_EQ(bananas(), 2);
    run(0.6f);  // the press lock is free again
    tapAt(where.x, where.y);
    EXPECT_EQ(world->tutorialOverlay, nullptr);
    EXPECT_EQ(world->tutorialPending, 0);
    EXPECT_EQ(world->levelSelection, nullptr) << "the attempt started";
    EXPECT_EQ(bananas(), 2) << "the tap did not buy the level again";
    // The tap landed exactly on the level button, yet the handler was logged just for the direct
    // call: the card took the touch.
    EXPECT_EQ(logCount("MiniGame::LevelSelection::levelValue"), 1u);
}

}  // namespace
