/*
 * Carries a catalogue record through purchase, commit and sale. createGameObject builds the object
 * and makes it the shared selection tempObj, which the selection code then moves until
 * respondToSave commits it or respondToRemove drops it. Both read tempObj through helpers, so the
 * selection is released only after those calls. A commit sets state and clock first, then draw
 * order and tiles, then the list entry, and takes the price last. The map layer's objectList holds
 * the committed objects, and the searches by code walk through it.
 */
#include <string>

#include "catalogue/ActsEntity.h"
#include "catalogue/BaseEntity.h"
#include "catalogue/DecorEntity.h"
#include "catalogue/FoodEntity.h"
#include "catalogue/FunEntity.h"
#include "catalogue/StoresEntity.h"
#include "engine/base/Array.h"
#include "engine/nodes/Sprite.h"
#include "map/ActsGameObject.h"
#include "map/Avatar.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessGameObject.h"
#include "map/DecorGameObject.h"
#include "map/FoodGameObject.h"
#include "map/FunGameObject.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"
#include "progress/TutorialController.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

using namespace engine;

namespace {
constexpr int kQuestPurchase = 1;
constexpr long kMinuteMillis = 60000;
// What a zero construction time, and every act, builds for.
constexpr long kDefaultConstructionMillis = 20000;
constexpr int kMudPatchZ = 5;

// Null also tells commitNewPurchase that the category lies outside 2 to 6. The names are report
// labels and need not match the class: category 5 is reported as StoresGameObject but built as a
// BusinessGameObject.
const char* analyticsClassName(int category) {
    switch (category) {
        case 2:
            return "DecorGameObject";
        case 3:
            return "FunGameObject";
        case 4:
            return "ActsGameObject";
        case 5:
            return "StoresGameObject";
        case 6:
            return "FoodGameObject";
        default:
            return nullptr;
    }
}

// Zero minutes is not an instant build: 0 gives 20000 ms, while 3 gives 3 * 60000 = 180000 ms.
// Where long has 32 bits, the product fits up to 35791 minutes.
long constructionMillis(int minutes) {
    return minutes == 0 ? kDefaultConstructionMillis : minutes * kMinuteMillis;
}

// Makes the placed object of a bought record, a new reference; null for a category outside 2 to 6.
GameObject* makeObject(BaseEntity* record, int category, int rows, int cols) {
    const std::string code = record->getCode();
    const std::string link = record->getLinkId();
    switch (category) {
        case 2: {
            // The cast checks that the record's class agrees with its category. It comes before
            // the allocation, so a mismatch returns null with nothing to free; the other cases
            // follow the same pattern.
            auto* decor = dynamic_cast<DecorEntity*>(record);
            if (!decor) return nullptr;
            auto* object = new DecorGameObject(rows, cols, code, link);
            object->setStoreObject(decor);
            // Set directly, because constructionMillis would turn 0 into 20 seconds. It goes with
            // commitNewPurchase, which puts decor straight into state 2.
            object->SetconstructionDuration(0);
            object->setCollectionDuration(decor->getCollectionTime() * kMinuteMillis);
            return object;
        }
        case 3: {
            auto* fun = dynamic_cast<FunEntity*>(record);
            if (!fun) return nullptr;
            auto* object = new FunGameObject(rows, cols, code, link);
            object->setStoreObject(fun);
            object->SetconstructionDuration(constructionMillis(fun->getConstructionDuration()));
            object->setCollectionDuration(fun->getCollectionTime() * kMinuteMillis);
            return object;
        }
        case 4: {
            auto* act = dynamic_cast<ActsEntity*>(record);
            if (!act) return nullptr;
            auto* object = new ActsGameObject(rows, cols, code, link);
            object->setStoreObject(act);
            object->SetconstructionDuration(kDefaultConstructionMillis);
            object->setCollectionDuration(act->getCollectionTime() * kMinuteMillis);
            return object;
        }
        case 5: {
            auto* stores = dynamic_cast<StoresEntity*>(record);
            if (!stores) return nullptr;
            auto* object = new BusinessGameObject(rows, cols, code, link);
            object->setStoreObject(stores);
            object->SetconstructionDuration(constructionMillis(stores->getConstructionDuration()));
            // Stalls, here and in category 6, load products instead of getting a collection
            // duration, and do so once their record is set.
            object->loadProducts();
            return object;
        }
        case 6: {
            auto* food = dynamic_cast<FoodEntity*>(record);
            if (!food) return nullptr;
            auto* object = new FoodGameObject(rows, cols, code, link);
            object->setStoreObject(food);
            object->SetconstructionDuration(constructionMillis(food->getConstructionDuration()));
            object->loadProducts();
            return object;
        }
        default:
            return nullptr;
    }
}
}  // namespace

