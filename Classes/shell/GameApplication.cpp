/*
 * Carries the engine's lifecycle hooks over to the game controller, map and HUD. Going to the
 * background settles the object being edited, then either shuts the game down or credits income,
 * saves and pauses the director. Coming back resumes the director, runs the offline sales
 * calculation and restores the HUD for the current tutorial step. The sound hooks work separately
 * and share soundsPaused with the foreground hook; mini-game states take their own route through
 * resumeMiniGame.
 */
#include "shell/GameApplication.h"

#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "engine/app/Director.h"
#include "engine/sound/SoundEngine.h"
#include "net/JavaBridge.h"
#include "progress/TutorialController.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/GameController.h"
#include "shell/MapViewLink.h"

bool soundsPaused = false;

namespace {

bool inMiniGame(int state) { return state == GameStateMiniGame || state == GameStateMiniGameSplash; }

// The mini-game stays paused behind an open pause menu; otherwise it resumes and, with a world,
// puts its pause menu up.
void resumeMiniGame(GameController* game) {
    FlashFile* layer = game->miniGameLayer;
    if (layer && layer->getPauseMenu()) return;
    engine::Director::getInstance()->resume();
    if (layer && layer->getWorld()) layer->createPauseScreen();
}

}  // namespace

bool GameApplication::applicationDidFinishLaunching() {
    // The interval is in seconds per frame, so 1/30 asks for about 30 frames a second.
    engine::Director::getInstance()->setAnimationInterval(1.0 / 30.0);
    // The first call constructs the controller, which runs itself as the director's scene.
    GameController::getInstance();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    if (!GameController::hasInstance()) return;
    GameController* game = GameController::getInstance();
    game->socialGamePaused();
    game->inBackground = true;

    if (MapViewLink* map = game->getMapViewLink()) {
        if (map->isNewObjectSelected() && !map->getTutorialController()) map->respondToRemove();
        if (map->isEditObjectSelected()) {
            // An invalid position is put back before respondToSave, so the save step does not act
            // on the rejected move.
            if (!map->isPreviousMoveValid()) map->revertToBackUp();
            map->respondToSave();
        }
    }

    if (game->exitRequested) {
        // From here on game must not be used, because destroyInstance drops its reference; the
        // return also skips the save and pause below.
        GameController::destroyInstance();
        forceCloseProcess();
        engine::Director::getInstance()->end();
        return;
    }

    if (game->getState() == GameStateCircus) {
        UILayer* hud = game->hud;
        hud->trainMoving = false;
        engine::Node* train = hud->getTrain();
        // Matches only a train standing exactly at mid-screen: with a width of 960 that is x 480,
        // and at 481 the two HUD calls are skipped.
        if (train && train->getPositionX() == game->getScreenWidth() / 2) {
            hud->showUIItems();
            hud->moveControlButtonsInTheScreen(1.0f);
        }
    }

    // Closing the window ends the run through here: income still on its way would be lost.
    if (MapViewLink* map = game->getMapViewLink()) map->creditIncomeInFlight();
    // Follows the edit clean-up and the income credit so that the saved progress includes both.
    game->saveGameProgress(true);
    engine::Director::getInstance()->pause();
}

void GameApplication::applicationWillEnterForeground() {
    if (!GameController::hasInstance()) return;
    GameController* game = GameController::getInstance();
    const int state = game->getState();

    if (inMiniGame(state)) {
        resumeMiniGame(game);
    } else {
        engine::Director::getInstance()->resume();
    }
    game->inBackground = false;

    // A fresh ground is built by the next map tick, whatever the state.
    MapViewLink* map = game->getMapViewLink();
    if (map) map->dropGroundSprite();

    game->calculateOfflineSellings();

    if (state == GameStateCircus) {
        game->startInAppCheck();
        TutorialController* tutorial = map ? map->getTutorialController() : nullptr;
        if (tutorial) {
            UILayer* hud = game->hud;
            // Step 11 leaves the bottom menu's visibility as it is and shows the shop icon;
            // unlisted steps hide both the quest column and the bottom menu.
            switch (tutorial->getcurrentStep()) {
                case 19:
                    hud->setQuestColumnVisible(true);
                    hud->setBottomMenuVisible(false);
                    break;
                case 21:
                    hud->setQuestColumnVisible(true);
                    hud->setBottomMenuVisible(true);
                    break;
                case 11:
                    hud->setQuestColumnVisible(false);
                    hud->showShopIcon();
                    break;
                default:
                    hud->setQuestColumnVisible(false);
                    hud->setBottomMenuVisible(false);
                    break;
            }
        }
    }

    // Cleared here because the director has been handled above; a later resume-sounds call then
    // does not run resumeMiniGame a second time.
    soundsPaused = false;

    // During start-up the loader sets the balances afterwards, which would erase the credit; the
    // Java side keeps its count until then.
    if (state != GameStateStart && state != GameStateLoading) {
        game->hud->updateScore(getAdColonyRewards(), 0, 0, 0);
        // Reset only after the count is credited: with 5 waiting, updateScore gets 5 and the next
        // return to the foreground does not add the same 5 again.
        resetAdColonyRewards();
    }
}

void GameApplication::applicationPauseSounds() {
    soundsPaused = true;
    if (GameController::hasInstance() && inMiniGame(GameController::getInstance()->getState())) {
        engine::Director::getInstance()->pause();
    }
    engine::SoundEngine& sound = engine::SoundEngine::shared();
    sound.stopBackgroundMusic();
    sound.stopAllEffects();
}

void GameApplication::applicationResumeSounds() {
    if (GameController::hasInstance()) {
        GameController* game = GameController::getInstance();
        switch (game->getState()) {
            case GameStateCircus:
            case GameStateShop:
            case GameStateAlert:
            case GameStateProgressPanel:
            case GameStateEditMode:
            case GameStateShip: {
                DeviceHandler* device = DeviceHandler::getInstance();
                device->playBackGroundMusic(device->getCachePath() + "Images" + "/Roman_Modern_Theme.mp3", true);
                break;
            }
            case GameStateMiniGame:
            case GameStateMiniGameSplash: {
                if (soundsPaused) resumeMiniGame(game);
                engine::SoundEngine& sound = engine::SoundEngine::shared();
                sound.playBackgroundMusic("Cannon_images/Music/MUS_TB4_Cannon_Act.mp3", true);
                // Starting and pausing at once leaves the track ready for a resume.
                sound.pauseBackgroundMusic();
                break;
            }
            default:
                break;
        }
    }
    soundsPaused = false;
}
