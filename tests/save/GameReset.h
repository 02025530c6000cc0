/*
 * Clears the singletons a saved game lives in, so that no map, wallet or progress carries over
 * between tests.
 */
#pragma once

#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "engine/base/Array.h"
#include "map/BaseGameLayer.h"
#include "map/MapLayer.h"
#include "progress/LevelsController.h"
#include "progress/QuestsController.h"
#include "screens/TkShip.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

// Everything a load touches is the process's: each test starts from a fresh game.
inline void resetSavedGameSingletons() {
    BaseGameLayer::resetTempObject();
    BaseGameLayer::destroyInstance();
    MapLayer::destroyInstance();
    // The map view link is cut while the controller still exists; the check avoids asking for a
    // controller where there is none.
    if (GameController::hasInstance()) GameController::getInstance()->setMapViewLink(nullptr);
    GameController::destroyInstance();
    LevelsController::destroyInstance();
    QuestsController::destroyInstance();
    GameScoreDetails::destroyInstance();
    MiniGameController::destroyInstance();
    UILayer::destroyInstance();
    // The ship is emptied in place, not destroyed, so its list and its index are each reset by
    // hand.
    TkShip::getInstance()->getShipItemsEntitiesArray()->removeAllObjects();
    TkShip::getInstance()->setLastPurchasedItemOrderIndex(0);
    DeviceHandler::destroyInstance();
}
