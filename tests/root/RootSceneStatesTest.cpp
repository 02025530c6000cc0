/*
 * Checks the game's state machine: what setState does on leaving one state and entering another,
 * and what a tick does while a state lasts. Most tests put the game into a starting state with
 * forceState, request another with setState, and then look at the screens hung in the HUD, the
 * recorded map events, the Java calls and the log. Leave actions run first, then enter actions,
 * and the new state number is normally written last. Shop, ship, scores and mini-game controller
 * are shared instances, so tests set the values they depend on before the switch they examine.
 */
#include "map/BaseGameLayer.h"
#include "engine/text/Label.h"
#include <gtest/gtest.h>

#include <algorithm>

#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "RootSceneFixture.h"
#include "alerts/AlertViewController.h"
#include "engine/base/Clock.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/nodes/Sprite.h"
#include "engine/app/Scheduler.h"
#include "engine/data/UserDefault.h"
#include "save/SessionData.h"
#include "save/SessionFiles.h"
#include <cstdio>
#include "screens/TkShip.h"
#include "catalogue/ShipItemEntity.h"
#include "support/ShipTouch.h"
#include "screens/PagedScrollLayer.h"
#include "screens/TkShop.h"
#include "screens/UILayer.h"
#include "shell/GameScoreDetails.h"

namespace {

// A null node gives false, so a screen that was never created fails the expectation instead of
// crashing. A null parent matches a node that is not in the scene.
bool isChildOf(engine::Node* node, engine::Node* parent) { return node && node->getParent() == parent; }

}  // namespace

class RootSceneStates : public RootSceneFixture {};

// Construction alone has to make the game the running scene and arm its timers. The first state
// change is logged from -1, the value held before any state was entered.
TEST_F(RootSceneStates, ConstructionRunsTheSceneAndArmsThreeTimers) {
    makeGame();
    EXPECT_EQ(game->getState(), GameStateStart);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), game);
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    EXPECT_TRUE(scheduler->isScheduled(engine::scheduleSelector(&GameController::update), game));
    EXPECT_TRUE(scheduler->isScheduled(engine::scheduleSelector(&GameController::saveLocalSession), game));
    EXPECT_TRUE(scheduler->isScheduled(engine::scheduleSelector(&GameController::handleHintLoops), game));
    // A new player starts with music and sound on; the HUD and map view are not in the scene yet.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("IsMusicOn"));
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("IsSoundOn"));
    EXPECT_EQ(game->hud->getParent(), nullptr);
    EXPECT_EQ(game->tutorialStepDelay, 10);
    EXPECT_TRUE(logContains("state -1 -> 0"));
}

TEST_F(RootSceneStates, KnownPlayerKeepsTheirSoundSettings) {
    // Both preferences are stored before makeGame because construction is where a new player's
    // defaults are written; a known player's choice must survive that.
    engine::UserDefault::getInstance()->setBoolForKey("IsExistedPlayer", true);
    engine::UserDefault::getInstance()->setBoolForKey("IsMusicOn", false);
    makeGame();
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("IsMusicOn"));
}