// A null object fails all three casts and gives null, so isActAvatarWalking may pass tempObj
// without a check. An object of another class gives null too, so callers have to test the result.
BaseEntity* BaseGameLayer::recordOf(GameObject* object) {
    if (auto* attraction = dynamic_cast<AttractionGameObject*>(object)) return attraction->getEntity();
    if (auto* business = dynamic_cast<BusinessGameObject*>(object)) return business->getStoreObject();
    if (auto* food = dynamic_cast<FoodGameObject*>(object)) return food->getStoreObject();
    return nullptr;
}

namespace {
// Attractions and stalls each have their own setStartTime, hence the two casts. An object of
// neither kind is left unchanged.
void startClock(GameObject* object, long time) {
    if (auto* attraction = dynamic_cast<AttractionGameObject*>(object)) {
        attraction->setStartTime(time);
    } else if (auto* stall = dynamic_cast<StallGameObject*>(object)) {
        stall->setStartTime(time);
    }
}
}  // namespace

// ---- buying

void BaseGameLayer::createGameObject(BaseEntity* record) {
    if (!record) return;
    const int rows = static_cast<int>(record->getHeight());
    const int cols = static_cast<int>(record->getWidth());
    const int category = record->getCategoryType();
    GameObject* object = makeObject(record, category, rows, cols);
    // Tested before resetTempObject, so a record that cannot be built leaves the present selection
    // as it was.
    if (!object) return;

    // Must come before the assignment: the old selection's reference would otherwise be lost and
    // its footprint would stay on the map. It also sets the mode to PlacementNone, so the new mode
    // has to be set after it.
    resetTempObject();
    tempObj = object;  // the purchase's reference
    // The mode first: a new object's picture stands lifted on its tile.
    tempObjModeType = PlacementNew;
    MapHost& host = MapHost::get();
    if (tutorialRuns()) {
        const Point extent = mapLayer->getCurrentExpansion();
        object->setPosition(static_cast<int>(extent.x), static_cast<int>(extent.y));
    } else {
        // Row and column -1 mean off the grid. They remain if no tile lies under the point chosen
        // below, and updateGameLayerInput then lets the object follow the finger freely.
        object->setPosition(-1, -1);
        const Size size = object->getContentSize();
        const Point screen((host.getScreenWidth() - size.width) * 0.5f,
                           (host.getScreenHeight() - size.height) * 0.5f);
        // The layer is panned and zoomed, so a window point has to be converted before it can
        // serve as a child's position or a tile lookup.
        const Point at = convertToNodeSpace(screen);
        // The qualified call sets only the sprite's point and leaves row and column alone, so the
        // object is in view even where there is no tile.
        object->Sprite::setPosition(at);
        const Point tile = mapLayer->getGridPoint(at.x, at.y);
        if (tile.x != -1 && tile.y != -1)
            object->setPosition(static_cast<int>(tile.x), static_cast<int>(tile.y));
    }
    addChild(object, kSelectedZ);
    // Decor gets no mud patch. For the others the patch is a child of the layer, not of the
    // object, so respondToRemove has to take it away separately. It stays hidden until
    // respondToSave shows it.
    if (category != 2) {
        object->createMudPatch();
        object->updateMudPatch();
        if (Sprite* patch = object->getMudPatch()) {
            addChild(patch, kMudPatchZ);
            patch->setVisible(false);
        }
    }
    // Comes last because it tests the tile the object now stands on to choose the footprint's
    // first picture.
    createGridBase();
}

