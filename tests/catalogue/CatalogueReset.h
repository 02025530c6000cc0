#pragma once

#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "engine/base/Array.h"
#include "progress/LevelsController.h"
#include "progress/QuestsController.h"
#include "screens/TkShip.h"
#include "screens/UILayer.h"
#include "catalogue/ProductsController.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

// Every singleton that catalogue ingestion fills, emptied, so that tests of one program can run in
// one process in any order.
inline void resetCatalogueSingletons() {
    GameController::destroyInstance();
    LevelsController::destroyInstance();
    QuestsController::destroyInstance();
    GameScoreDetails::destroyInstance();
    MiniGameController::destroyInstance();
    UILayer::destroyInstance();
    TkShip::getInstance()->getShipItemsEntitiesArray()->removeAllObjects();
    TkShip::getInstance()->setTotalParts(0);
    ProductsController::getInstance()->getProductsArray()->removeAllObjects();
}