// Each case: from a state, request another, and check what leaving and entering did.
TEST_F(RootSceneStates, ScreenStatesAddAndRemoveTheirScreens) {
    makeGame();
    UILayer* hud = game->hud;

    forceState(GameStateCircus);
    // Entering the shop hangs the shared shop instance in the HUD under tag 1 and hides the HUD's
    // own items; leaving takes it out by the same route.
    game->setState(GameStateShop);
    TkShop* shop = TkShop::getInstance();
    EXPECT_EQ(game->getState(), GameStateShop);
    EXPECT_EQ(hud->getChildByTag(1), shop);
    EXPECT_EQ(shop->getZOrder(), 2);
    EXPECT_FALSE(hud->areUIItemsShown());
    EXPECT_NE(shop->getPageLayers(), nullptr);  // the entry rebuilt the grid
    EXPECT_FLOAT_EQ(shop->getPositionX(), 0);  // 960 wide: (0, -50)
    EXPECT_FLOAT_EQ(shop->getPositionY(), -50);
    EXPECT_TRUE(logContains("state 2 -> 3"));

    // Uses the settings button before leaving, so that the closed panel checked below says
    // something about the leave action and not about an untouched shop.
    shop->settingButtonAction(nullptr);
    game->setState(GameStateCircus);
    EXPECT_EQ(hud->getChildByTag(1), nullptr);
    EXPECT_FALSE(shop->getItemPager()->hasTrackedTouch());
    EXPECT_FALSE(shop->isGridReady());
    EXPECT_FALSE(shop->isSettingsPanelOpen());

    TkShip* ship = TkShip::getInstance();
    // Changed before the ship screen opens, so the label can only read 41 if entering builds it
    // from the current score.
    GameScoreDetails::getInstance()->setBolts(41);
    game->setState(GameStateShip);
    EXPECT_TRUE(isChildOf(ship, hud));
    EXPECT_EQ(ship->getBoltsLabel()->getString(), "41");  // rebuilt on the way in
    EXPECT_FALSE(hud->areUIItemsShown());
    touchShipList();
    // Without a touch really under way, the check after leaving would pass for nothing. A touch
    // kept past the switch would belong to a screen that is no longer shown.
    ASSERT_TRUE(ship->hasTrackedTouch());
    game->setState(GameStateCircus);
    EXPECT_EQ(ship->getParent(), nullptr);
    EXPECT_FALSE(ship->hasTrackedTouch());
    EXPECT_TRUE(hud->areUIItemsShown());

    game->setState(GameStateAlert);
    EXPECT_FALSE(hud->areUIItemsShown());
    game->setState(GameStateCircus);
    EXPECT_TRUE(hud->areUIItemsShown());

    game->setState(GameStateProgressPanel);
    // An empty node is enough to stand as the panel; leaving the state has to clear the HUD's
    // pointer to it.
    hud->setObjectPanel(engine::Node::create(), false);
    game->setState(GameStateCircus);
    EXPECT_EQ(hud->getObjectPanel(), nullptr);
}

// Each recorded event carries the state number seen at the moment of the call, such as
// respondToRemove@2, so one list proves both the order of the actions and that the number changes
// after them.
TEST_F(RootSceneStates, LeaveActionsRunBeforeEnterActionsAndTheStateIsWrittenLast) {
    makeGame();
    forceState(GameStateCircus);
    // A placement in progress is what makes leaving the circus call respondToRemove; the second
    // such call in the list comes from entering edit mode.
    map->newObjectSelected = true;
    int dummy = 0;
    game->focusedObject = reinterpret_cast<GameObject*>(&dummy);  // only passed back to the map
    game->hud->viewForHintLoop("t", "d");
    game->hintShown = true;

    game->setState(GameStateEditMode);
    // Leaving 2 cancels the placement and settles the focus arrow; entering 7 removes the object;
    // all still see state 2.
    EXPECT_EQ(events,
              (std::vector<std::string>{"respondToRemove@2", "focusAnimationDone@2", "respondToRemove@2"}));
    EXPECT_FALSE(game->hud->isHintShown());
    EXPECT_FALSE(game->hintShown);
    EXPECT_EQ(game->getState(), GameStateEditMode);
    // The pointer refers to a local int, so it is cleared before that variable goes out of scope
    // and the fixture takes the game down.
    game->focusedObject = nullptr;
}

// The same pending placement as in the test above, but with a tutorial controller on the map.
// Leaving must then record no removal, because a tutorial keeps its placement across the visit to
// the shop.
TEST_F(RootSceneStates, PlacementDuringATutorialIsNotCancelledOnLeavingTheCircus) {
    makeGame();
    forceState(GameStateCircus);
    map->setTutorialController(TutorialController::create());
    map->newObjectSelected = true;
    game->setState(GameStateShop);
    EXPECT_EQ(std::count(events.begin(), events.end(), "respondToRemove@2"), 0);
}

