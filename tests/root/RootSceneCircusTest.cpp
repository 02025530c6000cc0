/*
 * Exercises the root scene in its circus state: rewards, dialogs, tutorial steps, hints, saving,
 * selling for time away and purchase polling. The tests set fields on the game, the recording map
 * or the Java recorder, then run one-second ticks or call a handler directly, and read back
 * balances, flags, dialogs and recorded calls. Pending flags carry work between ticks: the scene
 * acts on one and clears it, or leaves it set until its condition is met. The singletons and the
 * map are shared by game and test, so their values must be in place before the tick that reads
 * them.
 */
#include <gtest/gtest.h>

#include "RootSceneFixture.h"
#include "alerts/AlertViewController.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/app/Scheduler.h"
#include "engine/data/UserDefault.h"
#include "screens/UILayer.h"
#include "catalogue/BananasEntity.h"
#include "catalogue/HintLoopsEntity.h"
#include "shell/GameScoreDetails.h"

class RootSceneCircus : public RootSceneFixture {
protected:
    // The game pointer is null until makeGame runs, so the state can be forced only after it.
    // Forcing writes the field directly and runs no state change.
    void SetUp() override {
        RootSceneFixture::SetUp();
        makeGame();
        forceState(GameStateCircus);
        game->tickCounter = -1000;
    }
    // Returns the first dialog among the hud's children that has both a shown type of 0 or more
    // and a non-zero alert type, or null if none qualifies. The caller does not own the result.
    AlertViewController* shownDialog() const {
        for (engine::Node* child : game->hud->getChildren()) {
            auto* dialog = dynamic_cast<AlertViewController*>(child);
            if (dialog && dialog->getShownType() >= 0 && dialog->m_alertType != 0) return dialog;
        }
        return nullptr;
    }
};

// Days 4 and 5 sit on either side of the step from 500 to 1000 tickets.
TEST_F(RootSceneCircus, DailyRewardCreditsByDayAndShowsItsDialog) {
    struct Case {
        int day;
        int tickets;
    } cases[] = {{1, 500}, {4, 500}, {5, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        // The queue, state and balance outlive a pass of the loop, so they are reset here;
        // otherwise day 4 would read 1000 instead of 500.
        AlertViewController::clearQueue();
        forceState(GameStateCircus);
        GameScoreDetails::getInstance()->setTickets(0);
        game->dailyRewardPending = true;
        game->dailyRewardDay = c.day;
        tick();
        EXPECT_EQ(GameScoreDetails::getInstance()->getTicketStubs(), c.tickets);
        EXPECT_FALSE(game->dailyRewardPending);
        EXPECT_EQ(game->getState(), GameStateAlert);
        AlertViewController* dialog = shownDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getShownType(), 21);
        auto* data = dynamic_cast<engine::Dictionary*>(dialog->getShownData());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->stringForKey("dayValue"), std::to_string(c.day));
        // Confirming the dialog is what takes the game from the alert state back to the circus.
        dialog->alertOkAction();
        EXPECT_EQ(game->getState(), GameStateCircus);
    }
}

// A running tutorial suppresses the dialog but not the payment, so the flag is cleared and the
// state never leaves the circus.
TEST_F(RootSceneCircus, DailyRewardDuringATutorialCreditsWithoutADialog) {
    map->setTutorialController(TutorialController::create());
    game->dailyRewardPending = true;
    game->dailyRewardDay = 2;
    tick();
    EXPECT_EQ(GameScoreDetails::getInstance()->getTicketStubs(), 500);
    EXPECT_FALSE(game->dailyRewardPending);
    EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());
    EXPECT_EQ(game->getState(), GameStateCircus);
}

// The ticket count alone decides: 3 bananas with 0 tickets leave the flag set, and adding 70
// tickets lets the next tick show the dialog and zero both counts.
TEST_F(RootSceneCircus, OfflineEarningsShowOnlyWithTickets) {
    game->offlineEarningsPending = true;
    game->offlineBananas = 3;
    tick();
    EXPECT_TRUE(game->offlineEarningsPending);  // no tickets: no dialog, still pending
    EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());

    game->offlineTickets = 70;
    tick();
    EXPECT_FALSE(game->offlineEarningsPending);
    EXPECT_EQ(game->offlineTickets, 0);
    EXPECT_EQ(game->offlineBananas, 0);
    AlertViewController* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getShownType(), 20);
    auto* data = dynamic_cast<engine::Dictionary*>(dialog->getShownData());
    // This key carries the ticket amount, 70, not the 3 bananas set above.
    EXPECT_EQ(data->stringForKey("offLineBananas"), "70");
    EXPECT_EQ(data->stringForKey("messageBody"), "ready to be collected.");
}

