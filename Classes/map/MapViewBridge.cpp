/*
 * Passes the root scene's calls on to the map's two halves: selection, drawing and centring go to
 * the view layer, while tutorials, session flags and totals for time away go to the model. Both
 * are looked up again on each call, so no pointer here can outlive a rebuilt map. Time away is the
 * one job with steps of its own: the totals are cleared, the stalls sell, and the getters then
 * report the sums.
 */
#include "map/MapViewBridge.h"

#include "engine/base/Array.h"
#include "map/BaseGameLayer.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "map/StallGameObject.h"

namespace {
// The view calls below use this pointer without a test, so the layer must exist before they are
// made. getMapViewNode() merely hands it on.
BaseGameLayer* view() { return BaseGameLayer::getLayer(); }
MapLayer* model() { return MapLayer::getInstance(); }
}  // namespace

// The single bridge is created on the first call and lives until the program ends. Callers must
// not delete it.
MapViewBridge* MapViewBridge::shared() {
    static MapViewBridge bridge;
    return &bridge;
}

engine::Node* MapViewBridge::getMapViewNode() { return view(); }
void MapViewBridge::update() { view()->update(); }
void MapViewBridge::render() { view()->render(); }

bool MapViewBridge::isNewObjectSelected() { return view()->isNewObjectSelected(); }
bool MapViewBridge::isEditObjectSelected() { return view()->isEditObjectSelected(); }
bool MapViewBridge::isPreviousMoveValid() { return view()->isPreviousMove_Valid(); }
void MapViewBridge::revertToBackUp() { view()->revertToBackUp(); }
void MapViewBridge::respondToSave() { view()->respondToSave(); }
void MapViewBridge::respondToRemove() { view()->respondToRemove(); }
// Goes straight to the object instead of through the view; null is ignored.
void MapViewBridge::focusAnimationDone(GameObject* object) {
    if (object) object->focusAnimatonDone();
}
bool MapViewBridge::hasTempObject() { return view()->getTempObj() != nullptr; }
void MapViewBridge::dropGroundSprite() { view()->dropGroundSprite(); }

TutorialController* MapViewBridge::getTutorialController() { return model()->getTutorialController(); }
void MapViewBridge::setTutorialController(TutorialController* controller) { model()->setTutorialController(controller); }
bool MapViewBridge::isAnyObjectInConstructionState() { return model()->IsAnyObjectInConstructionState(); }
bool MapViewBridge::isStarterLayoutLoaded() { return model()->starterLayoutFlag; }
// Writes the same flag that loadTutorialWithCity() raises.
void MapViewBridge::setStarterLayoutLoaded(bool value) { model()->starterLayoutFlag = value; }
bool MapViewBridge::isTutorialRunning() { return model()->tutorialFlag; }
// Changes the flag only. The controller, the mask and the progress file stay as they are, unlike
// in tutorialCompleted().
void MapViewBridge::setTutorialRunning(bool value) { model()->tutorialFlag = value; }
bool MapViewBridge::isSessionLoaded() { return model()->sessionLoadedFlag; }
void MapViewBridge::setSessionLoaded(bool value) { model()->sessionLoadedFlag = value; }
void MapViewBridge::launchTutorial() { model()->launchTutorial(); }
void MapViewBridge::continueTutorialSteps() { model()->continueTutorialSteps(); }

void MapViewBridge::centreOnTent(float screenWidth, float screenHeight) {
    view()->centreOnTent(screenWidth, screenHeight);
}

// The totals of time away are the model's; every stall sells into its pending income.
void MapViewBridge::clearOfflineScores() {
    // addOfflineScores() adds to what is there, so the totals must be zeroed before a new stretch
    // of time away is counted, or the last one would be reported again.
    model()->offlineTickets = 0;
    model()->offlineBananas = 0;
    model()->offlinePoints = 0;
}
void MapViewBridge::sellOffline(int elapsedSeconds, int units) {
    engine::Array* objects = model()->objectList;
    // A missing list ends the loop before its first pass.
    for (std::size_t i = 0; objects && i < objects->count(); ++i) {
        auto* object = dynamic_cast<GameObject*>(objects->objectAtIndex(i));
        if (!object) continue;
        // Only stalls sell here, but an object of another kind with income waiting is still
        // redrawn below.
        if (auto* stall = dynamic_cast<StallGameObject*>(object)) stall->sellForTimeAway(elapsedSeconds, units);
        // Its bubble shows what waits for the player.
        if (object->getPendingTickets() > 0 || object->getPendingPoints() > 0 || object->getPendingBananas() > 0) {
            // The old children go first, or the new picture and bubble would be added on top of
            // them.
            object->removeAllChildrenWithCleanup(true);
            object->render();
        }
    }
}
int MapViewBridge::getOfflineTickets() { return model()->offlineTickets; }
int MapViewBridge::getOfflineBananas() { return model()->offlineBananas; }
int MapViewBridge::getOfflinePoints() { return model()->offlinePoints; }

void MapViewBridge::creditIncomeInFlight() { model()->creditIncomeInFlight(); }