TEST_F(RootSceneStates, MiniGameRoundTripPassesTheBackToCircusPicture) {
    makeGame();
    loadToCircus();
    const std::string sessionInfo = SessionFiles::sessionInfoPath();
    // Deletes the file that loading may have left, so its existence after the switch proves that
    // entering the splash saved the session.
    std::remove(sessionInfo.c_str());

    forceState(GameStateAlert);
    MiniGameController::getInstance()->setIsPaidRun(true);  // left from a paid performance
    game->setState(GameStateMiniGameSplash);
    EXPECT_TRUE(SessionFiles::exists(sessionInfo));  // saved while the state is still 5
    // The mini-game runs at 60 frames a second and the circus at 20; the return at the end of this
    // test has to restore the slower rate.
    EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 60.0);
    // The HUD and the map view are taken out of the scene but not destroyed, since the same two
    // objects are put back after the mini-game.
    EXPECT_EQ(game->hud->getParent(), nullptr);
    EXPECT_EQ(map->getMapViewNode()->getParent(), nullptr);
    ASSERT_NE(game->miniGameLayer, nullptr);
    EXPECT_TRUE(isChildOf(game->miniGameLayer, game));
    EXPECT_FALSE(MiniGameController::getInstance()->getIsPaidRun());

    game->miniGameLayer->loadSpriteSheets();
    // Level 4 comes back as the second argument of the end event. It has to be read from the world
    // before the layer is let go, because miniGameLayer is null once the switch is done.
    game->miniGameLayer->getWorld()->levelNumber = 4;
    game->miniGameLayer->getWorld()->flashScreen();
    // The flash is what moves the game from the mini-game splash into the mini-game proper, and
    // entering that state reports the start once.
    EXPECT_EQ(game->getState(), GameStateMiniGame);
    ASSERT_EQ(java->countOf("apsalarMiniGameStartEvent"), 1);

    // The mini-game's return asks for the circus; the game ends in state 9.
    engine::Director::getInstance()->getScheduler()->unschedule(engine::scheduleSelector(&GameController::update),
                                                                game);
    // A request for the circus from the mini-game is redirected: the game stops in the in-between
    // state and shows a picture first.
    game->setState(GameStateCircus);
    EXPECT_EQ(game->getState(), GameStateBackFromMiniGame);
    EXPECT_EQ(game->miniGameLayer, nullptr);
    ASSERT_NE(game->backToCircusSprite, nullptr);
    EXPECT_TRUE(isChildOf(game->backToCircusSprite, game));
    const RecordingJava::Call* end = java->lastCall("apsalarMiniGameEndEvent");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->text(0), "CannonGame");
    EXPECT_EQ(end->integer(1), 4);
    EXPECT_EQ(java->lastCall("showChartBoosterAdds")->text(0), "miniGameReturn");
    // Leaving 4 schedules the tick again.
    EXPECT_TRUE(engine::Director::getInstance()->getScheduler()->isScheduled(
        engine::scheduleSelector(&GameController::update), game));

    // Forgets the earlier sounds, so the music path checked below comes from entering the circus.
    sound->clear();
    // The picture outlasts the first tick and the second one opens the circus.
    tick();
    EXPECT_EQ(game->getState(), GameStateBackFromMiniGame);
    tick();
    EXPECT_EQ(game->getState(), GameStateCircus);
    EXPECT_EQ(game->backToCircusSprite, nullptr);
    EXPECT_TRUE(isChildOf(game->hud, game));
    EXPECT_TRUE(isChildOf(map->getMapViewNode(), game));
    EXPECT_EQ(game->hud->getZOrder(), 1000);
    EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 20.0);
    EXPECT_NE(sound->musicPath().find("Roman_Modern_Theme.mp3"), std::string::npos);
}

TEST_F(RootSceneStates, EnteringTheCircusWithQueuedDialogsShowsTheFirst) {
    makeGame();
    forceState(GameStateShop);
    engine::Dictionary* data = engine::Dictionary::create();
    // Queue two without showing: a dialog layer asked in another state.
    AlertViewController* first = AlertViewController::create();
    // The first dialog moves the game from 3 to 5. The second is asked for while 5 is already
    // showing, so it waits in the queue.
    first->showAlert(21, data);  // requests 5 from 3
    EXPECT_EQ(game->getState(), GameStateAlert);
    first->showAlert(20, data);
    forceState(GameStateShop);
    std::vector<std::string> seen;
    // Requesting the circus with dialogs waiting makes two changes within one call, 3 to 2 and
    // then 2 to 5. Code after such a setState must not assume that the game is in the circus.
    game->setState(GameStateCircus);
    // 2 is written before the queue asks for 5, so the 2 -> 5 path runs.
    EXPECT_TRUE(logContains("state 3 -> 2"));
    EXPECT_TRUE(logContains("state 2 -> 5"));
    EXPECT_EQ(game->getState(), GameStateAlert);
    // The queue belongs to the class and not to one dialog, so entries left in it would reach
    // later tests.
    AlertViewController::clearQueue();
}

