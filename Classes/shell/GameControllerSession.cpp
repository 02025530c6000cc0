// Saving, the auto-save and hint timers, the store poll and the catch-up for time away.
#include <cstdint>

#include "alerts/AlertViewController.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/nodes/Node.h"
#include "engine/data/UserDefault.h"
#include "map/BaseGameLayer.h"
#include "net/JavaBridge.h"
#include "save/SessionData.h"
#include "screens/UILayer.h"
#include "catalogue/BananasEntity.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "catalogue/HintLoopsEntity.h"
#include "shell/MapViewLink.h"

// Saves the game, runs the timed hints, credits store purchases and works out what was earned
// while the player was away. saveGameProgress does the saving: saveLocalSession keeps the result
// on the device, while a credited purchase also asks for an upload. startInAppCheck starts a poll
// that runs once a second and stops itself after handling a transaction. socialGamePaused notes
// the time, and calculateOfflineSellings uses it once, leaving totals and a pending flag for the
// circus tick to show.
void GameController::saveGameProgress(bool upload) {
    // Nothing is saved while loading (the circus loader included) or in the mini-game.
    if (state == GameStateStart || state == GameStateLoading || state == GameStateMiniGame ||
        state == GameStateMiniGameSplash) {
        return;
    }
    SessionData* writer = SessionData::create();
    writer->retain();
    const bool written = writer->creationOfDictionaryWithGameObjects();
    // Half a save is never handed to the cloud: the old copy there stays whole.
    if (upload && !written) engine::log("session: not uploaded, the save was not written whole");
    if (upload && written) {
        GameScoreDetails* wallet = GameScoreDetails::getInstance();
        uploadUserSession(wallet->getCurrentLevel(), wallet->getPoints(), wallet->getTicketStubs(),
                          wallet->getBananas());
    }
    writer->release();
}

void GameController::saveLocalSession(float) { saveGameProgress(false); }

void GameController::unScheduleSessionTimer() {
    unschedule(engine::scheduleSelector(&GameController::saveLocalSession));
}

void GameController::handleHintLoops(float) {
    if (!engine::UserDefault::getInstance()->getBoolForKey("IsHelpOn", false)) return;
    if (mapLink && mapLink->hasTempObject()) return;
    // Calls alternate: one takes the visible hint away, and the next looks for another to show.
    if (hintShown) {
        hud->disappearHintView();
        hintShown = false;
        return;
    }
    const std::size_t count = hintLoopsEntitiesArray ? hintLoopsEntitiesArray->count() : 0;
    const int level = GameScoreDetails::getInstance()->getCurrentLevel();
    // hintIndex survives between calls, so hints take turns. At most one full round is tried: with
    // four hints and index 2 it visits 3, 0, 1, 2 and, if none fits, ends where it began.
    for (std::size_t tries = 0; tries < count; ++tries) {
        hintIndex += 1;
        if (hintIndex >= static_cast<int>(count)) hintIndex = 0;
        auto* hint = dynamic_cast<HintLoopsEntity*>(hintLoopsEntitiesArray->objectAtIndex(hintIndex));
        if (!hint || hint->getLevelID() != level || state != GameStateCircus) continue;
        engine::Node* bubble = hud->viewForHintLoop(hint->getLabel(), hint->getDescription());
        const float width = getScreenWidth();
        if (bubble) bubble->setScale((width == 1280 || width == 1024) ? 1.0f : width / 960.0f);
        hintShown = true;
        return;
    }
}

void GameController::startInAppCheck() {
    schedule(engine::scheduleSelector(&GameController::updateInAppDetails), 1.0f);
}

void GameController::checkInAppDetails() {
    if (!getTransactionStatus()) return;
    const std::string product = getInAppStatus();
    const std::size_t count = inAppEntityArray ? inAppEntityArray->count() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto* pack = dynamic_cast<BananasEntity*>(inAppEntityArray->objectAtIndex(i));
        if (!pack || pack->getInAppIdentifier() != product) continue;
        hud->updateScore(0, pack->getQuantity(), 0, 0);
        saveGameProgress(true);
        break;
    }
    // Reset even when no pack matches, so the same transaction is not handled again by the next
    // check.
    resetInAppDetails();
}

void GameController::updateInAppDetails(float) {
    if (!getTransactionStatus()) return;
    checkInAppDetails();
    unschedule(engine::scheduleSelector(&GameController::updateInAppDetails));
}

void GameController::socialGamePaused() {
    pauseTime = BaseGameLayer::getCurrentTimeinMillis();
    offlineSellingDue = true;
}

void GameController::calculateOfflineSellings() {
    if (!offlineSellingDue) return;
    // Cleared before the work, so one pause is paid for once, even if the method is called again.
    offlineSellingDue = false;
    if (mapLink) mapLink->clearOfflineScores();
    offlineTickets = offlineBananas = offlinePoints = 0;

    // The clock wraps in 32 bits; the difference stays exact.
    const int32_t elapsedMillis = BaseGameLayer::clockDifference(BaseGameLayer::getCurrentTimeinMillis(), pauseTime);
    // Both divisions round down: 125000 ms is 125 s, which at an interval of 60 s makes 2 units.
    const int elapsed = elapsedMillis / 1000;
    const int units = offlineSellingInterval > 0 ? elapsed / offlineSellingInterval : 0;
    if (!mapLink) return;
    mapLink->sellOffline(elapsed, units);

    if (mapLink->getOfflineTickets() > 0) {
        offlineTickets = mapLink->getOfflineTickets();
        offlineEarningsPending = true;
    }
    if (mapLink->getOfflineBananas() > 0) {
        offlineBananas = mapLink->getOfflineBananas();
        offlineEarningsPending = true;
    }
    if (mapLink->getOfflinePoints() > 0) {
        offlinePoints = mapLink->getOfflinePoints();
        offlineEarningsPending = true;
    }
}

void GameController::setLoadingImagesAlert(AlertViewController* alert) {
    engine::assignRetained(pendingImageAlert, alert);
}

void GameController::clearLoadingImagesAlert(AlertViewController* alert) {
    // Only the alert that is registered may clear the entry; a dialog closing late leaves a newer
    // one in place.
    if (alert && pendingImageAlert == alert) engine::safeRelease(pendingImageAlert);
}
