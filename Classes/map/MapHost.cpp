#include "map/MapHost.h"

#include "alerts/AlertViewController.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "map/GameObject.h"
#include "net/Network.h"
#include "progress/TutorialController.h"
#include "screens/UILayer.h"
#include "catalogue/ExpansionEntity.h"
#include "shell/GameController.h"

namespace {
MapHost* installed = nullptr;

MapHost& fallback() {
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

bool MapHost::hasObjectPanel() { return UILayer::getLayer()->getObjectPanel() != nullptr; }

void MapHost::showUIItems() { UILayer::getLayer()->showUIItems(); }

bool MapHost::isTrainMoving() { return UILayer::getLayer()->trainMoving; }

void MapHost::showAlert(int type, engine::Dictionary* data, int z) {
    AlertViewController* alert = AlertViewController::create();
    if (!alert) return;
    alert->showAlert(type, data);
    UILayer::getLayer()->addChild(alert, z);
}

bool MapHost::getExpansionCost(int index, int& tickets, int& bananas) {
    engine::Array* records = GameController::getInstance()->getExpansionEntitysArray();
    if (!records || index < 0 || static_cast<std::size_t>(index) >= records->count()) return false;
    auto* record = records->objectAtIndexAs<ExpansionEntity>(static_cast<std::size_t>(index));
    if (!record) return false;
    tickets = record->getCostInTickets();
    bananas = record->getCostInBananas();
    return true;
}

int MapHost::getShipTutorialStep(TutorialController* controller) {
    return controller ? controller->shipTutorialStep : 0;
}

void MapHost::endShipTutorialFromShipTap(TutorialController* controller) {
    if (!controller) return;
    controller->endOnNextStep = true;
    controller->shipTutorialSteps();
}

std::string MapHost::getTapTargetObjectId(TutorialController* controller) {
    if (!controller || !controller->tapTargetObject) return {};
    return controller->tapTargetObject->getObjectId();
}

bool MapHost::downloadGameObject(const std::string& code, const std::string& quality) {
    return Network::sharedInstance()->downloadGameObject(getDeviceIdentity(), code, quality);
}

bool MapHost::isServerUnreachable() { return Network::sharedInstance()->isServerUnreachable(); }