// ---- committing

bool BaseGameLayer::commitNewPurchase(GameObject* object, BaseEntity* record, int category) {
    const char* className = analyticsClassName(category);
    // An unknown category leaves before state, clock or reports are touched.
    if (!className) return false;
    MapHost& host = MapHost::get();
    const int now = getCurrentTimeinMillis();
    // Decor has a construction duration of 0 and so skips state 1, in which the other categories
    // start.
    object->setObjectState(category == 2 ? 2 : 1);
    // The start is a reading of the wrapping 32-bit clock and can be negative. Time passed since
    // then has to come from elapsedMillis or clockDifference, not from a plain comparison.
    startClock(object, now);
    if (category == 2) object->addConstructionIncome(record);
    if (record)
        host.purchaseEvent(record->getLabel(), className, GameScoreDetails::getInstance()->getCurrentLevel(),
                           record->getCostType(), record->getCost());
    if (category == 4) {
        // The lookup goes through tempObj, so this method has to run while the object is still
        // selected. A result other than -1 is an index whose avatar is known to be non-null.
        const int walking = isActAvatarWalking();
        if (walking != -1) {
            avatars[walking]->enableActExists();
            avatars[walking]->selfDestroy();
        }
    }
    TutorialController* tutorial = mapLayer->getTutorialController();
    // Only acts and category 5 end a tutorial step here. The result makes respondToSave highlight
    // the object afterwards.
    if (!tutorial || (category != 4 && category != 5)) return false;
    host.removeTutorialStep(tutorial);
    if (Node* mask = getChildByTag(kTutorialMaskTag)) mask->setVisible(false);
    host.setTutorialStepDelay(0);
    return true;
}

// Each price is charged in its own currency; a tutorial holds back the points of all but acts
// and banana prices until its last step.
void BaseGameLayer::chargePurchase(BaseEntity* record, int category) {
    MapHost& host = MapHost::get();
    const int cost = record->getCost();
    const int points = record->getIncomePoints();
    const int type = record->getCostType();
    if (type == 1) {
        // Tested before the tutorial branch, so this currency gives its points at once even while
        // a tutorial runs.
        host.updateScore(0, -cost, points, 0);
    } else if (tutorialRuns() && category != 4) {
        // The points are assigned, not added up: a second held-back purchase replaces the first
        // one's value.
        tutorialPurchasePoints = points;
        if (type == 2) {
            host.updateScore(0, 0, -cost, 0);
        } else {
            host.updateScore(-cost, 0, 0, 0);
        }
    } else if (type == 2) {
        // Price and points share the third argument here. A cost of 50 with 20 points changes it
        // by 20 - 50 = -30; in the tutorial branch it changes by -50 and the 20 are held back.
        host.updateScore(0, 0, points - cost, 0);
    } else {
        host.updateScore(-cost, 0, points, 0);
    }
    // Counted whatever the currency was; updateRemovedObjectStatus takes the count back on a sale.
    record->updateNumberOfObjectsCount(true);
    host.updateQuests(kQuestPurchase, record->getCode());
}

