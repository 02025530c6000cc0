/*
 * Answers the map's questions and carries out its requests by forwarding them to the game's
 * singletons: the root controller, the HUD, the shop, the quests, the network and the device. get
 * picks the installed host, or the default one, at the moment of the call, so a newly installed
 * host takes over from the next get on. The host keeps no game state of its own; values are read
 * from and written to the singletons directly. Several methods accept a null controller or avatar,
 * or a missing root controller, and then give a neutral answer or do nothing.
 */
#include "map/MapHost.h"

#include "alerts/AlertViewController.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "map/Avatar.h"
#include "map/GameObject.h"
#include "net/Network.h"
#include "progress/TutorialController.h"
#include "screens/UILayer.h"
#include "catalogue/ExpansionEntity.h"
#include "shell/DeviceHandler.h"
#include "shell/GameController.h"
#include "engine/app/Director.h"
#include "net/JavaBridge.h"
#include "progress/QuestsController.h"
#include "screens/TkShop.h"

namespace {
// Borrowed pointer: whoever installs a host must keep it alive until another host or null is
// installed, because get dereferences it with no further check.
MapHost* installed = nullptr;

MapHost& fallback() {
    // Built by the first call that finds no installed host, then kept for the rest of the run.
    static MapHost host;
    return host;
}
}  // namespace

MapHost& MapHost::get() { return installed ? *installed : fallback(); }

void MapHost::install(MapHost* host) { installed = host; }

int MapHost::getState() { return GameController::getInstance()->getState(); }

void MapHost::setState(int state) { GameController::getInstance()->setState(state); }

float MapHost::getScreenWidth() { return GameController::getInstance()->getScreenWidth(); }

float MapHost::getScreenHeight() { return GameController::getInstance()->getScreenHeight(); }

std::string MapHost::getDeviceIdentity() { return GameController::getInstance()->deviceId; }

bool MapHost::hasObjectPanel() {
    UILayer* hud = UILayer::getLayer();
    return hud->getObjectPanel() != nullptr || hud->getStockBar() != nullptr;
}

void MapHost::settingsStopAnimation() { UILayer::getLayer()->settingsStopAnimation(); }

void MapHost::moveDownAnimation() { UILayer::getLayer()->moveDownAnimation(); }

void MapHost::showUIItems() { UILayer::getLayer()->showUIItems(); }

bool MapHost::isTrainMoving() { return UILayer::getLayer()->trainMoving; }

void MapHost::trainMoveBackToscreen() { UILayer::getLayer()->trainMoveBackToscreen(); }

void MapHost::updateHud() { UILayer::getLayer()->update(); }

void MapHost::showAlert(int type, engine::Dictionary* data, int z) {
    // When no dialog can be created the request is dropped without a sign to the caller. Otherwise
    // the dialog receives its type and data before it joins the HUD.
    AlertViewController* alert = AlertViewController::create();
    if (!alert) return;
    alert->showAlert(type, data);
    UILayer::getLayer()->addChild(alert, z);
}

bool MapHost::getExpansionCost(int index, int& tickets, int& bananas) {
    engine::Array* records = GameController::getInstance()->getExpansionEntitysArray();
    // The negative test comes before the cast to size_t, where -1 would become a huge number. On
    // every false return tickets and bananas stay as the caller left them, so the result has to be
    // checked before the prices are used.
    if (!records || index < 0 || static_cast<std::size_t>(index) >= records->count()) return false;
    auto* record = records->objectAtIndexAs<ExpansionEntity>(static_cast<std::size_t>(index));
    if (!record) return false;
    tickets = record->getCostInTickets();
    bananas = record->getCostInBananas();
    return true;
}

int MapHost::getShipTutorialStep(TutorialController* controller) {
    // Without a controller the step reads as 0, which the map's tap handling, looking for step 4,
    // takes as not waiting for the ship.
    return controller ? controller->shipTutorialStep : 0;
}

