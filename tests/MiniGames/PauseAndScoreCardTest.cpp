/*
 * Tests the two screens that interrupt or end a show of the cannon act: the pause menu and the
 * score card. Most tests call showUnderWay to bring a live world to a show with a chosen mode and
 * score, then pause it or end it with cardOpen, and press the buttons. Tickets, log lines and
 * recorded sound and Java calls tell what happened, with counts taken before and after where
 * earlier steps have already added some. Several tests press twice in one frame, as paying or
 * restarting must happen once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/LevelSelection.h"
#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "MiniGames/CannonGame/Classes/PauseScreenMenu.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "MiniGames/CannonGame/Classes/ScoreCard.h"
#include "MiniGames/CannonGame/Classes/Trampoline.h"
#include "engine/app/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/nodes/LayerColor.h"
#include "engine/text/Label.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

namespace {

class ActScreens : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        // Comes after the base SetUp, which resets the controller holding the record and the
        // wallet holding the tickets. The balance starts at 100 so that checks can read 100 plus
        // what was paid.
        installRecord({});
        GameScoreDetails::getInstance()->setTickets(100);
    }
    MiniGameController* controller() { return MiniGameController::getInstance(); }
    ScoreAndLevel* store() { return ScoreAndLevel::sharedGameLayer(); }
    int tickets() { return GameScoreDetails::getInstance()->getTicketStubs(); }
    std::size_t effects(const std::string& name) const {
        // Matches the end of the path, so the folder in front of the file name doesn't matter. The
        // length is compared first because the unsigned subtraction would wrap for a path shorter
        // than the name.
        return static_cast<std::size_t>(std::count_if(sound->calls().begin(), sound->calls().end(), [&](const auto& c) {
            return c.op == "playEffect" && c.path.size() >= name.size() &&
                   c.path.compare(c.path.size() - name.size(), name.size(), name) == 0;
        }));
    }
    std::size_t logCount(const std::string& text) const {
        std::size_t n = 0;
        for (const std::string& line : logLines()) n += line.find(text) != std::string::npos;
        return n;
    }
    // A show of level 3 under way in the mode asked, scoring `score`.
    void showUnderWay(bool performance, int score) {
        makeLiveWorld();
        // Mode, tutorial flag and level are set before onReplay, which starts the show with them.
        controller()->setIsPerformance(performance);
        world->tutorialPending = 0;
        world->levelNumber = 3;
        world->resetGameTimer();
        world->onReplay();
        run(4.3f);
        world->removePilko();  // the flight scores nothing more
        // Drops what the flight scored in the seconds above, so the total is exactly what the loop
        // adds.
        store()->resetScore();
        // Points come in jumps of 50, so score should be a multiple of it: 300 makes 6 jumps,
        // while 75 would give only 50.
        for (int i = 0; i < score / 50; ++i) store()->getScoreForPilkoJump(world, world->levelKey(), 50);
    }
    PauseScreenMenu* pause() {
        // Returns null when pauseScreen opens no menu, which the callers check.
        root->pauseScreen();
        return root->getPauseMenu();
    }
    void pressDialog(const minigame::Dialog& d, int tag, void (PauseScreenMenu::*)(engine::Ref*) = nullptr) {
        ASSERT_NE(d.menu, nullptr);
        engine::Node* item = d.menu->getChildByTag(tag);
        ASSERT_NE(item, nullptr) << tag;
        // Goes through the item's own activate, so the button's wiring to its action is tested
        // along with the action.
        static_cast<engine::MenuItem*>(item)->activate();
    }
    bool menusEnabled(PauseScreenMenu* menu) {
        for (engine::Node* child : menu->getScreenLayer()->getChildren()) {
            // Tags from 1000 up mark the screen's menus, and the cast relies on that. One disabled
            // menu is enough for false.
            if (child->getTag() > 999 && !static_cast<engine::Menu*>(child)->isEnabled()) return false;
        }
        return true;
    }
    // The score card of the show just ended, its result dialog open.
    ScoreCard* cardOpen() {
        // Ends the show by hand instead of playing out its time. The 1.2 seconds cover the 1.1
        // that pass between the card and its dialog; the card is returned as the world holds it,
        // null if none was made.
        world->secondsLeft = 0;
        world->showOver = true;
        world->setPageAfterDelay();
        run(1.2f);
        return world->scoreCard;
    }
};

TEST_F(ActScreens, ThePauseMenuOpensWithTheSettingsSwitches) {
    showUnderWay(false, 0);
    store()->effectsOn = false;
    store()->musicOn = true;
    PauseScreenMenu* menu = pause();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    // Index 1 is the off position and 0 the on position: effects were switched off above and music
    // on.
    EXPECT_EQ(menu->getEffectsToggle()->getSelectedIndex(), 1u);
    EXPECT_FLOAT_EQ(sound->effectsVolume(), 0.0f);
    EXPECT_EQ(menu->getMusicToggle()->getSelectedIndex(), 0u);
    // The store's screen reads 3 under the pause menu and 2 while the show goes on.
    EXPECT_EQ(store()->screen, 3);

    store()->isRunning = false;
    menu->GoToSocialGame(nullptr);
    EXPECT_EQ(menu->getDialog().panel, nullptr) << "Return to Circus is inert while the act is not running";
    store()->isRunning = true;

    // 104 is the question before returning to the circus, 105 the one before choosing a level.
    // Both lock the menus behind them, and CANCEL must release them again.
    for (int tag : {104, 105}) {
        SCOPED_TRACE(tag);
        if (tag == 104) menu->GoToSocialGame(nullptr);
        else menu->GoToLevel(nullptr);
        EXPECT_EQ(menu->getDialogState(), tag);
        EXPECT_FALSE(menusEnabled(menu));
        pressDialog(menu->getDialog(), 11);  // CANCEL
        EXPECT_EQ(menu->getDialog().panel, nullptr);
        EXPECT_TRUE(menusEnabled(menu)) << "the menu is as it was";
    }
}

// The three buttons of menu 1000 are found by their tags 1, 2 and 3, each with its title and action.
TEST_F(ActScreens, ThePauseButtonsCarryTheirTags) {
    showUnderWay(false, 0);
    PauseScreenMenu* menu = pause();
    ASSERT_NE(menu, nullptr);
    auto* buttons = static_cast<engine::Menu*>(menu->getScreenLayer()->getChildByTag(1000));
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(buttons->getChildrenCount(), 3u);
    auto title = [&](int tag) {
        // A checked cast, so an absent button or one of another type gives "(none)" and a readable
        // failure instead of a crash.
        auto* item = dynamic_cast<engine::MenuItemLabel*>(buttons->getChildByTag(tag));
        return item ? static_cast<engine::Label*>(item->getLabel())->getString() : std::string("(none)");
    };
    EXPECT_EQ(title(1), "Back");
    EXPECT_EQ(title(2), "Select Level");
    EXPECT_EQ(title(3), "Return \n to Circus");

    static_cast<engine::MenuItem*>(buttons->getChildByTag(2))->activate();
    EXPECT_EQ(menu->getDialogState(), 105);
    pressDialog(menu->getDialog(), 11);  // CANCEL
    static_cast<engine::MenuItem*>(buttons->getChildByTag(3))->activate();
    EXPECT_EQ(menu->getDialogState(), 104);
    pressDialog(menu->getDialog(), 11);
    static_cast<engine::MenuItem*>(buttons->getChildByTag(1))->activate();
    EXPECT_EQ(root->getPauseMenu(), nullptr) << "Back resumes the show";
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
}

// The pause menu covers the show: a drag across its empty part must not reach the trampoline.
TEST_F(ActScreens, ThePauseMenuTakesTheTouchesItCovers) {
    makeLiveWorld();
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Given to the dispatcher directly, without the flip tapAt makes: on 480 x 320 the drag runs
    // from x = 465.6 to 288 at y = 310.4.
    const engine::Point from(win.width * 0.97f, win.height * 0.97f), to(win.width * 0.6f, win.height * 0.97f);
    // Whether the world took the drag for the trampoline.
    auto drag = [&] {
        touches->touchesBegan({7}, {from});
        // Read between the press and the lift, while the drag is still held.
        const bool taken = world->getTouchState() == 2;
        touches->touchesMoved({7}, {to});
        touches->touchesEnded({7}, {to});
        return taken;
    };
    controller()->setIsPerformance(false);
    world->tutorialPending = 0;
    world->levelNumber = 3;
    world->resetGameTimer();
    world->onReplay();
    run(4.3f);
    ASSERT_NE(world->getTrampolines(), nullptr);
    ASSERT_FALSE(world->getTrampolines()->empty());
    engine::Node* trampoline = world->getTrampolines()->objectAtIndexAs<Trampoline>(0)->getSprite();
    // The place before the pause, compared once the act has resumed and run a frame, so a move
    // that was merely delayed would show too.
    const float x = trampoline->getPositionX();
    ASSERT_NE(pause(), nullptr);
    EXPECT_FALSE(drag()) << "pause menu";
    // Its own buttons still answer: Back resumes the act.
    tapAt(0.1188f * win.width, 0.0955f * win.height);
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_EQ(root->getPauseMenu(), nullptr);
    step(1);
    EXPECT_FLOAT_EQ(trampoline->getPositionX(), x) << "the trampoline stays where the pause found it";
}

TEST_F(ActScreens, MusicOffAndOnInOnePausePlaysOneBubbleAndComesBackOnResume) {
    showUnderWay(false, 0);
    store()->musicOn = true;
    PauseScreenMenu* menu = pause();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(sound->isMusicPlaying());
    // Forgets the calls made so far, so the effects counted below come from the two switches
    // alone.
    sound->clear();
    const std::size_t writes = logCount("ScoreAndLevel::formatAndWrite");
    menu->getMusicToggle()->activate();  // off
    EXPECT_FALSE(store()->musicOn);
    menu->getMusicToggle()->activate();  // on
    EXPECT_TRUE(store()->musicOn);
    EXPECT_EQ(effects("cg_sound_bubble3.wav"), 1u);
    // Each switch writes the settings once, off as well as on; the difference leaves out writes
    // made before the pause.
    EXPECT_EQ(logCount("ScoreAndLevel::formatAndWrite") - writes, 2u);
    menu->getResume(nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_EQ(root->getPauseMenu(), nullptr);
    EXPECT_TRUE(sound->isMusicPlaying()) << "the music the menu stopped plays again";
    EXPECT_EQ(store()->screen, 2);
    step(1);  // the menu goes at the end of the frame
}

TEST_F(ActScreens, LeavingAPausedPerformancePaysItsScoreOnce) {
    // Tag 12 confirms the return to the circus and 13 the return to the level choice. A
    // performance of 300 points pays 30 either way; a rehearsal that is left pays nothing.
    const struct {
        bool performance;
        int tag;
        int paid;
    } cases[] = {{true, 12, 30}, {true, 13, 30}, {false, 12, 0}, {false, 13, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.performance) + " " + std::to_string(c.tag));
        TearDown();
        SetUp();
        showUnderWay(c.performance, 300);  // the third threshold pays 30
        PauseScreenMenu* menu = pause();
        ASSERT_NE(menu, nullptr);
        if (c.tag == 12) menu->GoToSocialGame(nullptr);
        else menu->GoToLevel(nullptr);
        // The button is kept in a variable because the first confirmation may close the dialog it
        // would be looked up in.
        engine::Node* yes = menu->getDialog().menu->getChildByTag(c.tag);
        ASSERT_NE(yes, nullptr);
        menu->confirmationAction(yes);
        menu->confirmationAction(yes);  // a second tap while the first is handled
        // The balance would read 160 for a performance if both taps paid.
        EXPECT_EQ(tickets(), 100 + c.paid);
        if (c.tag == 12) {
            EXPECT_EQ(GameController::getInstance()->getState(), GameStateBackFromMiniGame);
        } else {
            EXPECT_EQ(root->getPauseMenu(), nullptr);
            ASSERT_NE(world->levelSelection, nullptr);
            EXPECT_EQ(world->levelSelection->getDialogState(), 106) << "it opens on the mode dialog";
        }
        step(2);
    }
}

TEST_F(ActScreens, TheCardPaysOncePerShow) {
    // A performance pays by score: 150 reaches only the step at 100 and pays 10, 50 reaches none,
    // and 700 pays the top 70. A finished rehearsal pays the record's flat 40, whatever its score.
    const struct {
        bool performance;
        int score;
        int paid;
    } cases[] = {{true, 150, 10}, {true, 50, 0}, {true, 700, 70}, {false, 50, 40}, {false, 700, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.performance) + " " + std::to_string(c.score));
        TearDown();
        SetUp();
        showUnderWay(c.performance, c.score);
        ScoreCard* card = cardOpen();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getDialogState(), 108);
        ASSERT_NE(card->getDialog().message, nullptr);
        EXPECT_EQ(card->getDialog().message->getString(), "You have earned " + std::to_string(c.paid) + " Tickets!");
        // Already paid while the result dialog is open, before END SHOW is pressed.
        EXPECT_EQ(tickets(), 100 + c.paid);
        EXPECT_EQ(card->getPageMenu()->getChildrenCount(), c.performance ? 1u : 4u);
        EXPECT_FALSE(card->getPageMenu()->isEnabled()) << "inert until END SHOW";
        // Tag 24 is END SHOW. The node is fetched once and confirmed twice, and the balance is
        // read again 2 seconds later to catch a late second payment.
        engine::Node* end = card->getDialog().menu->getChildByTag(24);
        card->confirmationAction(end);
        card->confirmationAction(end);
        EXPECT_TRUE(card->getPageMenu()->isEnabled());
        run(2.0f);
        EXPECT_EQ(tickets(), 100 + c.paid) << "paid once";
        const auto* event = java->lastCall("apsalarMiniGameLevelEvent");
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->integer(1), c.score);
        // The event carries this text for rehearsals too, so it doesn't tell the modes apart.
        EXPECT_EQ(event->text(2), "Performance");
    }
}

TEST_F(ActScreens, LevelsThreeAndSevenOpenTheFilmPageInBothModes) {
    for (bool performance : {true, false}) {
        // Level 2 is the counter-example: it must open no page, while 3 and 7 open it exactly
        // once.
        for (int level : {2, 3, 7}) {
            SCOPED_TRACE(std::to_string(performance) + " " + std::to_string(level));
            TearDown();
            SetUp();
            showUnderWay(performance, 0);
            // showUnderWay has set level 3, so the number is replaced before the card, which opens
            // the page, is made.
            world->levelNumber = level;
            cardOpen();
            EXPECT_EQ(java->countOf("openSeeTheMovieInBrowser"), level == 2 ? 0 : 1);
        }
    }
}

TEST_F(ActScreens, ReplayTwiceStartsOneShowAndGoBackLeadsToTheModeDialog) {
    showUnderWay(false, 100);
    ScoreCard* card = cardOpen();
    ASSERT_NE(card, nullptr);
    card->confirmationAction(card->getDialog().menu->getChildByTag(24));
    // The show under way has already logged one start, so only the difference counts the replays.
    const std::size_t before = logCount("MiniGame::GameWorld::onReplay");
    card->replayTheGame();
    card->replayTheGame();
    EXPECT_EQ(logCount("MiniGame::GameWorld::onReplay") - before, 1u);
    EXPECT_EQ(world->scoreCard, nullptr) << "the next show releases the card";
    EXPECT_EQ(store()->screen, 2);
    step(1);

    // Lets the next show end through its own timers, unlike cardOpen. The three delays named below
    // add up to 8.1 seconds, so 8.5 reach the open dialog.
    world->secondsLeft = 1;
    world->removeObject();
    run(8.5f);  // the show's end at 5 s, the card 2 s later, its dialog 1.1 s after
    card = world->scoreCard;
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->getDialog().menu, nullptr);
    card->confirmationAction(card->getDialog().menu->getChildByTag(24));
    // Set to true first, so that the check below proves goToSocialGame turns it off; after a
    // rehearsal it would be false anyway.
    controller()->setIsPerformance(true);
    card->goToSocialGame();
    ASSERT_NE(world->levelSelection, nullptr);
    EXPECT_FALSE(controller()->getIsPerformance());
    EXPECT_EQ(world->levelSelection->getDialogState(), 106);
}

}  // namespace