void BaseGameLayer::respondToSave() {
    if (!tempObj) return;
    // A new object on a bad tile stays selected; an edit that was reverted is accepted.
    if (!revertingObject && !isPreviousMoveValid) return;
    revertingObject = false;

    MapHost& host = MapHost::get();
    GameObject* object = tempObj;
    // Keeps the object alive after tempObj is released further down. Both ways out below, for an
    // edit and for a new object, release it again.
    object->retain();
    const bool isNew = tempObjModeType == PlacementNew;
    BaseEntity* record = recordOf(object);
    const int category = object->getCatogeryCode();
    // The short circuit keeps edits out of commitNewPurchase, so a moved object keeps its state
    // and start time.
    const bool tutorialWaits = isNew && commitNewPurchase(object, record, category);

    object->updateMudPatch();
    object->setMudPatchVisible();
    setZorder();
    // Marks the tiles as occupied at the final position. Like setZorder, it reads tempObj and
    // would do nothing after the release below.
    writeSession();
    if (objGridBaseSprite) {
        objGridBaseSprite->removeFromParentAndCleanup(false);
        safeRelease(objGridBaseSprite);
    }
    host.playEffect("Ticket_Kalimba_01.wav");

    // An edited object is already in objectList; adding it again would list it twice.
    if (isNew) {
        mapLayer->objectList->addObject(object);
        object->render();
    }
    // The selection ends here, so the rest works with the local pointer.
    safeRelease(tempObj);
    if (objectCreationView) {
        objectCreationView->removeFromParentAndCleanup(true);
        objectCreationView = nullptr;
    }
    // An edit costs nothing and moves no tutorial on, so it is finished at this point.
    if (!isNew) {
        object->release();
        return;
    }

    const int state = host.getState();
    // The price is taken only in the circus state, and only when there is a record to read it
    // from.
    if (state == GameStateCircus && record) chargePurchase(record, category);
    if (state != GameStateEditMode && state != GameStateAlert) host.showUIItems();

    // Fetched again because commitNewPurchase has called removeTutorialStep in the meantime.
    TutorialController* tutorial = mapLayer->getTutorialController();
    if (tutorialWaits && tutorial) {
        mapLayer->setCurrentObject(object);
        tutorial->highlightedObject = object;
        if (category == 4) {
            host.setBottomMenuVisible(false);
            host.setControlButtonsVisible(false);
            auto* act = static_cast<AttractionGameObject*>(object);
            // The timer is given whole seconds: a duration of 20000 ms is passed as 20, and
            // fractions of a second are cut off.
            host.constructionProgressTimer(
                object->GetconstructionDuration() / 1000, act->getStartTime() / 1000,
                record ? record->getLabel() : std::string(), record ? record->getCheatCostType() : 0,
                record ? record->getCheatCost() : 0);
        } else {
            host.setControlButtonsVisible(true);
        }
    }
    object->release();
}

// ---- removing

void BaseGameLayer::respondToRemove() {
    if (!tempObj) return;
    MapHost& host = MapHost::get();
    GameObject* object = tempObj;
    // Looked up while the object is still selected and used near the end, where the act's avatar
    // is brought back.
    const int walkingAct = object->getCatogeryCode() == 4 ? isActAvatarWalking() : -1;

    if (Sprite* patch = object->getMudPatch()) {
        patch->setVisible(false);
        patch->removeFromParentAndCleanup(true);
    }
    // The object survives this because tempObj still holds a reference. No tiles need freeing: an
    // edited object gave them up when it was selected, and a new one has not written its own yet.
    object->removeFromParentAndCleanup(true);
    if (objGridBaseSprite) {
        objGridBaseSprite->removeFromParentAndCleanup(true);
        safeRelease(objGridBaseSprite);
    }
    // The mode says what is removed: an edited object is sold, a new one was never bought.
    if (tempObjModeType == PlacementEdit) {
        // Reads the record through tempObj, so the credit has to come before the release.
        updateRemovedObjectStatus();
        mapLayer->objectList->removeObject(object);
    }
    // Nothing may keep pointing at an object that is going away.
    if (mapLayer->getCurrentObject() == object) mapLayer->setCurrentObject(nullptr);
    if (TutorialController* tutorial = mapLayer->getTutorialController()) {
        if (tutorial->highlightedObject == object) tutorial->highlightedObject = nullptr;
        if (tutorial->tapTargetObject == object) tutorial->tapTargetObject = nullptr;
    }
    if (host.getFocusedObject() == object) host.setFocusedObject(nullptr);

    if (objectCreationView) {
        objectCreationView->removeFromParentAndCleanup(true);
        objectCreationView = nullptr;
    }
    if (host.getState() != GameStateEditMode) {
        host.showUIItems();
        TutorialController* tutorial = mapLayer->getTutorialController();
        if (tutorial && !tutorial->isQuestStepShown()) host.setControlButtonsVisible(false);
    }
    for (int i = 0; i < avatarCount && i < kMaxAvatars; ++i)
        if (avatars[i] && !avatars[i]->isVisible()) avatars[i]->reInitialize();
    // The counterpart of the enableActExists and selfDestroy pair, so the act's character can walk
    // again.
    if (walkingAct != -1 && avatars[walkingAct]) {
        avatars[walkingAct]->disableActExists();
        avatars[walkingAct]->reInitialize();
    }
    // Kept until last, because this may be the final reference and the pointer is compared several
    // times above.
    safeRelease(tempObj);
}

