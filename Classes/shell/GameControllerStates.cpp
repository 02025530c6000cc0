// The screen-state machine: what leaving and entering each state does, and the one-second tick.
#include <string>

#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "alerts/AlertViewController.h"
#include "engine/base/Dictionary.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/data/UserDefault.h"
#include "map/BaseGameLayer.h"
#include "net/JavaBridge.h"
#include "progress/TutorialController.h"
#include "screens/TkShip.h"
#include "screens/TkShop.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "shell/MapViewLink.h"

namespace {

// Moves the game between its screens and drives the current one once a second. setState first lets
// leaveState tidy up the old state and then has enterState prepare the new one; the state member
// keeps its old value until writeState, and code called on the way depends on that. The circus is
// the exception: enterCircus has several ways out and writes the state on each. update picks the
// work for a tick by state, and circusTick shows rewards and earnings that were left pending and
// advances the tutorial.
constexpr int kShopTag = 1;
constexpr int kHudZOrder = 1000;
// Order within the hud: screens at 2 lie under the dialogs, which are added at 3.
constexpr int kScreenZOrder = 2;

// Outside this range setState does no leaving or entering work and simply stores the number.
bool isKnownState(int value) { return value >= 0 && value <= 11; }

// Where the shop sits, and how far the ship screen moves from its own centre, by window width.
engine::Point screenOffset(float width) {
    // The fraction is cut off and the widths must match exactly: 854.6 counts as 854, but 853.9
    // becomes 853 and takes the default.
    const int w = static_cast<int>(width);
    switch (w) {
        case 480: return {-240, -160};
        case 800: return {-80, -80};
        case 854: return {-52, -80};
        case 960: return {0, -50};
        case 1024: return {32, -28};
        case 1280: return {162, 80};
        default: return {-80, -80};
    }
}

// The shop's place. At 1280 the offset is made for 800 high: a window laid out 1280 wide but of
// another height (1366 x 768 gives 720) keeps the shop centred on it upright, its header in view.
engine::Point shopOffset(engine::Size win) {
    engine::Point offset = screenOffset(win.width);
    // Half the height difference goes into the offset: a window 720 high places the shop 40 lower
    // than one 800 high.
    if (static_cast<int>(win.width) == 1280) offset.y = win.height * 0.5f - TkShop::kDesignHeight * 0.5f;
    return offset;
}

std::string circusMusicPath() { return DeviceHandler::getInstance()->getCachePath() + "Images" + "/Roman_Modern_Theme.mp3"; }

// Writing the value already held is not logged, so the log shows changes only.
void writeState(int& state, int value) {
    if (state != value) engine::log("state %d -> %d", state, value);
    state = value;
}

}  // namespace

bool GameController::hasTutorial() const { return mapLink && mapLink->getTutorialController() != nullptr; }

// Equal states are not filtered out: asking for the current known state leaves it and enters it
// again. Handlers may call setState themselves, as the mini-game branch does.
void GameController::setState(int newState) {
    if (isKnownState(state)) {
        bool finished = false;
        leaveState(state, newState, finished);
        if (finished) return;
    }
    if (!isKnownState(newState)) {
        writeState(state, newState);
        return;
    }
    enterState(newState);
}

