/*
 * Checks what the root scene does when it moves between states, where its screens land at each
 * window size, and how it looks up entities and filters levels. The first part is a table: a row
 * names a move and holds two functions, one that arranges the opposite of the expected result and
 * one that checks the result after the move. A single parameterised test runs the rows, clearing
 * the map events and Java calls between arranging and moving so that a check sees the move alone.
 * The other two parts build their own game and call it directly.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "RootSceneFixture.h"
#include "catalogue/BaseEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/data/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "progress/LevelsController.h"
#include "progress/Level.h"
#include "save/SessionData.h"
#include "save/SessionFiles.h"
#include "screens/TkShip.h"
#include "support/ShipTouch.h"
#include "engine/text/Label.h"
#include "screens/PagedScrollLayer.h"
#include "screens/ShopItemSprite.h"
#include "screens/TkShop.h"
#include "screens/UILayer.h"
#include "shell/GameScoreDetails.h"
#include "support/ShopEntity.h"

// Every leave and enter action of the root scene's states, one case each: the case sets up the
// opposite of what the action does, moves from one state to another, and checks the action's
// effect, so dropping the action fails its case.
namespace {

// Hands the fixture's objects to the table's functions. Those are plain function pointers, so
// their lambdas cannot capture anything; what they need comes through here or from a singleton.
// The pointers are borrowed and last as long as the running test.
struct World {
    GameController* game;
    RecordingMap* map;
    RecordingJava* java;
    engine::RecordingSoundBackend* sound;
    std::vector<std::string>* events;
    // Matches the whole string, state number included: "launchTutorial@2" is not found if the call
    // came in state 3.
    bool has(const std::string& event) const { return std::count(events->begin(), events->end(), event) > 0; }
};

// One row of the table. The runner forces the game into the from state, calls arrange, moves to
// the to state and calls check. Where from and to are both the circus, arrange itself enters the
// state to be left, so the move still leaves that state. The name becomes part of the test's name,
// so it must be unique and made of letters, digits or underscores.
struct Action {
    const char* name;
    int from;
    int to;
    void (*arrange)(World&);
    void (*check)(World&);
};

// The shop card a case marked, held past the shop's teardown.
ShopItemSprite* gMarked = nullptr;

// Lets gtest print a row by its name when a test fails, instead of dumping the bytes of the
// struct.
void PrintTo(const Action& action, std::ostream* os) { *os << action.name; }

// Builds the cache key of a loading bar frame: 3 gives "LoadingScreen/a3.png". The loader case
// uses it both to load and to look up, so the two keys cannot differ.
std::string barFrame(int n) { return "LoadingScreen/a" + std::to_string(n) + ".png"; }

// True for a direct child of the scene only; a null node or a node deeper in the tree gives false.
bool inScene(engine::Node* node, engine::Node* scene) { return node && node->getParent() == scene; }

engine::Node* mapView(World& w) { return w.map->getMapViewNode(); }

// The state the root scene enters for real, as a player's path would, before the case's own move.
void enter(World& w, int state) { w.game->setState(state); }

// The rows follow the state numbers, leaving first and then entering. An ASSERT inside a lambda
// returns from that lambda alone; the runner looks for the failure afterwards and stops there. A
// new row needs an arrange step that makes its check fail if the action is dropped.
const Action kActions[] = {
    // ---- leaving 1, the loader
    {"Leave1DropsTheTwelveBarTextures", GameStateLoading, GameStateCircus,
     [](World&) {
         // The twelve frames must really be in the cache first, or the check for their absence
         // would pass without any removal.
         for (int i = 1; i <= 12; ++i) ASSERT_NE(engine::TextureCache::getInstance()->addImage(barFrame(i)), nullptr);
     },
     [](World&) {
         for (int i = 1; i <= 12; ++i) EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey(barFrame(i)), nullptr) << i;
     }},
    {"Leave1RemovesTheSplash", GameStateStart, GameStateCircus,
     [](World& w) {
         // The row starts in the start state, but this call moves the game on to loading, so the
         // move to the circus leaves state 1 with a splash on screen.
         w.game->splashScreen();  // shows the splash and enters 1
         ASSERT_NE(w.game->splashSprite, nullptr);
         ASSERT_EQ(w.game->getState(), GameStateLoading);
     },
     [](World& w) {
         EXPECT_EQ(w.game->splashSprite, nullptr);
         EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey("LoadingScreen/960X640.png"), nullptr);
     }},
    {"Leave1ResetsTheRewardAndOfflineFields", GameStateLoading, GameStateCircus,
     [](World& w) {
         // Each field gets a value other than the one it should be reset to, so a field that is
         // passed over shows up.
         w.game->dailyRewardPending = true;
         w.game->offlineEarningsPending = true;
         w.game->offlineTickets = 5;
         w.game->offlineBananas = 6;
         w.game->offlinePoints = 7;
         w.game->dailyRewardDay = 4;
     },
     [](World& w) {
         EXPECT_FALSE(w.game->dailyRewardPending);
         EXPECT_FALSE(w.game->offlineEarningsPending);
         EXPECT_EQ(w.game->offlineTickets, 0);
         EXPECT_EQ(w.game->offlineBananas, 0);
         EXPECT_EQ(w.game->offlinePoints, 0);
         // The day goes back to 1, not to 0 like the counts above.
         EXPECT_EQ(w.game->dailyRewardDay, 1);
     }},
    {"Leave1PutsSceneAndWalletInCityOne", GameStateLoading, GameStateCircus,
     [](World& w) {
         // Scene and wallet hold their own city numbers. They start at 3 and 4, so resetting one
         // of them, or copying one to the other, would not give 1 in both.
         w.game->currentCityId = 3;
         GameScoreDetails::getInstance()->setCurrentCityID(4);
     },
     [](World& w) {
         EXPECT_EQ(w.game->currentCityId, 1);
         EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentCityID(), 1);
     }},
    {"Leave1BuildsTheMapWhileStillInOne", GameStateLoading, GameStateCircus, [](World&) {},
     [](World& w) { EXPECT_TRUE(w.has("render@1")); }},

    // ---- leaving 2, the circus
    {"Leave2ClearsTheSettingsPanelClosingFlag", GameStateCircus, GameStateAlert,
     [](World& w) { w.game->hud->settingsPanelClosing = true; },
     [](World& w) { EXPECT_FALSE(w.game->hud->settingsPanelClosing); }},
    {"Leave2CancelsAPlacement", GameStateCircus, GameStateAlert, [](World& w) { w.map->newObjectSelected = true; },
     [](World& w) { EXPECT_TRUE(w.has("respondToRemove@2")); }},
    {"Leave2SettlesTheFocusedObject", GameStateCircus, GameStateAlert,
     [](World& w) {
         // No object is built here: the address of an int is passed off as one, so nothing may
         // read through this pointer. The static keeps the address valid after the lambda returns.
         static int dummy = 0;
         w.game->focusedObject = reinterpret_cast<GameObject*>(&dummy);  // only handed back to the map
     },
     [](World& w) {
         EXPECT_TRUE(w.has("focusAnimationDone@2"));
         // Clears the made-up pointer before any later code can treat it as a real object.
         w.game->focusedObject = nullptr;
     }},
    {"Leave2HidesTheHint", GameStateCircus, GameStateAlert,
     [](World& w) {
         // The hint has two marks, one in the HUD and one in the game, and leaving the circus has
         // to clear both.
         w.game->hud->viewForHintLoop("t", "d");
         w.game->hintShown = true;
     },
     [](World& w) {
         EXPECT_FALSE(w.game->hud->isHintShown());
         EXPECT_FALSE(w.game->hintShown);
     }},

    // ---- leaving 3, the shop
    {"Leave3ForgetsTheShopsTouchGridAndPanel", GameStateCircus, GameStateCircus,
     [](World& w) {
         // Enters the shop through setState, so that the shop is really put up; the runner's own
         // move back to the circus is then the one that leaves state 3.
         enter(w, GameStateShop);
         TkShop* shop = TkShop::getInstance();
         shop->setGridReady(true);
         shop->settingButtonAction(nullptr);  // opens the settings panel
         ASSERT_TRUE(shop->isSettingsPanelOpen());
         // The card can be pointed at only if its entity is in the catalogue, so one is added to
         // the decor group before the shop is asked to go to it.
         w.game->getDecorEntityArray()->addObject(ShopEntity::make("n1"));
         shop->navigateToObject("n1");
         gMarked = shop->getPointedCard();
         ASSERT_NE(gMarked, nullptr);
         ASSERT_NE(gMarked->getChildByTag(ShopItemSprite::kArrowTag), nullptr);
         // Leaving the shop may let go of the card. This extra reference keeps it alive, so that
         // the check can still ask whether its arrow was taken off.
         gMarked->retain();
     },
     [](World& w) {
         TkShop* shop = TkShop::getInstance();
         EXPECT_EQ(shop->getPointedCard(), nullptr);
         EXPECT_EQ(gMarked->getChildByTag(ShopItemSprite::kArrowTag), nullptr);
         // Balances the retain in the arrange step. The pointer is global and shared by the rows,
         // so it is cleared as well.
         gMarked->release();
         gMarked = nullptr;
         // Passes if the pager is gone or if it is still there without a tracked touch; either way
         // no touch is carried over into the next visit.
         EXPECT_FALSE(shop->getItemPager() && shop->getItemPager()->hasTrackedTouch());
         EXPECT_FALSE(shop->isGridReady());
         EXPECT_FALSE(shop->isSettingsPanelOpen());
         // Tag 1 is the shop's place on the HUD, so nothing there means that the shop has been
         // taken off.
         EXPECT_EQ(w.game->hud->getChildByTag(1), nullptr);
     }},

    // ---- leaving 5, 6, 7, 9, 11
    {"Leave5ShowsTheHudItems", GameStateAlert, GameStateCircus, [](World& w) { w.game->hud->hideUIItems(); },
     [](World& w) { EXPECT_TRUE(w.game->hud->areUIItemsShown()); }},
    {"Leave7ShowsTheHudItems", GameStateEditMode, GameStateCircus, [](World& w) { w.game->hud->hideUIItems(); },
     [](World& w) { EXPECT_TRUE(w.game->hud->areUIItemsShown()); }},
    {"Leave6RemovesTheObjectPanel", GameStateProgressPanel, GameStateCircus,
     [](World& w) { w.game->hud->setObjectPanel(engine::Node::create(), false); },
     [](World& w) { EXPECT_EQ(w.game->hud->getObjectPanel(), nullptr); }},
    {"Leave9RemovesTheBackToCircusPicture", GameStateCircus, GameStateCircus,
     [](World& w) {
         // The picture exists only after a real entry into this state, so it is entered here and
         // then left by the runner's move.
         enter(w, GameStateBackFromMiniGame);
         ASSERT_NE(w.game->backToCircusSprite, nullptr);
     },
     [](World& w) {
         EXPECT_EQ(w.game->backToCircusSprite, nullptr);
         // Also looks for a sprite still attached to the scene: clearing the pointer alone would
         // leave the picture on screen.
         for (engine::Node* child : w.game->getChildren()) EXPECT_EQ(dynamic_cast<engine::Sprite*>(child), nullptr);
     }},
    {"Leave11TakesTheShipScreenOffAndShowsTheHud", GameStateCircus, GameStateCircus,
     [](World& w) {
         enter(w, GameStateShip);
         // Leaves a touch in progress on the ship's list, so that the check can tell whether
         // leaving drops it.
         touchShipList();
         ASSERT_TRUE(TkShip::getInstance()->hasTrackedTouch());
     },
     [](World& w) {
         EXPECT_FALSE(TkShip::getInstance()->hasTrackedTouch());
         EXPECT_EQ(TkShip::getInstance()->getParent(), nullptr);
         EXPECT_TRUE(w.game->hud->areUIItemsShown());
     }},

    // ---- entering 1, 3, 4, 5, 7, 10, 11
    {"Enter1HidesTheSpinner", GameStateStart, GameStateLoading, [](World&) {},
     [](World& w) {
         const RecordingJava::Call* call = w.java->lastCall("handleProgressBar");
         // The call is looked at only if there is one. Earlier Java calls were cleared before the
         // move, so this one belongs to the entry into loading.
         ASSERT_NE(call, nullptr);
         EXPECT_EQ(call->integer(0), 0);
     }},
    {"Enter3PutsTheShopOnTheHud", GameStateCircus, GameStateShop,
     [](World& w) {
         w.game->hud->showUIItems();
         // No grid may exist beforehand, or finding one afterwards would not show that this entry
         // built it.
         ASSERT_EQ(TkShop::getInstance()->getPageLayers(), nullptr);
     },
     [](World& w) {
         TkShop* shop = TkShop::getInstance();
         EXPECT_EQ(w.game->hud->getChildByTag(1), shop);
         EXPECT_EQ(shop->getZOrder(), 2);
         EXPECT_NE(shop->getPageLayers(), nullptr);  // the entry built the grid
         EXPECT_FALSE(w.game->hud->areUIItemsShown());
     }},
    {"Enter4ReportsTheMiniGameStart", GameStateMiniGameSplash, GameStateMiniGame,
     [](World&) { GameScoreDetails::getInstance()->setCurrentLevel(6); },
     [](World& w) {
         const RecordingJava::Call* call = w.java->lastCall("apsalarMiniGameStartEvent");
         ASSERT_NE(call, nullptr);
         EXPECT_EQ(call->text(0), "CannonGame");
         // The second argument is the player's current level, which the arrange step set to 6.
         EXPECT_EQ(call->integer(1), 6);
     }},
    {"Enter5HidesTheHudItems", GameStateCircus, GameStateAlert, [](World& w) { w.game->hud->showUIItems(); },
     [](World& w) { EXPECT_FALSE(w.game->hud->areUIItemsShown()); }},
    {"Enter7HidesTheHudItems", GameStateCircus, GameStateEditMode, [](World& w) { w.game->hud->showUIItems(); },
     [](World& w) { EXPECT_FALSE(w.game->hud->areUIItemsShown()); }},
    {"Enter7RemovesTheObjectBeingPlaced", GameStateShop, GameStateEditMode,
     [](World& w) { w.map->newObjectSelected = true; }, [](World& w) { EXPECT_TRUE(w.has("respondToRemove@3")); }},
    {"Enter10SavesStillInFive", GameStateAlert, GameStateMiniGameSplash,
     [](World&) { std::remove(SessionFiles::sessionInfoPath().c_str()); },
     [](World&) { EXPECT_TRUE(SessionFiles::exists(SessionFiles::sessionInfoPath())); }},
    {"Enter10RunsAtSixtyFrames", GameStateAlert, GameStateMiniGameSplash,
     [](World&) { engine::Director::getInstance()->setAnimationInterval(1.0 / 20.0); },
     [](World&) { EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 60.0); }},
    {"Enter10StopsTheMusic", GameStateAlert, GameStateMiniGameSplash, [](World& w) { w.sound->clear(); },
     [](World& w) { EXPECT_GE(w.sound->count("stopMusic"), 1u); }},
    {"Enter10TakesMapAndHudOutAndAddsTheMiniGame", GameStateCircus, GameStateMiniGameSplash,
     [](World& w) {
         // Puts the HUD and the map into the scene at the depths they have in the circus, then
         // enters the alert state, so that entering the splash has something to take out.
         w.game->addChild(w.game->hud, 1000);
         w.game->addChild(mapView(w), 0);
         enter(w, GameStateAlert);
     },
     [](World& w) {
         // Both nodes lose their parent but must stay alive, since coming back from the mini-game
         // adds the same ones to the scene again.
         EXPECT_EQ(w.game->hud->getParent(), nullptr);
         EXPECT_EQ(mapView(w)->getParent(), nullptr);
         ASSERT_NE(w.game->miniGameLayer, nullptr);
         EXPECT_TRUE(inScene(w.game->miniGameLayer, w.game));
     }},
    {"Enter10ClearsThePaidPerformance", GameStateAlert, GameStateMiniGameSplash,
     [](World&) { MiniGameController::getInstance()->setIsPaidRun(true); },
     [](World&) { EXPECT_FALSE(MiniGameController::getInstance()->getIsPaidRun()); }},
    {"Enter11PutsTheShipScreenOnTheHud", GameStateCircus, GameStateShip,
     [](World& w) {
         w.game->hud->showUIItems();
         // A number set just before the move: the label can read 37 only if it was filled in
         // during this entry.
         GameScoreDetails::getInstance()->setBolts(37);
     },
     [](World& w) {
         TkShip* ship = TkShip::getInstance();
         EXPECT_EQ(ship->getParent(), w.game->hud);
         EXPECT_EQ(ship->getZOrder(), 2);
         EXPECT_EQ(ship->getBoltsLabel()->getString(), "37");  // rebuilt on the way in
         EXPECT_FALSE(w.game->hud->areUIItemsShown());
     }},

    // ---- entering 2, by its steps
    {"Enter2FromTheLoaderSetsTheFirstLaunchFlag", GameStateLoading, GameStateCircus, [](World&) {},
     [](World& w) { EXPECT_EQ(w.java->countOf("setFirstLaunchFlag"), 1); }},
    {"Enter2FromElsewhereSetsNoFirstLaunchFlag", GameStateShop, GameStateCircus, [](World&) {},
     [](World& w) { EXPECT_EQ(w.java->countOf("setFirstLaunchFlag"), 0); }},
    {"Enter2FromTheMiniGameBringsTheCircusBack", GameStateBackFromMiniGame, GameStateCircus,
     [](World& w) {
         // Arranges what the mini-game leaves behind: 60 frames a second, hidden HUD items and,
         // after the clear, no recorded music. The circus runs at 20 frames a second, so the
         // interval has to change.
         engine::Director::getInstance()->setAnimationInterval(1.0 / 60.0);
         w.game->hud->hideUIItems();
         w.sound->clear();
     },
     [](World& w) {
         EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 20.0);
         EXPECT_TRUE(inScene(w.game->hud, w.game));
         EXPECT_EQ(w.game->hud->getZOrder(), 1000);
         EXPECT_TRUE(inScene(mapView(w), w.game));
         EXPECT_EQ(mapView(w)->getZOrder(), 0);
         EXPECT_TRUE(w.game->hud->areUIItemsShown());
         EXPECT_NE(w.sound->musicPath().find("Images/Roman_Modern_Theme.mp3"), std::string::npos);
         EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("IsExistedPlayer"));
     }},
    {"Enter2KeepsAKnownPlayersMusicOff", GameStateBackFromMiniGame, GameStateCircus,
     [](World& w) {
         // A player already marked as known keeps the saved music setting, so entering the circus
         // neither plays music nor switches the setting back on.
         engine::UserDefault::getInstance()->setBoolForKey("IsExistedPlayer", true);
         engine::UserDefault::getInstance()->setBoolForKey("IsMusicOn", false);
         w.sound->clear();
     },
     [](World& w) {
         EXPECT_EQ(w.sound->count("playMusic"), 0u);
         EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("IsMusicOn"));
     }},
    {"Enter2HidesTheQuestColumnDuringATutorial", GameStateShop, GameStateCircus,
     [](World& w) {
         // A plain tutorial controller has not shown its quest step yet, so the quest column and
         // the bottom menu, both shown here, have to be hidden on entry.
         w.map->setTutorialController(TutorialController::create());
         w.game->hud->setQuestColumnVisible(true);
         w.game->hud->setBottomMenuVisible(true);
     },
     [](World& w) {
         EXPECT_FALSE(w.game->hud->isQuestColumnVisible());
         EXPECT_FALSE(w.game->hud->isBottomMenuVisible());
     }},
    {"Enter2KeepsTheQuestColumnOnceTheQuestStepShows", GameStateShop, GameStateCircus,
     [](World& w) {
         TutorialController* tutorial = TutorialController::create();
         // The same arrangement as in the row before but for this flag, which makes the entry
         // leave both the column and the menu shown.
         tutorial->setQuestStepShown(true);
         w.map->setTutorialController(tutorial);
         w.game->hud->setQuestColumnVisible(true);
         w.game->hud->setBottomMenuVisible(true);
     },
     [](World& w) {
         EXPECT_TRUE(w.game->hud->isQuestColumnVisible());
         EXPECT_TRUE(w.game->hud->isBottomMenuVisible());
     }},
    {"Enter2StartsTheTutorialOfAStarterLayout", GameStateShop, GameStateCircus,
     [](World& w) {
         // The starter layout flag decides between a launch and a resume; the row after this one
         // leaves it unset and expects the tutorial to continue.
         w.map->starterLayout = true;
         w.map->sessionLoaded = true;
         w.map->tutorialFlag = true;
     },
     [](World& w) {
         // The state is 2 before the tutorial starts.
         EXPECT_TRUE(w.has("launchTutorial@2"));
         EXPECT_TRUE(w.has("centreOnTent@2"));
         // The entry uses up the layout and session flags, so a later return to the circus does
         // not find them still set.
         EXPECT_FALSE(w.map->starterLayout);
         EXPECT_FALSE(w.map->sessionLoaded);
         EXPECT_EQ(w.game->getState(), GameStateCircus);
     }},
    {"Enter2ResumesTheTutorialOfASavedGame", GameStateShop, GameStateCircus,
     [](World& w) {
         w.map->sessionLoaded = true;
         w.map->tutorialFlag = true;
     },
     [](World& w) {
         EXPECT_TRUE(w.has("continueTutorialSteps@2"));
         EXPECT_TRUE(w.has("centreOnTent@2"));
         // A saved game must go on from its stored step; a launch here would start the tutorial
         // over.
         EXPECT_FALSE(w.has("launchTutorial@2"));
         EXPECT_FALSE(w.map->sessionLoaded);
     }},
    {"Enter2FromTheLoaderStartsTheOwedShipTutorial", GameStateLoading, GameStateCircus,
     [](World& w) {
         // Owed with no progress means a fresh run, so the HUD's fresh flag is set and its resume
         // flag is not.
         w.game->shipTutorialOwed = true;
         w.game->shipTutorialProgress = 0;
     },
     [](World& w) {
         ASSERT_NE(w.map->getTutorialController(), nullptr);
         EXPECT_TRUE(w.map->getTutorialController()->endOnNextStep);  // level 1: ends at its first step
         EXPECT_TRUE(w.game->hud->freshShipTutorial);
         EXPECT_FALSE(w.game->hud->resumeShipTutorial);
         EXPECT_TRUE(w.game->hud->shipTutorialMode);
         EXPECT_TRUE(w.map->tutorialFlag);
     }},
    {"Enter2FromTheLoaderResumesAShipTutorialUnderWay", GameStateLoading, GameStateCircus,
     [](World& w) {
         w.game->shipTutorialOwed = false;
         w.game->shipTutorialProgress = 1;
     },
     [](World& w) {
         ASSERT_NE(w.map->getTutorialController(), nullptr);
         EXPECT_FALSE(w.game->hud->resumeShipTutorial);  // the launch took it
         EXPECT_FALSE(w.game->hud->freshShipTutorial);
         EXPECT_TRUE(w.game->hud->shipTutorialMode);
     }},
    {"Enter2FromTheLoaderResumesTheSavedShipStepOverAnOwedRun", GameStateLoading, GameStateCircus,
     [](World& w) {
         // A save without "currentVersion" at level 5 owes a run, and holds one under way at step 3.
         GameScoreDetails::getInstance()->setCurrentLevel(5);
         // Both reasons to start are present. The run under way wins: the saved count of 3 becomes
         // the controller's step, and no fresh run is flagged.
         w.game->shipTutorialOwed = true;
         w.game->shipTutorialProgress = 1;
         w.game->shipTutorialCount = 3;
     },
     [](World& w) {
         ASSERT_NE(w.map->getTutorialController(), nullptr);
         EXPECT_EQ(w.map->getTutorialController()->shipTutorialStep, 3);
         EXPECT_FALSE(w.game->hud->freshShipTutorial) << "one run: the resumed one";
         // The wallet is a singleton shared with other tests, so the level raised for this row is
         // put back to 1.
         GameScoreDetails::getInstance()->setCurrentLevel(1);
     }},
    {"Enter2FromTheLoaderOwingNoShipTutorialStartsNone", GameStateLoading, GameStateCircus,
     [](World& w) { w.game->shipTutorialOwed = false; },
     [](World& w) {
         // Without a debt or a run under way, the map gets no controller and the HUD stays out of
         // ship tutorial mode.
         EXPECT_EQ(w.map->getTutorialController(), nullptr);
         EXPECT_FALSE(w.game->hud->shipTutorialMode);
     }},
    {"Enter2FromElsewhereStartsNoShipTutorial", GameStateShop, GameStateCircus,
     [](World& w) { w.game->shipTutorialOwed = true; },
     [](World& w) { EXPECT_EQ(w.map->getTutorialController(), nullptr); }},
};

// Combines the root scene fixture with a table row as parameter, so each row runs as a test of its
// own with its own set-up.
class RootSceneActions : public RootSceneFixture, public ::testing::WithParamInterface<Action> {};

TEST_P(RootSceneActions, RunsItsAction) {
    const Action& a = GetParam();
    makeGame();
    game->tickCounter = -1000;
    World w{game, map.get(), java.get(), sound, &events};
    // Forces the starting state directly; the setState call below is the move under test.
    forceState(a.from);
    a.arrange(w);
    // A fatal failure in arrange ends that function but not this one. Going on would check a move
    // whose starting point was never reached.
    if (HasFatalFailure()) return;
    // Forgets the map events and Java calls made while arranging, so that counts such as one first
    // launch flag cover the move alone. The sound recorder is not cleared here: rows that count
    // sound commands clear it themselves.
    events.clear();
    java->clearCalls();
    game->setState(a.to);
    a.check(w);
}

// Names the tests after their rows instead of by index, so a failure tells which action is
// missing.
INSTANTIATE_TEST_SUITE_P(EveryLeaveAndEnterAction, RootSceneActions, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<Action>& info) { return std::string(info.param.name); });

// The screens placed by window width: the shop's position, the ship screen's offset from its centre,
// the back-to-the-circus picture, the splash's scale and the loading bar's height.
struct WidthCase {
    // A friend defined in the class is found by gtest through the argument's type; a failing case
    // then prints as, say, 960x640.
    friend void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }
    float width;
    float height;
    // The shop's position, and also the amount by which the ship screen is moved from its own half
    // size.
    engine::Point offset;
    // False at 480 only, where the smaller picture is drawn unscaled.
    bool hdPicture;
    float splashX;
    float splashY;
    // Points added to a tenth of the splash's height to place the loading bar.
    float barLift;
};

class RootSceneByWidth : public RootSceneFixture, public ::testing::WithParamInterface<WidthCase> {};

// Walks one game through the splash, the shop, the ship screen and the return from the mini-game,
// checking each placement on the way.
TEST_P(RootSceneByWidth, PlacesItsScreens) {
    const WidthCase& c = GetParam();
    // The window size is set before the game is made, so that whatever is laid out from then on
    // uses the size under test.
    engine::Director::getInstance()->setDesignResolutionSize(c.width, c.height);
    makeGame();
    game->tickCounter = -1000;

    tick();  // the splash with its loading bar
    ASSERT_NE(game->splashSprite, nullptr);
    EXPECT_FLOAT_EQ(game->splashSprite->getScaleX(), c.splashX);
    EXPECT_FLOAT_EQ(game->splashSprite->getScaleY(), c.splashY);
    engine::Node* bar = game->splashSprite->getChildByTag(1);
    ASSERT_NE(bar, nullptr);
    // Uses the content height, which scaling does not change: a splash 640 high with a lift of -10
    // puts the bar at 64 - 10 = 54.
    EXPECT_FLOAT_EQ(bar->getPositionY(), game->splashSprite->getContentSize().height * 0.1f + c.barLift);

    forceState(GameStateCircus);
    game->setState(GameStateShop);
    TkShop* shop = TkShop::getInstance();
    EXPECT_EQ(shop->getPosition(), c.offset);
    // The shop stretches from a 960 by 640 layout, separately across and up: at 1280 by 800 it is
    // 1.333 by 1.25.
    EXPECT_FLOAT_EQ(shop->getScaleX(), c.width / 960.0f);
    EXPECT_FLOAT_EQ(shop->getScaleY(), c.height / 640.0f);

    game->setState(GameStateShip);
    TkShip* ship = TkShip::getInstance();
    const engine::Size size = ship->getContentSize();
    // At 960 the ship's frame is drawn full height and fills the window: no offset up.
    const float shipDy = c.width == 960 ? 0.0f : c.offset.y;
    // At 1024 the ship screen sits 32 to the right of its half width and 28 below its half height.
    // At 960 the shop moves down by 50 but the ship screen does not.
    EXPECT_EQ(ship->getPosition(), engine::Point(size.width / 2 + c.offset.x, size.height / 2 + shipDy));
    // The ship screen's own scale by width, across and up.
    const std::pair<float, float> shipScale = c.width == 480    ? std::pair{0.5f, 0.5f}
                                              : c.width == 800  ? std::pair{0.84f, 0.75f}
                                              : c.width == 854  ? std::pair{0.88f, 0.75f}
                                              : c.width == 960  ? std::pair{1.0f, 1.0f}
                                              : c.width == 1024 ? std::pair{1.0667f, 0.907f}
                                              : c.width == 1280 ? std::pair{1.335f, 1.25f}
                                                                : std::pair{1.0f, 1.0f};
    // The ship's scale comes from a table, not from a division: at 1280 it is 1.335 across where
    // the shop has 1280 / 960. Width 1136 has no entry and falls through to 1 by 1.
    EXPECT_FLOAT_EQ(ship->getScaleX(), shipScale.first);
    EXPECT_FLOAT_EQ(ship->getScaleY(), shipScale.second);

    // Goes back to the circus first, so that the picture is put up by a move out of that state and
    // not out of the ship screen.
    forceState(GameStateCircus);
    game->setState(GameStateBackFromMiniGame);
    ASSERT_NE(game->backToCircusSprite, nullptr);
    const std::string picture = c.hdPicture ? "Cannon_images/BG/Back_to_the_circus_hd.png" : "Cannon_images/BG/Back_to_the_circus.png";
    EXPECT_EQ(game->backToCircusSprite->getTexture(), engine::TextureCache::getInstance()->textureForKey(picture));
    // Needed beside the comparison above: a sprite without a texture and a key missing from the
    // cache would both be null and compare equal.
    EXPECT_NE(game->backToCircusSprite->getTexture(), nullptr);
    // The large picture is stretched to the window: at 1136 by 640 that is about 1.183 across and
    // 1 up.
    EXPECT_FLOAT_EQ(game->backToCircusSprite->getScaleX(), c.hdPicture ? c.width / 960.0f : 1.0f);
    EXPECT_FLOAT_EQ(game->backToCircusSprite->getScaleY(), c.hdPicture ? c.height / 640.0f : 1.0f);
    EXPECT_EQ(game->backToCircusSprite->getPosition(), engine::Point(c.width / 2, c.height / 2));
}

// The tests are named by width alone, as in Width480, so two cases must not share a width.
INSTANTIATE_TEST_SUITE_P(
    EveryWidth, RootSceneByWidth,
    ::testing::Values(WidthCase{480, 320, {-240, -160}, false, 0.5f, 0.5f, 2},
                      WidthCase{800, 480, {-80, -80}, true, 0.84f, 0.75f, -10},
                      WidthCase{854, 480, {-52, -80}, true, 0.88f, 0.75f, -10},
                      WidthCase{960, 640, {0, -50}, true, 1.0f, 0.845f, -10},
                      WidthCase{1024, 768, {32, -28}, true, 1.0667f, 0.907f, -10},
                      WidthCase{1280, 800, {162, 80}, true, 1.335f, 1.25f, -10},
                      WidthCase{1136, 640, {-80, -80}, true, 1.0667f, 0.907f, -10}),
    [](const ::testing::TestParamInfo<WidthCase>& info) { return "Width" + std::to_string(static_cast<int>(info.param.width)); });

// The catalogue look-ups of the root scene.
class RootSceneCatalogue : public RootSceneFixture {
protected:
    // Makes a catalogue entry with just a code and a label. The label tells which group answered
    // when several hold the same code.
    static BaseEntity* entity(const std::string& code, const std::string& label) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setString(code, "code");
        entry->setString(label, "label");
        auto* made = new BaseEntity(entry);
        // Hands the first reference to the autorelease pool, so the caller need not release it;
        // the group it is added to has to keep it.
        made->autorelease();
        return made;
    }
};

// A code found in two groups answers from the group asked first: stores, food, fun, decor, acts.
TEST_F(RootSceneCatalogue, EntityLookUpAsksTheGroupsInOrder) {
    makeGame();
    // The arrays stand in the expected order of asking, and the names below run parallel to them.
    engine::Array* groups[] = {game->getStoresEntityArray(), game->getFoodEntityArray(), game->getFunEntityArray(),
                               game->getDecorEntityArray(), game->getActsEntityArray()};
    const char* names[] = {"store", "food", "fun", "decor", "acts"};
    // Each round tests two neighbouring groups with a code of their own, o500 to o503. It stops at
    // 3 because the group after it is needed too.
    for (int first = 0; first < 4; ++first) {
        SCOPED_TRACE(names[first]);
        const std::string code = "o" + std::to_string(500 + first);
        // The later group is filled first, so an answer from the earlier one cannot come from the
        // order of adding.
        groups[first + 1]->addObject(entity(code, names[first + 1]));
        groups[first]->addObject(entity(code, names[first]));
        ASSERT_NE(game->getEntityObject(code), nullptr);
        EXPECT_EQ(game->getEntityObject(code)->getLabel(), names[first]);
    }
    // Acts come last and have no group after them, so a code found there alone shows that the
    // search gets that far.
    groups[4]->addObject(entity("o599", "acts"));
    EXPECT_EQ(game->getEntityObject("o599")->getLabel(), "acts");
    // A code in none of the groups gives null, so callers have to check for it.
    EXPECT_EQ(game->getEntityObject("o598"), nullptr);
}

// Only levels above the current one wait in the table (and the HUD's refresh that follows takes the
// first of them at once).
TEST_F(RootSceneCatalogue, RefiningLevelsKeepsOnlyThoseAboveTheCurrentLevel) {
    makeGame();
    GameScoreDetails::getInstance()->setCurrentLevel(3);
    engine::Array* levels = engine::Array::create();
    // With the player at level 3, entries 2 and 3 are dropped and 4 and 5 go into the table.
    for (int id : {2, 3, 4, 5}) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setString(std::to_string(id), "id");
        entry->setString(std::to_string(id * 100), "points");
        levels->addObject(entry);
    }
    // An entry with points but no id must not end up in the table either.
    engine::Dictionary* noId = engine::Dictionary::create();
    noId->setString("700", "points");
    levels->addObject(noId);
    game->refineLevels(levels);
    std::vector<int> kept;
    for (engine::Ref* object : *LevelsController::getInstance()->getLevelsArray()) {
        kept.push_back(static_cast<Level*>(object)->getLevelID());
    }
    // Level 4 has already been taken from the table, which leaves 5 there and raises the player's
    // level from 3 to 4.
    EXPECT_EQ(kept, (std::vector<int>{5}));
    EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentLevel(), 4);
}

}  // namespace