void BaseGameLayer::updateRemovedObjectStatus() {
    if (!tempObj) return;
    const int category = tempObj->getCatogeryCode();
    BaseEntity* record = recordOf(tempObj);
    // The tent, category 1, is neither counted nor paid for. The resale value has its own currency
    // type, separate from the type of the purchase price.
    if (!record || category < 2 || category > 6) return;
    record->updateNumberOfObjectsCount(false);
    tempObj->addIncome(record->getResale(), record->getResaleCostType());
}

// ---- centring and the acts' characters

void BaseGameLayer::navigateToObject(const std::string& code) {
    MapHost& host = MapHost::get();
    for (Ref* ref : *mapLayer->objectList) {
        auto* object = dynamic_cast<GameObject*>(ref);
        if (!object || object->getObjectId() != code) continue;
        if (!tutorialRuns()) object->setFocus();
        const Point at = object->getPosition();
        // Solves for the layer position that puts the object at mid-screen. With x = 1000, scale
        // 0.4 and a screen 1024 wide, the layer goes to -400 + 512 = 112, and the object shows at
        // 112 + 400 = 512.
        processSetPosition(
            -at.x * scaleFactor + host.getScreenWidth() * 0.5f,
            -at.y * scaleFactor + host.getScreenHeight() * 0.5f - object->getContentSize().height * 0.5f,
            true);
        return;
    }
    // Reached only when no placed object has the code: the shop is opened at that item instead.
    host.setShopNavigationPending(true);
    host.setState(GameStateShop);
    host.shopNavigateToObject(code);
}

int BaseGameLayer::isActAvatarWalking() {
    return isActAvatarWalking(dynamic_cast<ActsEntity*>(recordOf(tempObj)));
}

int BaseGameLayer::isActAvatarWalking(ActsEntity* record) {
    if (!record) return -1;
    const std::string code = record->getSpacialCharacterObjectCode();
    // An empty code is refused up front so that it cannot match an avatar whose own code is empty.
    if (code.empty()) return -1;
    MapHost& host = MapHost::get();
    for (int i = 0; i < avatarCount && i < kMaxAvatars; ++i)
        if (avatars[i] && host.specialCharacterCodeOf(avatars[i]) == code) return i;
    return -1;
}

void BaseGameLayer::disableActsAvatar(int index) {
    // Accepts the -1 that isActAvatarWalking returns for no match and does nothing.
    if (index < 0 || index >= kMaxAvatars || !avatars[index]) return;
    avatars[index]->enableActExists();
    avatars[index]->selfDestroy();
}

int BaseGameLayer::isAvatarActPlaced(const std::string& code) {
    if (code.empty()) return -1;
    int index = 0;
    for (Ref* ref : *mapLayer->objectList) {
        auto* object = dynamic_cast<GameObject*>(ref);
        if (object && object->getObjectId() == code) return index;
        // Entries that are not GameObjects count as well, so the result is the true position in
        // objectList. The first entry gives 0, so callers must compare with -1 and not treat the
        // result as a bool.
        ++index;
    }
    return -1;
}