// Unlike the daily reward, these earnings are held back whole during a tutorial: flag and amount
// both stay for a later tick.
TEST_F(RootSceneCircus, OfflineEarningsWaitDuringATutorial) {
    map->setTutorialController(TutorialController::create());
    game->offlineEarningsPending = true;
    game->offlineTickets = 70;
    tick();
    EXPECT_TRUE(game->offlineEarningsPending);
    EXPECT_EQ(game->offlineTickets, 70);
}

TEST_F(RootSceneCircus, TutorialStepRunsOnTheThirdTickAfterAReset) {
    TutorialController* tutorial = TutorialController::create();
    tutorial->retain();  // the ship step below ends the tutorial and the map lets it go
    map->setTutorialController(tutorial);
    tick(5);  // the initial 10 never reaches 3
    EXPECT_EQ(map->getTutorialController(), tutorial);

    // From 0 the delay counts 1, 2 over the next two ticks, and the step runs when the third
    // brings it to 3.
    tutorial->okButtonAction();  // a finished step resets the delay
    EXPECT_EQ(game->tutorialStepDelay, 0);
    tick(2);
    EXPECT_EQ(map->getTutorialController(), tutorial);
    tick();
    // The step display found no step left and ended the tutorial.
    EXPECT_EQ(map->getTutorialController(), nullptr);
    EXPECT_TRUE(logContains("launchingNormalTutorial"));

    // The map dropped its reference when the tutorial ended; the one retained above keeps the
    // controller alive to be installed again.
    map->setTutorialController(tutorial);
    game->hud->shipTutorialMode = true;
    // No step was confirmed this time, so the delay is restarted by hand.
    game->tutorialStepDelay = 0;
    tick(3);
    EXPECT_EQ(tutorial->shipTutorialStep, 1);
    EXPECT_TRUE(logContains("launchingShipTutorial"));
    tutorial->release();
}

TEST_F(RootSceneCircus, HintsAlternateAndShowOnlyForTheCurrentLevel) {
    engine::UserDefault::getInstance()->setBoolForKey("IsHelpOn", true);
    game->hintIndex = 0;
    // No hint entries: nothing to show.
    game->handleHintLoops();
    EXPECT_FALSE(game->hintShown);

    engine::UserDefault::getInstance()->setBoolForKey("IsHelpOn", false);
    // With no hint entries the game cannot put up a hint itself, so the hud's hint and the game's
    // flag are set separately and must agree.
    game->hud->viewForHintLoop("t", "d");
    game->hintShown = true;
    game->handleHintLoops();
    EXPECT_TRUE(game->hud->isHintShown());  // help off: nothing at all
    engine::UserDefault::getInstance()->setBoolForKey("IsHelpOn", true);
    game->handleHintLoops();
    EXPECT_FALSE(game->hud->isHintShown());
    EXPECT_FALSE(game->hintShown);
}

// The index moves on before the level is compared. With levels 1, 2, 3, 2 and current level 2, it
// goes from 0 to 1, then past 2 to 3. Calls alternate between showing a hint and removing it.
TEST_F(RootSceneCircus, HintRotationPicksTheNextHintOfTheCurrentLevel) {
    engine::UserDefault::getInstance()->setBoolForKey("IsHelpOn", true);
    GameScoreDetails::getInstance()->setCurrentLevel(2);
    for (int level : {1, 2, 3, 2}) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setString(std::to_string(level), "level_id");
        entry->setString("hint", "label");
        auto* hint = new HintLoopsEntity(entry);
        game->getHintLoopsEntitiesArray()->addObject(hint);
        // Drops the reference from new, leaving the array to keep the entry alive.
        hint->release();
    }
    game->hintIndex = 0;
    game->handleHintLoops();
    EXPECT_TRUE(game->hintShown);
    EXPECT_EQ(game->hintIndex, 1);
    game->handleHintLoops();  // the shown hint goes; nothing new this period
    EXPECT_FALSE(game->hintShown);
    EXPECT_FALSE(game->hud->isHintShown());
    game->handleHintLoops();
    EXPECT_EQ(game->hintIndex, 3);

    // Only in the circus, and not while an object is being placed.
    game->handleHintLoops();
    forceState(GameStateShop);
    // The previous call removed the hint, so this one searches: 3, 0, 1, 2 and back to 3, with no
    // match accepted outside the circus.
    game->handleHintLoops();
    EXPECT_FALSE(game->hintShown);
    EXPECT_EQ(game->hintIndex, 3);  // four tries went round the whole list
    forceState(GameStateCircus);
    map->tempObject = true;
    game->handleHintLoops();
    EXPECT_FALSE(game->hintShown);
}

