/*
 * Takes the game's process-wide objects down in a fixed order, starting with the root scene, then
 * resets what has no instance to destroy, and drains the autorelease pool at the end. After it,
 * the next test's getInstance() calls start from new controllers and screens rather than those of
 * the test before.
 */
#include "support/GameSingletons.h"

#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "alerts/AlertViewController.h"
#include "catalogue/ProductsController.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "map/BaseGameLayer.h"
#include "map/MapLayer.h"
#include "net/FacebookHandler.h"
#include "net/Network.h"
#include "progress/LevelsController.h"
#include "progress/QuestsController.h"
#include "screens/SnapShotView.h"
#include "screens/TkShip.h"
#include "screens/TkShop.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/FileManager.h"
#include "shell/GameApplication.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

void GameSingletons::reset() {
    // The root scene first: its teardown takes the HUD, the shop and the map view out with it.
    GameController::destroyInstance();
    UILayer::destroyInstance();
    TkShop::destroyInstance();
    BaseGameLayer::destroyInstance();
    MapLayer::destroyInstance();
    QuestsController::destroyInstance();
    LevelsController::destroyInstance();
    GameScoreDetails::destroyInstance();
    FileManager::destroyInstance();
    DeviceHandler::destroyInstance();
    Network::destroyInstance();
    FacebookHandler::destroyInstance();
    SnapShotView::destroyInstance();
    MiniGameController::destroyInstance();
    ScoreAndLevel::destroyInstance();
    // The product list lives for the process: it is emptied instead.
    ProductsController::getInstance()->getProductsArray()->removeAllObjects();
    TkShip::destroyInstance();
    AlertViewController::clearQueue();
    // Plain globals outlive the singletons, so they are set back by hand; otherwise an earlier
    // run's loading mark would carry over into the next test.
    soundsPaused = false;
    isResourceLoadingCompletd = false;
    // Drained last, so that objects autoreleased by the teardown above are let go here and not in
    // the middle of a later test.
    engine::AutoreleasePool::shared().drain();
}
