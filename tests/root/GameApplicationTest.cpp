/*
 * Calls the application hooks for launch, background, foreground and sound against a game built by
 * the root scene fixture. A typical test forces a game state, sets a few flags, calls one hook and
 * then reads what the fixture recorded: map events, Java calls by name and sound commands. A map
 * event reads name@state, so "respondToRemove@2" means the call came while the game was in state
 * 2, the circus. The recorders add up over a test, so a second round either clears them first or
 * counts on from the first.
 */
#include <gtest/gtest.h>

#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "engine/base/AutoreleasePool.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "RootSceneFixture.h"
#include "net/FacebookHandler.h"
#include "screens/SnapShotView.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "screens/UILayer.h"
#include "shell/GameApplication.h"
#include "shell/GameScoreDetails.h"

class GameApplicationHooks : public RootSceneFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, then the launch, then the game. A failed launch is fatal
        // here, so gtest skips the test body instead of running it on a half-built game.
        RootSceneFixture::SetUp();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        makeGame();
        game->tickCounter = -1000;
    }
    engine::Director* director() const { return engine::Director::getInstance(); }
    GameApplication app;
};

// The launch sets 30 frames a second, and the first tick takes the new root scene into the loading
// state.
TEST_F(GameApplicationHooks, LaunchSetsTheFrameIntervalAndMakesTheRootScene) {
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30.0);
    EXPECT_TRUE(GameController::hasInstance());
    tick();
    EXPECT_EQ(game->getState(), GameStateLoading);
}

TEST_F(GameApplicationHooks, BackgroundCancelsAPlacementUnlessATutorialRuns) {
    forceState(GameStateCircus);
    map->newObjectSelected = true;
    app.applicationDidEnterBackground();
    // The whole list is compared, so an extra map event fails the test as surely as a missing one.
    EXPECT_EQ(events, std::vector<std::string>{"respondToRemove@2"});
    EXPECT_TRUE(game->inBackground);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_EQ(java->countOf("uploadUserSessionJNI"), 1);

    events.clear();
    app.applicationWillEnterForeground();
    map->setTutorialController(TutorialController::create());
    app.applicationDidEnterBackground();
    // With a tutorial controller on the map the placement is left alone. Only this one event is
    // counted, so other events in the second round do not matter.
    EXPECT_EQ(std::count(events.begin(), events.end(), "respondToRemove@2"), 0);
}

TEST_F(GameApplicationHooks, BackgroundPutsAnInvalidMoveBackAndCommitsIt) {
    forceState(GameStateCircus);
    map->editObjectSelected = true;
    map->previousMoveValid = false;
    app.applicationDidEnterBackground();
    // The order matters: the object goes back to its last good place before the save commits it.
    // Saving first would commit the invalid position.
    EXPECT_EQ(events, (std::vector<std::string>{"revertToBackUp@2", "respondToSave@2"}));

    events.clear();
    map->previousMoveValid = true;
    app.applicationDidEnterBackground();
    // After a valid move there is nothing to revert, so the save is the only event.
    EXPECT_EQ(events, std::vector<std::string>{"respondToSave@2"});
}

// Entering the background while loading uploads no session, yet it still pauses the director and
// marks offline selling as due.
TEST_F(GameApplicationHooks, BackgroundDuringLoadingPausesWithoutSaving) {
    forceState(GameStateLoading);
    app.applicationDidEnterBackground();
    EXPECT_EQ(java->countOf("uploadUserSessionJNI"), 0);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_TRUE(game->offlineSellingDue);
}

TEST_F(GameApplicationHooks, ForegroundInTheMiniGameWithItsPauseMenuOpenStaysPaused) {
    forceState(GameStateMiniGame);
    FlashFile* layer = FlashFile::create();
    game->addChild(layer);
    game->miniGameLayer = layer;
    layer->loadSpriteSheets();
    layer->getWorld()->showOver = false;  // a show is running
    layer->createPauseScreen();
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director()->isPaused());

    // Without the menu the engine resumes and the world puts its menu up.
    layer->dropPauseMenu();
    // Resumed by hand, so that the foreground call below starts from a running director with no
    // menu open.
    director()->resume();
    app.applicationWillEnterForeground();
    EXPECT_NE(layer->getPauseMenu(), nullptr);

    // The root scene outlives the test: take the mini-game down again.
    layer->dropPauseMenu();
    director()->resume();
    // The scene's pointer is cleared before the layer is removed, so it does not point at a layer
    // that the drains below let go.
    game->miniGameLayer = nullptr;
    layer->removeFromParent();
    // The layer goes at the first drain, the world it lets go of at the second.
    engine::AutoreleasePool::shared().drain();
    engine::AutoreleasePool::shared().drain();
}