TEST_F(RootSceneCircus, SavesAreRefusedInTheLoaderAndTheMiniGame) {
    for (int state : {GameStateStart, GameStateLoading, GameStateMiniGame, GameStateMiniGameSplash}) {
        forceState(state);
        game->saveGameProgress(true);
    }
    EXPECT_EQ(java->countOf("uploadUserSessionJNI"), 0);
    forceState(GameStateShop);
    GameScoreDetails::getInstance()->setTickets(12);
    game->saveGameProgress(true);
    const RecordingJava::Call* upload = java->lastCall("uploadUserSessionJNI");
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->integer(2), 12);
    // Passing false saves without an upload, so the count stays at 1.
    game->saveGameProgress(false);
    EXPECT_EQ(java->countOf("uploadUserSessionJNI"), 1);
}

// Ten seconds at an interval of 3 give 3 whole units, the remainder being dropped. The map turns
// them into 3 * 5 = 15 tickets, which the game then takes over as pending earnings.
TEST_F(RootSceneCircus, CatchUpSellingRunsForTheTimeAway) {
    game->offlineSellingInterval = 3;
    map->ticketsPerUnit = 5;
    game->socialGamePaused();
    engine::Clock::advanceSeconds(10);
    game->calculateOfflineSellings();
    EXPECT_EQ(map->lastElapsed, 10);
    EXPECT_EQ(map->lastUnits, 3);
    EXPECT_TRUE(game->offlineEarningsPending);
    EXPECT_EQ(game->offlineTickets, 15);
    // One background, one catch-up.
    map->lastElapsed = -1;
    // Without a new pause sellOffline is not reached, so the -1 marker survives.
    game->calculateOfflineSellings();
    EXPECT_EQ(map->lastElapsed, -1);
}

TEST_F(RootSceneCircus, CatchUpSellingCountsTheTimeAwayAcrossTheClockWrap) {
    game->offlineSellingInterval = 3;
    // The 32-bit game clock stands 4 s before its largest value when the game goes away.
    engine::Clock::setManual(int64_t{2'147'479'647'000});
    game->socialGamePaused();
    EXPECT_EQ(game->pauseTime, INT32_MAX - 4000);
    // Ten seconds add 10000 ms to a clock 4000 ms short of its maximum, so the 32-bit value wraps
    // to a negative number. The difference from the pause time must still come out as 10 s.
    engine::Clock::advanceSeconds(10);
    game->calculateOfflineSellings();
    EXPECT_EQ(map->lastElapsed, 10);
    EXPECT_EQ(map->lastUnits, 3);
}

// Two packs of different size show that the match is by identifier: 5 + 90 gives 95, where the
// small pack would give 15.
TEST_F(RootSceneCircus, StorePollCreditsTheMatchingBananaPackOnceAndStops) {
    for (const char* id : {"pack.small", "pack.big"}) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setString(id, "inAppIdentifier");
        entry->setString(std::string(id) == "pack.big" ? "90" : "10", "quantity");
        auto* pack = new BananasEntity(entry);
        game->getInAppEntityArray()->addObject(pack);
        pack->release();
    }
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // Must name the same method that startInAppCheck schedules, or the isScheduled checks say
    // nothing about the poll.
    const auto poll = engine::scheduleSelector(&GameController::updateInAppDetails);
    game->startInAppCheck();
    tick(2);  // nothing finished yet: still polling
    EXPECT_TRUE(scheduler->isScheduled(poll, game));
    EXPECT_EQ(java->countOf("resetInAppStatusJNI"), 0);

    java->setAnswer("getTransactionStatusJNI", jni::JavaValue(true));
    java->setAnswer("getInAppStatusJNI", jni::JavaValue(std::string("pack.big")));
    GameScoreDetails::getInstance()->setBananas(5);
    // One tick does the whole sequence: credit, a save with upload, reset of the Java status, and
    // removal of the poll.
    tick();
    EXPECT_EQ(GameScoreDetails::getInstance()->getBananas(), 95);
    EXPECT_EQ(java->countOf("uploadUserSessionJNI"), 1);
    EXPECT_EQ(java->countOf("resetInAppStatusJNI"), 1);
    EXPECT_FALSE(scheduler->isScheduled(poll, game));

    // An unknown product credits nothing but is still reset.
    java->setAnswer("getInAppStatusJNI", jni::JavaValue(std::string("pack.other")));
    // Called directly because the poll is no longer scheduled; the transaction answer set earlier
    // still reads true.
    game->checkInAppDetails();
    EXPECT_EQ(GameScoreDetails::getInstance()->getBananas(), 95);
    EXPECT_EQ(java->countOf("resetInAppStatusJNI"), 2);
}