// setState does not refuse a number it has no actions for; it stores 8 or 42 as given. The tick is
// what reacts, by taking its own timer away.
TEST_F(RootSceneStates, UnknownStateIsRecordedAndTheNextTickStopsTheTick) {
    makeGame();
    forceState(GameStateCircus);
    game->setState(8);
    EXPECT_EQ(game->getState(), 8);
    tick();
    EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->isScheduled(
        engine::scheduleSelector(&GameController::update), game));
    game->setState(42);
    EXPECT_EQ(game->getState(), 42);
}

// What the tick does in each state besides the circus.
TEST_F(RootSceneStates, TickDispatchesByState) {
    makeGame();
    TkShop* shop = TkShop::getInstance();
    shop->setGridReady(true);
    // A part whose card waits for its pictures: the ship's tick looks for them and says so.
    TkShip* ship = TkShip::getInstance();
    // A part whose pictures are not on disk stays in the loading list, and the ship's tick writes
    // its log line about that list. With an empty list there would be nothing to count.
    engine::Dictionary* entry = engine::Dictionary::create();
    entry->setString("o999", "code");
    entry->setString("1", "status");
    entry->setString("1", "level_id");
    ShipItemEntity* part = new ShipItemEntity(entry);
    ship->getShipItemsEntitiesArray()->addObject(part);
    // The array holds its own reference, so the one from new is given up here.
    part->release();
    ship->updateShipItems();
    ASSERT_EQ(ship->getLoadingList()->count(), 1u);
    const char* const shipTick = "TkShip::update loading images count 1";
    game->tickCounter = -1000;  // keep the construction-sound check out of the way

    // One row per state: the map updates expected from one tick, then whether the shop and the
    // ship are ticked. The map goes on behind shop, dialog and edit mode, but stands still behind
    // the ship screen and both mini-game states.
    struct Case {
        int state;
        int mapUpdates;
        bool shop;
        bool ship;
    } cases[] = {
        {GameStateShop, 1, true, false},      {GameStateAlert, 1, false, false},
        {GameStateEditMode, 1, false, false}, {GameStateShip, 0, false, true},
        {GameStateMiniGame, 0, false, false}, {GameStateMiniGameSplash, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        forceState(c.state);
        // Both counts are taken after the state is set, so that the differences below hold only
        // what the single tick did.
        const int updates = map->updates;
        const int shipUpdates = countLog(shipTick);
        tick();
        EXPECT_EQ(map->updates - updates, c.mapUpdates);
        // The shop's tick (its cards polling for pictures) is checked with real cards in tests/screens.
        (void)c.shop;
        EXPECT_EQ(countLog(shipTick) - shipUpdates, c.ship ? 1 : 0);
        // A plain tick must not move any of these states on by itself.
        EXPECT_EQ(game->getState(), c.state);
    }

    // The progress panel counts down on the tick; a panel whose time is up closes into the circus.
    const long now = BaseGameLayer::getCurrentTimeinMillis() / 1000;
    // Opens the panel with 75 seconds to go from now, so one tick finds it unfinished, refreshes
    // the label and still updates the map.
    game->hud->constructionProgressTimer(75, now, "Tent", 1, 5);
    ASSERT_EQ(game->getState(), GameStateProgressPanel);
    const int updates = map->updates;
    tick();
    EXPECT_EQ(game->getState(), GameStateProgressPanel);
    ASSERT_NE(game->hud->getCountdownLabel(), nullptr);
    EXPECT_FALSE(game->hud->getCountdownLabel()->getString().empty());
    EXPECT_EQ(map->updates, updates + 1);
    // The same start with a length of 0 is over at once, and the next tick clears the panel and
    // returns to the circus.
    game->hud->constructionProgressTimer(0, now, "Tent", 1, 5);
    tick();
    EXPECT_EQ(game->getState(), GameStateCircus);
    EXPECT_EQ(game->hud->getObjectPanel(), nullptr);
}

// A dialog can open before its pictures are on disk. The root scene holds on to it and looks for
// the files on each tick, swapping in those that have arrived, until the dialog closes.
TEST_F(RootSceneStates, DialogStateSwapsPicturesOfTheHeldDialogUntilItCloses) {
    makeGame();
    forceState(GameStateCircus);
    AlertViewController* dialog = AlertViewController::create();
    game->hud->addChild(dialog, 3);
    dialog->showAlert(12, engine::Array::create());
    EXPECT_EQ(game->pendingImageAlert, dialog);
    EXPECT_EQ(dialog->retainCount(), 3u);  // the HUD, the pool, the root scene
    engine::Sprite* holder = engine::Sprite::create();
    dialog->addChild(holder);
    const std::string picture = cacheDir() + "o13_1.png";
    // Holder and path are matched by position in the two arrays, so they are added as a pair.
    dialog->pictureHolders->addObject(holder);
    dialog->picturePaths->addObject(engine::String::create(picture));
    game->tickCounter = -1000;
    game->update(1.0f);  // the tick itself
    EXPECT_EQ(dialog->pictureHolders->count(), 1u);  // not there yet

    // Puts a real picture at the awaited path. The next update has to load it, drop the holder
    // from the waiting list and give the sprite a size, which an empty sprite does not have.
    std::filesystem::copy_file(TEMBOLARIA_BINARY_DIR "/package/Alerts/Alert_Ok.png", picture);
    game->update(1.0f);  // the tick itself
    EXPECT_TRUE(dialog->pictureHolders->empty());
    EXPECT_GT(holder->getContentSize().width, 0);

    dialog->retain();  // keep it to look at after it closes
    dialog->alertOkAction();
    // Closing lets go of the root scene's reference; a pointer kept here would have later ticks
    // work on a closed dialog.
    EXPECT_EQ(game->pendingImageAlert, nullptr);
    EXPECT_EQ(game->getState(), GameStateCircus);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // Balances the retain above, now that the last check is done.
    dialog->release();
}

// With a period of 3, six ticks give 6 / 3 = 2 sounds. The two later stretches last three ticks
// each, long enough for one sound, so their count of 0 is due to the idle map or to the shop being
// open.
TEST_F(RootSceneStates, HammerSoundPlaysOncePerPeriodOnlyWhileBuilding) {
    makeGame();
    forceState(GameStateCircus);
    game->hammerSoundPeriod = 3;
    map->constructing = true;
    sound->clear();
    tick(6);
    EXPECT_EQ(sound->count("playEffect"), 2u);
    EXPECT_GE(game->getConstructionMusicID(), 0);

    map->constructing = false;
    sound->clear();
    tick(3);
    EXPECT_EQ(sound->count("playEffect"), 0u);

    map->constructing = true;
    forceState(GameStateShop);
    tick(3);
    EXPECT_EQ(sound->count("playEffect"), 0u);
}

// Leaving the loader shows exactly one launch offer, picked by the game clock's parity, and none
// while a tutorial runs.
TEST_F(RootSceneStates, LeavingTheLoaderShowsOneLaunchOfferByTheClocksParity) {
    makeGame();
    // The parity is that of the milliseconds: 1'700'000'000'001'000 microseconds are
    // 1'700'000'000'001 ms, which is odd, and the second case is one millisecond later and even.
    // The third repeats the odd time with a tutorial running, which must suppress the offer.
    struct Case {
        int64_t micros;
        bool tutorial;
        int tapjoy;
        int chartboost;
    } cases[] = {
        {int64_t{1'700'000'000'001'000}, false, 1, 0},  // odd millisecond
        {int64_t{1'700'000'000'002'000}, false, 0, 1},  // even millisecond
        {int64_t{1'700'000'000'001'000}, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.micros);
        // Fixes the clock, so the parity cannot change between setting it and the switch.
        engine::Clock::setManual(c.micros);
        map->setTutorialController(c.tutorial ? TutorialController::create() : nullptr);
        // The Java recorder keeps its calls from case to case, so each case compares against the
        // counts taken just before its own switch.
        const int tapjoy = java->countOf("showTapJoyFeaturedOffer");
        const int chartboost = java->countOf("showChartBoosterAdds");
        forceState(GameStateLoading);
        game->setState(GameStateCircus);
        EXPECT_EQ(java->countOf("showTapJoyFeaturedOffer") - tapjoy, c.tapjoy);
        EXPECT_EQ(java->countOf("showChartBoosterAdds") - chartboost, c.chartboost);
        // Only a case that showed this offer has a call of its own to inspect; in the others the
        // last call would be an older one or none.
        if (c.chartboost) {
            EXPECT_EQ(java->lastCall("showChartBoosterAdds")->text(0), "appLaunched");
        }
    }
    // The last case leaves a tutorial on the map, so it is taken off before the test ends.
    map->setTutorialController(nullptr);
}