void GameController::leaveState(int oldState, int newState, bool& finished) {
    switch (oldState) {
        case GameStateLoading: {
            removeLoadingScreen();
            removeSplashScreen();
            dailyRewardPending = false;
            offlineEarningsPending = false;
            // Cleared before the map is rendered below, so anything that sets these during the
            // render is still there for the circus tick.
            offlineTickets = offlineBananas = offlinePoints = 0;
            dailyRewardDay = 1;
            currentCityId = 1;
            GameScoreDetails::getInstance()->setCurrentCityID(1);
            // Loading the saved circus runs while the state is still 1, so its saves are refused.
            if (mapLink) mapLink->render();
            if (!hasTutorial()) {
                // The lowest bit of the clock chooses between the two offers: an odd millisecond
                // shows the first, an even one the second. With a tutorial present neither
                // appears.
                if (BaseGameLayer::getCurrentTimeinMillis() & 1) {
                    showTapjoyFeaturedOffer();
                } else {
                    showChartBoostAdds("appLaunched");
                }
            }
            break;
        }
        case GameStateCircus:
            hud->settingsPanelClosing = false;
            if (mapLink && mapLink->isNewObjectSelected() && !hasTutorial()) hud->objectSectionRemoveButton();
            if (focusedObject && mapLink) mapLink->focusAnimationDone(focusedObject);
            if (hud->isHintShown()) {
                hud->disappearHintView();
                hintShown = false;
            }
            break;
        case GameStateShop:
            if (shop) {
                shop->clearTrackedTouch();
                hud->removeChildByTag(kShopTag, true);
                // The shop is still used after the hud has let go of it, so its life must not
                // depend on being the hud's child.
                shop->setGridReady(false);
                shop->dropNavigatedItem();
                if (shop->isSettingsPanelOpen()) shop->settingButtonAction(nullptr);
            }
            break;
        case GameStateMiniGame: {
            // The tick is needed on the way back: the back-to-the-circus state counts ticks to
            // know when to move on.
            schedule(engine::scheduleSelector(&GameController::update), 1.0f);
            int level = 0;
            if (miniGameLayer && miniGameLayer->getWorld()) level = miniGameLayer->getWorld()->levelNumber;
            miniGameEndEvent("CannonGame", level, 0);
            if (miniGameLayer) {
                FlashFile* layer = miniGameLayer;
                // The scene holds the only reference to the layer, so removal can destroy it. The
                // level is read beforehand, and the member is cleared first so that it does not
                // point at a dead layer.
                miniGameLayer = nullptr;
                layer->removeFromParentAndCleanup(true);
            }
            // Whatever was asked for, the way back passes the back-to-the-circus picture.
            writeState(state, newState);
            // Since the requested state has just been written, this nested call leaves that state
            // and not the mini-game. If the circus was asked for, the state goes to circus, then
            // to the return picture.
            setState(GameStateBackFromMiniGame);
            showChartBoostAdds("miniGameReturn");
            // Tells the outer setState to stop; otherwise it would enter the requested state on
            // top of the return picture.
            finished = true;
            break;
        }
        case GameStateAlert:
        case GameStateEditMode:
            hud->showUIItems();
            break;
        case GameStateProgressPanel:
            hud->removeObjectPanel();
            break;
        case GameStateBackFromMiniGame:
            if (backToCircusSprite) {
                engine::Sprite* sprite = backToCircusSprite;
                backToCircusSprite = nullptr;
                sprite->removeFromParentAndCleanup(true);
            }
            break;
        case GameStateShip:
            if (ship) {
                ship->clearTrackedTouch();
                hud->showUIItems();
                // Detached without cleanup because enterState attaches the same ship instance
                // again on the next visit.
                ship->removeFromParentAndCleanup(false);
            }
            break;
        default:
            break;
    }
}