void MapHost::endShipTutorialFromShipTap(TutorialController* controller) {
    if (!controller) return;
    // Set before shipTutorialSteps is called, so that the flag is already in place when that
    // method runs.
    controller->endOnNextStep = true;
    controller->shipTutorialSteps();
}

std::string MapHost::getTapTargetObjectId(TutorialController* controller) {
    // A missing controller and a step without a target both give the empty string, which MapLayer
    // takes to mean that no object may react.
    if (!controller || !controller->tapTargetObject) return {};
    return controller->tapTargetObject->getObjectId();
}

bool MapHost::downloadGameObject(const std::string& code, const std::string& quality) {
    return Network::sharedInstance()->downloadGameObject(getDeviceIdentity(), code, quality);
}

void MapHost::updateScore(int tickets, int bananas, int points, int bolts) {
    UILayer::getLayer()->updateScore(tickets, bananas, points, bolts);
}

// showLevelUp has to stay a bool: the type of the fourth argument is what tells this HUD call
// apart from the one in updateScore, where an int there is the number of bolts.
void MapHost::updateScoreRestoring(int tickets, int bananas, int points, bool showLevelUp) {
    UILayer::getLayer()->updateScore(tickets, bananas, points, showLevelUp);
}

// Tokens fly to the HUD's counters; before its top bar is built, to where the counters will stand.
engine::Point MapHost::getTokenTarget(int kindTag) {
    UILayer* hud = UILayer::getLayer();
    // Only with the train present is the HUD asked for the real counter positions. Tickets and
    // bolts (-98) take the default branch in both switches, as does an unknown tag.
    if (hud->getTrain()) {
        switch (kindTag) {
            case -99: return hud->getExperienceTokenTarget();
            case -97: return hud->getBananasTokenTarget();
            default: return hud->getTicketsTokenTarget();
        }
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // On a 1000 x 600 window points fly to (200, 576), bananas to (800, 576) and everything else
    // to (500, 576).
    const float y = win.height - 24;
    switch (kindTag) {
        case -99: return engine::Point(win.width * 0.2f, y);
        case -97: return engine::Point(win.width * 0.8f, y);
        default: return engine::Point(win.width * 0.5f, y);
    }
}

void MapHost::constructionProgressTimer(long durationSeconds, long startSeconds, const std::string& label,
                                        int cheatCostType, int cheatCost) {
    UILayer::getLayer()->constructionProgressTimer(durationSeconds, startSeconds, label, cheatCostType, cheatCost);
}

void MapHost::showObjectCollectionProgressBar(const std::string& objectId, long durationSeconds, long startSeconds,
                                              const std::string& label, const std::string& caption) {
    UILayer::getLayer()->showObjectCollectionProgressBar(objectId, durationSeconds, startSeconds, label, caption);
}

void MapHost::updateQuests(int actionType, const std::string& code) {
    QuestsController::getInstance()->updateQuests(actionType, code);
}

void MapHost::showInsufficientMoneyAlert(int type, int amount, const std::string& extra) {
    TkShop::getInstance()->showInsufficientMoneyAlert(type, amount, extra);
}

void MapHost::speedUpEvent(const std::string& label, const std::string& kind, int level, int currency, int cost) {
    SpeedUpEvent(label, kind, level, currency, cost);
}

int MapHost::playEffect(const std::string& name) {
    DeviceHandler* device = DeviceHandler::getInstance();
    // No separator is put between the cache path and "Images/", so the path has to end in one
    // itself.
    return device->playEffect(device->getCachePath() + "Images/" + name);
}

void MapHost::stopEffect(int id) { DeviceHandler::getInstance()->stopEffect(id); }

int MapHost::getConstructionMusicID() { return GameController::getInstance()->getConstructionMusicID(); }

void MapHost::setConstructionMusicID(int id) { GameController::getInstance()->setConstructionMusicID(id); }

GameObject* MapHost::getFocusedObject() {
    // hasInstance is asked first so that a mere read answers null when there is no controller,
    // instead of calling getInstance.
    return GameController::hasInstance() ? GameController::getInstance()->focusedObject : nullptr;
}

void MapHost::setFocusedObject(GameObject* object) {
    // Clearing the focus without a controller is skipped, as there is nothing to clear; a real
    // object goes through getInstance in either case.
    if (GameController::hasInstance() || object) GameController::getInstance()->focusedObject = object;
}

void MapHost::setTutorialStepDelay(int ticks) { GameController::getInstance()->tutorialStepDelay = ticks; }

void MapHost::setDailyRewardDue(int day) {
    GameController* game = GameController::getInstance();
    game->dailyRewardPending = true;
    game->dailyRewardDay = day;
}

void MapHost::saveGameProgress(bool upload) { GameController::getInstance()->saveGameProgress(upload); }

int MapHost::getTutorialStepCode(TutorialController* controller) {
    return controller ? controller->getcurrentStep() : 0;
}

void MapHost::removeTutorialStep(TutorialController* controller) {
    if (controller) controller->removeCurrentStep();
}
bool MapHost::isServerUnreachable() { return Network::sharedInstance()->isServerUnreachable(); }

// Takes the same steps as showAlert but passes the data on as a plain Ref, so a change to how
// dialogs are added has to be made in both.
void MapHost::showAlertFor(int type, engine::Ref* data, int z) {
    AlertViewController* alert = AlertViewController::create();
    if (!alert) return;
    alert->showAlert(type, data);
    UILayer::getLayer()->addChild(alert, z);
}

void MapHost::setPanelRemainingSeconds(int seconds) { UILayer::getLayer()->remainingSeconds = seconds; }

void MapHost::progressBarAnimation(BusinessProduct* product) {
    UILayer::getLayer()->progressBarAnimation(product);
}

int MapHost::getOfflineSellingInterval() { return GameController::getInstance()->offlineSellingInterval; }

// ---- the selection and the purchases

void MapHost::dismissHint() {
    UILayer* hud = UILayer::getLayer();
    // With no hint on screen the method ends here and leaves the root scene's hintShown flag
    // untouched.
    if (!hud->isHintShown()) return;
    hud->disappearHintView();
    if (GameController::hasInstance()) GameController::getInstance()->hintShown = false;
}

engine::Node* MapHost::viewForObjectCreation(bool canRemove, bool canRotate, const std::string& name) {
    // The characters behind c_str belong to name, so the pointer is good only while the caller's
    // string lives.
    return UILayer::getLayer()->viewForObjectCreation(canRemove, canRotate, name.c_str());
}

// The leading :: in the body reaches the global function; without it the name would resolve to
// this method and call itself without end.
void MapHost::purchaseEvent(const std::string& label, const std::string& kind, int level, int costType, int cost) {
    ::purchaseEvent(label, kind, level, costType, cost);
}

void MapHost::setBottomMenuVisible(bool visible) { UILayer::getLayer()->setBottomMenuVisible(visible); }

// The HUD's control-button menu comes with its edit mode; until then nothing to show or hide.
void MapHost::setControlButtonsVisible(bool) {}

void MapHost::setShopNavigationPending(bool pending) { TkShop::getInstance()->navigationPending = pending; }

void MapHost::shopNavigateToObject(const std::string& code) { TkShop::getInstance()->navigateToObject(code); }

std::string MapHost::specialCharacterCodeOf(Avatar* avatar) { return avatar ? avatar->getCharacterCode() : std::string(); }

// ---- what the walking characters ask

engine::Array* MapHost::getCharactersEntityArray() {
    // Null means there is no root controller, so callers have to test the result before they loop
    // over it.
    return GameController::hasInstance() ? GameController::getInstance()->getCharactersEntityArray() : nullptr;
}

engine::Array* MapHost::getSpecialCharactersEntityArray() {
    return GameController::hasInstance() ? GameController::getInstance()->getSpecialCharactersEntityArray() : nullptr;
}
