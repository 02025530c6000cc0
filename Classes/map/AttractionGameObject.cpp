/*
 * Runs an attraction through three states: 1 under construction, 2 collecting, 3 ready to collect.
 * Time moves it forward in update(), a tap takes it from 3 back to 2, and a paid hurry ends
 * construction early. Each of these changes restarts startTime or measures against it, and
 * render() picks the picture from objectState.
 */
#include "map/AttractionGameObject.h"

#include "catalogue/BaseEntity.h"
#include "map/BaseGameLayer.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"
#include "shell/GameController.h"

namespace {
constexpr int kQuestCollect = 0;
}

AttractionGameObject::AttractionGameObject(int rows, int cols, const std::string& objectId,
                                           const std::string& linkId)
    : GameObject(rows, cols, objectId, linkId) {}

// Gives up the reference that retainEntity holds.
AttractionGameObject::~AttractionGameObject() { engine::safeRelease(storeObject); }

void AttractionGameObject::retainEntity(BaseEntity* entity) { engine::assignRetained(storeObject, entity); }

std::string AttractionGameObject::label() const {
    return storeObject ? storeObject->getLabel() : std::string();
}

void AttractionGameObject::finishConstruction() {
    if (buildsWithWorker()) stopConstructionSound();
    removeAllChildrenWithCleanup(true);
    // Must be set before render(), which would otherwise draw the construction picture again.
    objectState = 2;
    // The first collection period counts from here, not from the start of construction.
    startTime = now();
    render();
    addConstructionIncome(storeObject);
}

void AttractionGameObject::update() {
    if (objectState == 1) {
        const long long elapsed = elapsedSince(startTime);
        if (elapsed > constructionDuration) {
            finishConstruction();
        } else {
            // Whole seconds left, rounded down: a duration of 60000 with 15500 elapsed gives 44.
            balenceConstructionTime = (constructionDuration - elapsed) / 1000;
        }
    } else if (objectState == 2 && collectionDuration != 0 && elapsedSince(startTime) > collectionDuration) {
        // A collectionDuration of 0 never gets here, so such an object stays in state 2.
        objectState = 3;
        render();
        updateObjectBubble(1);
    }
    if (needsRender) {
        render();
        needsRender = false;
        // A ready object carries its ticket token however it became ready: one restored ready from
        // a save (its tickets counted among the offline earnings) too.
        if (objectState == 3 && !getChildByTag(kBubbleTag)) updateObjectBubble(1);
    }
}

void AttractionGameObject::touchUpdate() {
    MapHost& host = MapHost::get();
    if (TutorialController* tutorial = MapLayer::getInstance()->getTutorialController())
        if (!tutorialAllowsTap(tutorial)) return;
    const int state = host.getState();
    // In the circus state a tap counts only while no new object is selected; the progress panel
    // state has no such condition.
    const bool taken = (state == GameStateCircus && !BaseGameLayer::getLayer()->isNewObjectSelected()) ||
                       state == GameStateProgressPanel;
    if (!taken) return;

    switch (objectState) {
        case 2:
            if (collectionDuration != 0)
                host.showObjectCollectionProgressBar(objectId, collectionDuration / 1000, startTime / 1000,
                                                     label(), "Collects in");
            break;
        case 3:
            updateQuests(kQuestCollect, objectId);
            // Takes the ready bubble away with the old picture; render() then draws afresh.
            removeAllChildrenWithCleanup(true);
            startTime = now();
            if (rendersBeforePaying()) {
                objectState = 2;
                render();
                addRecurringIncome(storeObject);
            } else {
                // Here render() still sees state 3, which draws the same built picture as state 2.
                addRecurringIncome(storeObject);
                render();
                objectState = 2;
            }
            break;
        case 1:
            MapLayer::getInstance()->setCurrentObject(this);
            // Only an entity with a price gets the panel that offers it; others get a plain
            // progress bar.
            if (storeObject && storeObject->getCheatCost() != 0) {
                host.constructionProgressTimer(constructionDuration / 1000, startTime / 1000, label(),
                                               storeObject->getCheatCostType(), storeObject->getCheatCost());
            } else {
                host.showObjectCollectionProgressBar(objectId, constructionDuration / 1000, startTime / 1000,
                                                     label(), "Constructs in");
            }
            break;
        default:
            break;
    }
}

void AttractionGameObject::constructionHurryButtonTapped() {
    if (!storeObject) return;
    const int cost = storeObject->getCheatCost();
    const int type = storeObject->getCheatCostType();
    // The balance of the price's own currency decides.
    if (!checkForCurrency(cost, type)) {
        // Returns before anything changes, so construction simply goes on.
        MapLayer::getInstance()->showInsufficientBalanceAlert(type, getCurrencyDifference(cost, type));
        return;
    }
    if (buildsWithWorker()) stopConstructionSound();
    // The price is charged as negative income: a cost of 5 adds -5 in that currency.
    addIncome(-cost, type);
    removeAllChildrenWithCleanup(true);
    objectState = 2;
    startTime = now();
    render();
    addConstructionIncome(storeObject);
    UpdateSpeedUpEvent(label(), speedUpKind(), type, cost);
}

void AttractionGameObject::render() {
    switch (objectState) {
        case 1:
            showConstructionPicture(buildsWithWorker());
            break;
        case 2:
        // Both states share one picture; the bubble added in update() tells a ready object apart.
        case 3:
            showBuiltPicture(playsBackwards());
            break;
        default:
            break;
    }
}