// While this runs, the state member still names the screen being left. It is written at the end,
// except for the circus.
void GameController::enterState(int newState) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // A stall's stock panel belongs to the circus map: over the shop, a dialog, edit mode or another
    // screen it would still show and sell, and it shares its corner (and its tag) with the
    // placement bar. The stall's own tap sells the stock as well.
    if (hud && newState != GameStateStart && newState != GameStateLoading && newState != GameStateCircus &&
        newState != GameStateProgressPanel)
        hud->removeStockBar();
    switch (newState) {
        case GameStateLoading:
            dismissSpinningWheel(0);
            break;
        case GameStateCircus:
            enterCircus();
            return;  // it writes the state itself, at the point each path needs
        case GameStateShop:
            shop = TkShop::getInstance();
            shop->setPosition(shopOffset(win));
            // The layout is made for 960 x 640 and stretched separately in each direction: 1280 x
            // 720 gives 1.333 across and 1.125 up.
            shop->setScaleX(win.width / 960.0f);
            shop->setScaleY(win.height / 640.0f);
            shop->categoryCallBack(nullptr);
            // The shop is one shared instance and may already be attached, so it is added only
            // when it has no parent.
            if (!shop->getParent()) hud->addChild(shop, kScreenZOrder, kShopTag);
            hud->hideUIItems();
            break;
        case GameStateMiniGame:
            miniGameStartEvent("CannonGame", GameScoreDetails::getInstance()->getCurrentLevel());
            break;
        case GameStateAlert:
            hud->hideUIItems();
            break;
        case GameStateEditMode:
            hud->hideUIItems();
            if (mapLink && mapLink->isNewObjectSelected()) mapLink->respondToRemove();
            break;
        case GameStateBackFromMiniGame: {
            engine::Sprite* sprite = nullptr;
            // Windows wider than 480 take the large picture, scaled from 960 x 640, so 800 x 480
            // gives 0.833 and 0.75. Narrower ones show the small picture at its own size.
            if (win.width > 480) {
                sprite = engine::Sprite::create("Cannon_images/BG/Back_to_the_circus_hd.png");
                sprite->setScaleX(win.width / 960.0f);
                sprite->setScaleY(win.height / 640.0f);
            } else {
                sprite = engine::Sprite::create("Cannon_images/BG/Back_to_the_circus.png");
            }
            // An older picture is taken down first; once the pointer is replaced, leaveState could
            // no longer reach it.
            if (backToCircusSprite) backToCircusSprite->removeFromParentAndCleanup(true);
            backToCircusSprite = sprite;
            sprite->setPosition(win.width / 2, win.height / 2);
            addChild(sprite);
            break;
        }
        case GameStateMiniGameSplash: {
            // The save has to come before the state is written, because saveGameProgress refuses
            // to save in the mini-game splash state.
            saveGameProgress(false);
            // Sixty frames a second for the mini-game; enterCircus goes back to twenty.
            engine::Director::getInstance()->setAnimationInterval(1.0 / 60.0);
            DeviceHandler::getInstance()->stopBackGroundMusic();
            hud->hideUIItems();
            if (mapLink) {
                // Map and hud are detached without cleanup and not discarded: enterCircus adds
                // both again when they have no parent.
                if (engine::Node* view = mapLink->getMapViewNode()) view->removeFromParentAndCleanup(false);
            }
            hud->removeFromParentAndCleanup(false);
            FlashFile* layer = FlashFile::create();
            miniGameLayer = layer;
            addChild(layer);  // the scene holds the only reference
            MiniGameController::getInstance()->setIsPaidRun(false);
            break;
        }
        case GameStateShip: {
            ship = TkShip::getInstance();
            const engine::Size size = ship->getContentSize();
            engine::Point offset = screenOffset(win.width);
            // The ship's frame is drawn full height at 960 (see TkShip's scales): it fills the window.
            if (static_cast<int>(win.width) == 960) offset.y = 0;
            // The position refers to the ship's centre, so half its size is added to the offset.
            ship->setPosition(size.width / 2 + offset.x, size.height / 2 + offset.y);
            ship->updateShipItems();
            if (!ship->getParent()) hud->addChild(ship, kScreenZOrder);
            hud->hideUIItems();
            break;
        }
        default:
            break;
    }
    writeState(state, newState);
}

