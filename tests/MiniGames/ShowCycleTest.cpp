/*
 * Plays shows of the cannon game in simulated time, from the level selection through countdown,
 * shot and clock to the score card and the saved settings. A show test installs a record first,
 * then makes the live world, which works from that record, and then starts a show or sets the
 * world's state by hand. run() moves time on, after which the labels, the recorded sounds, the
 * world and the score store are read. Times in seconds count from startShow().
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <string>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/LevelSelection.h"
#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "MiniGames/CannonGame/Classes/Pilko.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "MiniGames/CannonGame/Classes/ScoreCard.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/base/Dictionary.h"
#include "engine/data/FileUtils.h"
#include "engine/text/Label.h"

namespace {

class ShowCycle : public MiniGameFixture {
protected:
    std::size_t effects(const std::string& name) const {
        return static_cast<std::size_t>(std::count_if(sound->calls().begin(), sound->calls().end(), [&](const auto& c) {
            // The length is checked first: for a path shorter than the name the unsigned
            // subtraction would wrap round. Comparing only the end lets callers leave out the
            // folder.
            return c.op == "playEffect" && c.path.size() >= name.size() &&
                   c.path.compare(c.path.size() - name.size(), name.size(), name) == 0;
        }));
    }
    // A hidden label reads as empty, whatever text it still holds.
    std::string centre() const { return root->getCentreLabel()->isVisible() ? root->getCentreLabel()->getString() : ""; }
    std::string clock() const { return root->getClockLabel()->getString(); }
    bool worldPaused() const { return engine::Director::getInstance()->getScheduler()->isTargetPaused(world); }
    bool settingsWritten() const { return engine::FileUtils::getInstance()->isFileExist(cacheDir() + "CG_Settings.json"); }
    // A rehearsal of level 1 picked from the open selection.
    void startShow(int level = 1) {
        world->tutorialPending = 0;
        world->levelNumber = level;
        world->resetGameTimer();
        // Comes last, as it starts the attempt with the level and the clock set above.
        world->onReplay();
    }
    // Keeps the performer high in the air, out of gravity's reach.
    void holdInTheAir() {
        b2Body* body = world->getPerformerBody();
        // Needs a launched performer. A failed ASSERT leaves only this helper, and the calling
        // test goes on.
        ASSERT_NE(body, nullptr);
        body->SetGravityScale(0);
        body->SetTransform(b2Vec2(10, 25), 0);
        // Without gravity the launch speed would still carry the body along, so it is stopped too.
        body->SetLinearVelocity(b2Vec2(0, 0));
    }
};

TEST_F(ShowCycle, TheFirstOpeningShowsTheSelectionAndRunsTheTick) {
    installRecord({});
    makeLiveWorld();
    EXPECT_NE(world->levelSelection, nullptr);
    EXPECT_EQ(root->getSplash(), nullptr);
    EXPECT_FALSE(world->showOver);
    EXPECT_TRUE(ScoreAndLevel::sharedGameLayer()->isRunning);
    // The screen number is 1 with the selection open and 4 once the score card is up.
    EXPECT_EQ(ScoreAndLevel::sharedGameLayer()->screen, 1);
    EXPECT_TRUE(world->isScheduled(engine::scheduleSelector(&GameWorld::tick)));
}

TEST_F(ShowCycle, AnAttemptCountsDownFiresAndStartsTheClock) {
    installRecord({});
    makeLiveWorld();
    startShow();
    EXPECT_EQ(world->levelSelection, nullptr) << "the level start closes the selection";
    EXPECT_EQ(world->secondsLeft, 60);
    // The extra 0.02 s puts each check just past a whole second, so that a step due on that second
    // has already run.
    run(1.02f);
    EXPECT_EQ(centre(), "3");
    run(1.0f);
    EXPECT_EQ(centre(), "2");
    run(1.0f);
    EXPECT_EQ(centre(), "1");
    EXPECT_EQ(effects("Exp_Close_Cannon_2.wav"), 0u);
    run(0.8f);  // 3.82 s: the shot, then the firing animation
    EXPECT_EQ(effects("Exp_Close_Cannon_2.wav"), 1u);
    EXPECT_NE(world->getPerformer(), nullptr);
    run(0.2f);  // 4.02 s
    EXPECT_EQ(centre(), "FIRE!");
    // The performer exists from the shot on, but has a physics body only from the launch: none at
    // 4.02 s, one at 4.12 s.
    EXPECT_EQ(world->getPerformerBody(), nullptr);
    run(0.1f);  // 4.12 s
    ASSERT_NE(world->getPerformerBody(), nullptr) << "launched at the end of the firing animation (0.3 s)";
    EXPECT_GT(world->getPerformerBody()->GetLinearVelocity().y, 0);
    EXPECT_EQ(world->secondsLeft, 60);
    run(0.8f);
    // At 4.92 s the clock still stands. Its first second runs from FIRE! at about 4 s, not from
    // the launch at about 4.1 s, hence the tick by 5.02 s.
    EXPECT_EQ(world->secondsLeft, 60);
    run(0.1f);  // 5.02 s: the first clock tick
    EXPECT_EQ(world->secondsLeft, 59);
    EXPECT_EQ(clock(), "00:59");
    run(1.0f);
    EXPECT_EQ(centre(), "") << "FIRE! shows for one second";
}

TEST_F(ShowCycle, TheCannonFiresWithThreeSecondsLeftButNotWithTwo) {
    installRecord({});
    makeLiveWorld();
    for (int left : {3, 2}) {
        SCOPED_TRACE(left);
        // Takes away the performer of the pass before, which would otherwise be found when the
        // cannon must not fire.
        world->removePilko();
        sound->clear();
        world->secondsLeft = left;
        world->shootThePilko();
        EXPECT_EQ(world->getPerformer() != nullptr, left == 3);
        EXPECT_EQ(effects("Exp_Close_Cannon_2.wav"), left == 3 ? 1u : 0u);
    }
}

TEST_F(ShowCycle, TheClockCountsWithItsColoursAndSounds) {
    installRecord({});
    makeLiveWorld();
    const engine::Color3B white{255, 255, 255}, red{255, 0, 0};
    // Each row sets the seconds, makes one tick and judges the time then shown: red and pulsing at
    // 5, a beep at 4, 3 and 2, the buzzer at 1, the end at 0.
    const struct {
        int before;
        const char* shown;
        bool stillJustStarted;
        bool red, pulsing;
        std::size_t beeps, buzzers;
        bool over;
    } cases[] = {
        {90, "01:29", false, false, false, 0, 0, false},  // a 90 s show clears it at its first tick
        {60, "00:59", true, false, false, 0, 0, false},
        {47, "00:46", true, false, false, 0, 0, false},
        {46, "00:45", false, false, false, 0, 0, false},  // a 60 s show clears it at 0:45
        {66, "01:05", false, false, false, 0, 0, false},  // no colour change at 1:05
        {6, "00:05", false, true, true, 0, 0, false},
        {5, "00:04", false, false, false, 1, 0, false},
        {4, "00:03", false, false, false, 1, 0, false},
        {3, "00:02", false, false, false, 1, 0, false},
        {2, "00:01", false, false, false, 0, 1, false},
        {1, "00:00", false, false, false, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        world->showOver = false;
        // Set again for each row, since the first row already clears it and the second expects it
        // to be still up.
        world->showJustStarted = true;
        world->secondsLeft = c.before;
        engine::Label* label = root->getClockLabel();
        // The pulse started at 00:05 would otherwise still be counted as a running action in the
        // next row.
        label->stopAllActions();
        label->setColor(white);
        sound->clear();
        world->gameCountDown();
        EXPECT_EQ(clock(), c.shown);
        EXPECT_EQ(world->showJustStarted, c.stillJustStarted);
        // Rows that start from 5 s or less leave the colour unchecked.
        if (c.red) {
            EXPECT_EQ(label->getColor().g, red.g);
        } else if (c.before > 6) {
            EXPECT_EQ(label->getColor().g, white.g);
        }
        EXPECT_EQ(label->numberOfRunningActions() > 0, c.pulsing);
        EXPECT_EQ(effects("Beep.wav"), c.beeps);
        EXPECT_EQ(effects("buzzer_x.wav"), c.buzzers);
        EXPECT_EQ(world->showOver, c.over);
        EXPECT_EQ(root->getEndOfShowLabel()->isVisible(), c.over);
        root->getEndOfShowLabel()->setVisible(false);
    }
}

TEST_F(ShowCycle, AShowOfNoSecondsEndsWithoutAShotThenTheCardAndTheFile) {
    Record record;
    record.practiseTimer = 0;
    installRecord(record);
    makeLiveWorld();
    startShow();
    run(4.02f);
    EXPECT_EQ(centre(), "FIRE!");
    EXPECT_EQ(effects("Exp_Close_Cannon_2.wav"), 0u) << "no shot with 2 s or fewer left";
    EXPECT_EQ(world->getPerformer(), nullptr);
    run(1.0f);
    EXPECT_TRUE(world->showOver);
    EXPECT_TRUE(root->getEndOfShowLabel()->isVisible());
    // The show ends at about 5 s, and 5 + 0.5 + 1.5 makes 7 s for the card: absent at 6.92 s,
    // present at 7.07 s.
    run(1.9f);  // the attempt ends 0.5 s after, the card 1.5 s later
    EXPECT_EQ(world->scoreCard, nullptr);
    run(0.15f);
    ASSERT_NE(world->scoreCard, nullptr);
    EXPECT_EQ(ScoreAndLevel::sharedGameLayer()->screen, 4);
    EXPECT_FALSE(settingsWritten());
    // The settings file follows the card: not there at 7.07 s, written by 7.92 s.
    run(0.85f);
    EXPECT_TRUE(settingsWritten());
}

TEST_F(ShowCycle, AnEndInFlightTakesThePhotoPausesAndResumes) {
    installRecord({});
    makeLiveWorld();
    startShow();
    run(4.2f);
    holdInTheAir();
    // Makes the first clock tick, at about 5 s, end the show. It has to wait until after the
    // launch, because the cannon does not fire with 2 s or fewer left.
    world->secondsLeft = 1;
    run(0.85f);  // 5.05 s: the clock reaches 0 with the performer in the air
    EXPECT_TRUE(world->showOver);
    EXPECT_EQ(effects("camera1.wav"), 1u);
    EXPECT_TRUE(worldPaused()) << "the photo pauses the act, tick and clock with it";
    run(2.1f);
    EXPECT_TRUE(worldPaused());
    run(0.25f);  // + 2.4 s: the flash faded (0.75 s) and the photo shown (1.5 s)
    EXPECT_FALSE(worldPaused());
    EXPECT_EQ(world->getPerformerBody(), nullptr) << "the attempt ended with the act's resumption";
    // The act resumes at about 5 + 0.75 + 1.5 = 7.25 s, so the card is due near 8.75 s: absent at
    // 8.7 s, present at 9 s.
    run(1.3f);
    EXPECT_EQ(world->scoreCard, nullptr);
    run(0.3f);  // 1.5 s after the resumption
    ASSERT_NE(world->scoreCard, nullptr);
    run(0.85f);
    EXPECT_TRUE(settingsWritten());
}

TEST_F(ShowCycle, AnEndOnTheGroundGoesStraightToTheCard) {
    installRecord({});
    makeLiveWorld();
    startShow();
    run(4.3f);
    // With no body in the air the end takes no photo and pauses nothing, so the card comes without
    // the 2.25 s those take.
    world->removeObject();  // the performer landed
    world->secondsLeft = 1;
    run(1.0f);  // 5.3 s
    EXPECT_TRUE(world->showOver);
    EXPECT_EQ(effects("camera1.wav"), 0u);
    EXPECT_FALSE(worldPaused());
    run(1.6f);
    EXPECT_EQ(world->scoreCard, nullptr);
    run(0.2f);  // 0.5 s to the attempt's end, 1.5 s to the card
    EXPECT_NE(world->scoreCard, nullptr);
    // The package starts this at 1; the end of level 1 raises it to 2.
    EXPECT_EQ(ScoreAndLevel::sharedGameLayer()->getSettings()->intForKey("Level_Done"), 2);
}

TEST_F(ShowCycle, AFallWithMoreThanSixSecondsLeftStartsTheNextAttempt) {
    installRecord({});
    makeLiveWorld();
    startShow();
    run(4.2f);
    world->secondsLeft = 7;
    // Stands in for a real fall: the body goes at once, while the next countdown waits for the
    // animation.
    world->createStoryBoard(false);
    EXPECT_EQ(world->getPerformerBody(), nullptr);
    // The wait is 0.8 + 0.1 = 0.9 s and the first number comes a second later, at 1.9 s; the two
    // runs reach 1.97 s.
    run(0.8f + 0.15f);  // the fall animation, then 0.1 s
    run(1.02f);
    EXPECT_EQ(centre(), "3") << "the next attempt's countdown";
}

TEST_F(ShowCycle, TheNextLevelFollowsTheListAndWraps) {
    // The index is a place in the list counted from 0, not a level: from place 1 of "4,7,9" the
    // game goes to place 2, which is level 9, yet the label says Level 3, the place plus one. From
    // the last place it returns to place 0.
    const struct {
        const char* list;
        int index, nextIndex, nextLevel;
    } cases[] = {{"1,2,3,4,5,6,7,8,9,10", 9, 0, 1}, {"4,7,9", 1, 2, 9}, {"4,7,9", 2, 0, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list + std::string(" at ") + std::to_string(c.index));
        // gtest renews the fixture only between tests, so each row does it by hand; the final
        // TearDown then matches the last SetUp here.
        TearDown();
        SetUp();
        Record record;
        record.practiseLevels = c.list;
        installRecord(record);
        makeLiveWorld();
        ScoreAndLevel::sharedGameLayer()->levelIndex = c.index;
        world->nextLevel();
        EXPECT_EQ(ScoreAndLevel::sharedGameLayer()->levelIndex, c.nextIndex);
        EXPECT_EQ(world->levelNumber, c.nextLevel);
        EXPECT_EQ(centre(), "Level " + std::to_string(c.nextIndex + 1));
        EXPECT_FALSE(world->showOver);
        EXPECT_EQ(world->secondsLeft, 60);
    }
}

TEST_F(ShowCycle, ClockTextPadsMinutesAndLeavesTheSecondsOfATenAlone) {
    EXPECT_EQ(GameWorld::clockText(89), "01:29");
    EXPECT_EQ(GameWorld::clockText(5), "00:05");
    EXPECT_EQ(GameWorld::clockText(0), "00:00");
    // 610 is 10 minutes and 10 seconds, where neither part needs a leading zero.
    EXPECT_EQ(GameWorld::clockText(610), "10:10");
}

}  // namespace