TEST_F(GameApplicationHooks, VideoAdTicketsAreCreditedOnReturnExceptDuringStartUp) {
    java->setAnswer("getAdColonyTickets", jni::JavaValue(std::int32_t{40}));
    for (int state : {GameStateShop, GameStateMiniGameSplash, GameStateAlert}) {
        SCOPED_TRACE(state);
        forceState(state);
        GameScoreDetails::getInstance()->setTickets(10);
        app.applicationWillEnterForeground();
        // The wallet is put back to 10 for each state, so a single credit of 40 gives 50. A second
        // credit would give 90.
        EXPECT_EQ(GameScoreDetails::getInstance()->getTicketStubs(), 50);
    }
    EXPECT_EQ(java->countOf("resetAdColonyTickets"), 3);

    for (int state : {GameStateStart, GameStateLoading}) {
        forceState(state);
        GameScoreDetails::getInstance()->setTickets(10);
        app.applicationWillEnterForeground();
        EXPECT_EQ(GameScoreDetails::getInstance()->getTicketStubs(), 10);
    }
    // Still the three resets from the first loop: in the start and loading states the tickets are
    // neither credited nor reset, so they stay available for a later return.
    EXPECT_EQ(java->countOf("resetAdColonyTickets"), 3);
}

TEST_F(GameApplicationHooks, ForegroundDropsTheGroundInEveryState) {
    for (int state : {GameStateCircus, GameStateShop, GameStateShip}) {
        forceState(state);
        app.applicationWillEnterForeground();
    }
    // One drop for each foreground call, told apart by the state number: 2 for the circus, 3 for
    // the shop, 11 for the ship screen.
    EXPECT_EQ(std::count(events.begin(), events.end(), "dropGroundSprite@2"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "dropGroundSprite@3"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "dropGroundSprite@11"), 1);
}

// Step 19 shows the quest column alone, 21 adds the bottom menu, 11 shows the bottom menu with
// just the shop icon, and 7 shows neither.
TEST_F(GameApplicationHooks, ForegroundInTheCircusSetsTheHudForTheTutorialStep) {
    struct Case {
        int step;
        bool questColumn;
        bool bottomMenu;
        bool shopIconOnly;
    } cases[] = {{19, true, false, false}, {21, true, true, false}, {11, false, true, true}, {7, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        TutorialController* tutorial = TutorialController::create();
        engine::Array* steps = engine::Array::create();
        engine::Dictionary* step = engine::Dictionary::create();
        // The controller reads its current step from the "code" of the step list, and the code is
        // stored as text.
        step->setString(std::to_string(c.step), "code");
        steps->addObject(step);
        tutorial->setSteps(steps);
        map->setTutorialController(tutorial);
        forceState(GameStateCircus);
        app.applicationWillEnterForeground();
        EXPECT_EQ(game->hud->isQuestColumnVisible(), c.questColumn);
        EXPECT_EQ(game->hud->isBottomMenuVisible(), c.bottomMenu);
        if (c.shopIconOnly) {
            EXPECT_TRUE(game->hud->isShopIconMenu());
        }
    }
    // And the store is polled once a second.
    EXPECT_TRUE(engine::Director::getInstance()->getScheduler()->isScheduled(
        engine::scheduleSelector(&GameController::updateInAppDetails), game));
}

TEST_F(GameApplicationHooks, SoundHooksStopAndRestartTheMusicByState) {
    forceState(GameStateCircus);
    app.applicationPauseSounds();
    EXPECT_TRUE(soundsPaused);
    EXPECT_GE(sound->count("stopMusic"), 1u);
    app.applicationResumeSounds();
    EXPECT_FALSE(soundsPaused);
    EXPECT_NE(sound->musicPath().find("Images/Roman_Modern_Theme.mp3"), std::string::npos);

    forceState(GameStateMiniGame);
    app.applicationPauseSounds();
    EXPECT_TRUE(director()->isPaused());
    app.applicationResumeSounds();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_NE(sound->musicPath().find("Cannon_images/Music/MUS_TB4_Cannon_Act.mp3"), std::string::npos);
    // In the mini-game, resuming selects the cannon track but leaves it paused, although the
    // director runs again.
    EXPECT_TRUE(sound->isMusicPaused());

    // Drops the plays recorded above, so that the zero below speaks for the loading state alone.
    sound->clear();
    forceState(GameStateLoading);
    app.applicationResumeSounds();
    EXPECT_EQ(sound->count("playMusic"), 0u);
}

TEST_F(GameApplicationHooks, ExitTakesTheQuitPath) {
    forceState(GameStateCircus);
    // These singletons are created on purpose: the checks that they no longer exist would prove
    // nothing if they had never been made.
    ScoreAndLevel::sharedGameLayer();
    SnapShotView::getInstance();
    FacebookHandler::getInstance();
    sound->clear();
    game->exitRequested = true;
    app.applicationDidEnterBackground();
    // The effects go first, then the singletons.
    EXPECT_GE(sound->count("unloadEffect"), 1u);
    EXPECT_FALSE(ScoreAndLevel::exists());
    EXPECT_FALSE(SnapShotView::exists());
    EXPECT_FALSE(FacebookHandler::exists());
    EXPECT_FALSE(GameController::hasInstance());
    EXPECT_EQ(java->countOf("forceStopProcessJNI"), 1);
    EXPECT_TRUE(director()->isEnded());
    // The quit path replaces the usual background work, so no session upload is recorded.
    EXPECT_EQ(java->countOf("uploadUserSessionJNI"), 0);
    // The exit destroyed the controller, so the fixture's pointer to it must not be used again.
    game = nullptr;
}