// The first matching path wins: queued dialogs, then a tutorial on the starter layout, then a
// tutorial resumed from a saved session, then a plain return, and last the arrival from the
// loader. The state held on entry is kept in a local, as later writes replace it.
void GameController::enterCircus() {
    const int from = state;
    if (from == GameStateLoading) setFirstLaunchFlag();
    // The mini-game splash detaches hud and map, and after loading they may not be attached yet.
    // Returning from other screens skips this block, so music and frame rate are left alone.
    if (from == GameStateLoading || from == GameStateBackFromMiniGame) {
        engine::Director::getInstance()->setAnimationInterval(1.0 / 20.0);
        if (!hud->getParent()) addChild(hud, kHudZOrder);
        if (mapLink) {
            engine::Node* view = mapLink->getMapViewNode();
            if (view && !view->getParent()) addChild(view, 0);
        }
        hud->showUIItems();
        engine::UserDefault* defaults = engine::UserDefault::getInstance();
        const bool existed = defaults->getBoolForKey("IsExistedPlayer", false);
        // A first-time player gets music and has that choice stored. A known player with music
        // switched off fails both tests and keeps silence.
        if (!existed || defaults->getBoolForKey("IsMusicOn", false)) {
            DeviceHandler::getInstance()->playBackGroundMusic(circusMusicPath(), true);
            defaults->setBoolForKey("IsExistedPlayer", true);
            defaults->setBoolForKey("IsMusicOn", true);
            defaults->flush();
        }
    }

    TutorialController* tutorial = mapLink ? mapLink->getTutorialController() : nullptr;
    // This follows showUIItems, so it hides again what that call may have shown, until the
    // tutorial's quest step has been reached.
    if (tutorial && !tutorial->isQuestStepShown()) {
        hud->setQuestColumnVisible(false);
        hud->setBottomMenuVisible(false);
    }

    // Dialogs go before tutorials. The layout and session flags are not touched on this path, so a
    // tutorial that is due can still start on the next entry.
    if (!AlertViewController::isAlertQueueEmpty()) {
        // The state is the circus before the queue's first dialog asks for the dialog state.
        writeState(state, GameStateCircus);
        AlertViewController* dialog = AlertViewController::create();
        hud->addChild(dialog, 3);
        dialog->checkForAlertsInQueue();
        return;
    }

    if (mapLink && mapLink->isStarterLayoutLoaded() && mapLink->isTutorialRunning()) {
        writeState(state, GameStateCircus);
        mapLink->setStarterLayoutLoaded(false);
        // Both flags are cleared, or the next entry would take the resume path for a tutorial that
        // has just been launched.
        mapLink->setSessionLoaded(false);
        mapLink->launchTutorial();
        mapLink->centreOnTent(getScreenWidth(), getScreenHeight());
        return;
    }
    if (mapLink && mapLink->isSessionLoaded() && mapLink->isTutorialRunning()) {
        writeState(state, GameStateCircus);
        mapLink->setSessionLoaded(false);
        mapLink->continueTutorialSteps();
        mapLink->centreOnTent(getScreenWidth(), getScreenHeight());
        return;
    }
    // A return from the shop, the ship or any screen other than the loader ends here, so the ship
    // tutorial below is tied to start-up.
    if (from != GameStateLoading) {
        writeState(state, GameStateCircus);
        return;
    }

    // Coming from the loader: the ship tutorial, resumed or fresh; one run, which still sees state 1.
    // A run under way is the one owed: a fresh run first would overwrite its saved step.
    if (mapLink) {
        if (shipTutorialProgress == 1) {
            hud->resumeShipTutorial = true;
            startShipTutorial();
        } else if (shipTutorialOwed) {
            hud->freshShipTutorial = true;
            startShipTutorial();
        }
    }
    // Up to this write the state is still loading, so a save requested while the ship tutorial
    // starts is turned away by saveGameProgress.
    writeState(state, GameStateCircus);
}

// A new controller replaces whatever tutorial the map model held.
void GameController::startShipTutorial() {
    // The caller must have checked mapLink, which is used here directly. This flag makes
    // circusTick run the ship steps in place of the normal tutorial.
    hud->shipTutorialMode = true;
    mapLink->setTutorialController(nullptr);
    TutorialController* controller = TutorialController::create();
    mapLink->setTutorialController(controller);
    // Launched only after the map model has the controller, so code reached from here that looks
    // up the tutorial finds this one.
    controller->launchShipTutorial();
    mapLink->setTutorialRunning(true);
}

float GameController::getScreenWidth() const { return engine::Director::getInstance()->getWinSize().width; }
float GameController::getScreenHeight() const { return engine::Director::getInstance()->getWinSize().height; }

void GameController::update(float) {
    tickCounter += 1;
    // With a period of 3, the circus passes this test on every third tick. During start and
    // loading the counter is not reset, so the first circus tick after a long load can pass at
    // once.
    if (tickCounter >= hammerSoundPeriod) {
        if (state == GameStateStart) {
            splashScreen();
            // splashScreen moves the state to loading; without this return the switch below would
            // also run a loading step in the same tick.
            return;
        }
        if (state == GameStateLoading) {
            loadingScreen();
            return;
        }
        tickCounter = 0;
        // The sound belongs to the map, so it is limited to the circus and the progress panel even
        // though building may continue behind other screens.
        if ((state == GameStateCircus || state == GameStateProgressPanel) && mapLink &&
            mapLink->isAnyObjectInConstructionState()) {
            constructionMusicID = DeviceHandler::getInstance()->playEffect(
                DeviceHandler::getInstance()->getCachePath() + "Images" + "/Hammer_FX_01.mp3");
        }
    }

    switch (state) {
        case GameStateStart:
            splashScreen();
            break;
        case GameStateLoading:
            loadingScreen();
            break;
        case GameStateCircus:
            circusTick();
            break;
        case GameStateShop:
            if (mapLink) mapLink->update();
            TkShop::getInstance()->update(0);
            break;
        case GameStateMiniGame:
        case GameStateMiniGameSplash:
            break;
        case GameStateAlert:
            if (mapLink) mapLink->update();
            if (pendingImageAlert) pendingImageAlert->updateLoadingImages();
            break;
        case GameStateProgressPanel:
            hud->updateLabel();
            if (mapLink) mapLink->update();
            break;
        case GameStateEditMode:
            if (mapLink) mapLink->update();
            break;
        case GameStateBackFromMiniGame:
            backFromMiniGameTicks += 1;
            // The first tick only counts; the second resets the counter and returns to the circus,
            // so the picture stays for up to two seconds.
            if (backFromMiniGameTicks > 1) {
                backFromMiniGameTicks = 0;
                setState(GameStateCircus);
            }
            break;
        case GameStateShip:
            // Only the ship is updated here, whereas the shop, dialog and edit states also update
            // the map.
            TkShip::getInstance()->update(0);
            break;
        default:
            // A state the tick does not know stops the tick for good.
            unschedule(engine::scheduleSelector(&GameController::update));
            break;
    }
}

void GameController::addDialogToHud(int type, engine::Ref* data) {
    AlertViewController* dialog = AlertViewController::create();
    hud->addChild(dialog, 3);
    dialog->showAlert(type, data);
}

void GameController::circusTick() {
    if (mapLink) mapLink->update();

    if (dailyRewardPending) {
        // Day 5 pays 1000 and any other day 500. The reward is paid during a tutorial too; just
        // its dialog is left out.
        hud->updateScore(dailyRewardDay == 5 ? 1000 : 500, 0, 0, 0);
        if (!hasTutorial()) {
            engine::Dictionary* data = engine::Dictionary::create();
            data->setString(std::to_string(dailyRewardDay), "dayValue");
            addDialogToHud(21, data);
        }
        dailyRewardPending = false;
    }

    // While a tutorial is present the flag and totals stay as they are, so the message about
    // earnings waits until it is gone.
    if (offlineEarningsPending && offlineTickets > 0 && !hasTutorial()) {
        engine::Dictionary* data = engine::Dictionary::create();
        data->setString("ready to be collected.", "messageBody");
        data->setString(std::to_string(offlineTickets), "offLineBananas");
        addDialogToHud(20, data);
        offlineEarningsPending = false;
        offlineTickets = offlineBananas = offlinePoints = 0;
    }

    if (TutorialController* tutorial = mapLink ? mapLink->getTutorialController() : nullptr) {
        tutorialStepDelay += 1;
        // Tested for equality while the count keeps rising, so the step runs once, on the third
        // tick, until something sets the counter back.
        if (tutorialStepDelay == 3) {
            if (hud->shipTutorialMode) {
                engine::logDebug("launchingShipTutorial");
                tutorial->shipTutorialSteps();
            } else {
                engine::logDebug("launchingNormalTutorial");
                tutorial->update();
            }
        }
    }
}
