// One city's circus from its file: the unlocked area, every saved object with its state and the
// time away caught up, and the stalls' sales while the player was away.
#include <cstdint>

#include "catalogue/ActsEntity.h"
#include "catalogue/BaseEntity.h"
#include "catalogue/DecorEntity.h"
#include "catalogue/FoodEntity.h"
#include "catalogue/FunEntity.h"
#include "catalogue/StoresEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "map/ActsGameObject.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessGameObject.h"
#include "map/DecorGameObject.h"
#include "map/FoodGameObject.h"
#include "map/FunGameObject.h"
#include "map/MapGrid.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"
#include "map/TentGameObject.h"
#include "net/JavaBridge.h"
#include "net/Network.h"
#include "net/SafeName.h"
#include "save/SessionFiles.h"
#include "shell/CustomDictionary.h"
#include "shell/DeviceHandler.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

using engine::Array;
using engine::Dictionary;

namespace {
// Rebuilds one city from its saved file. loadCityData finds the file name, and loadObjectsFromFile
// reads the tree, lays out the unlocked area and passes each object record to rebuildObject. That
// method checks the record, creates the object for its category, lets the matching update method
// restore its state and hands it to placeLoadedObject. The stalls' sales follow once all records
// are done, then the offline totals go to the GameController and the closing steps run. The
// savedLongAgo flag and the three offline totals are shared along the way, so their order of
// setting, reading and clearing matters.
constexpr long kMinuteMillis = 60000;
constexpr int kMudPatchZ = 5;
// Tents occupy 8 by 8 tiles whatever the catalogue says, which lets rebuildObject place one even
// when its code has no catalogue entry.
constexpr int kTentSize = 8;
constexpr int kMostPictureRequests = 11;

// The clock is a 32-bit value that wraps, so two readings are compared through elapsedMillis and
// not with a plain less-than.
int32_t now() { return BaseGameLayer::getCurrentTimeinMillis(); }

// The object's pack, fetched until its first picture is there or 11 requests were made.
void waitForPicture(const std::string& code) {
    // The code becomes part of a file path and of a request, so it has to pass as a plain file
    // name before either is built.
    if (!SafeName::checkFileName(code, "object code")) return;
    const std::string picture = DeviceHandler::getInstance()->getCachePath() + "Images/" + code + "_1.png";
    const std::string user =
        GameController::hasInstance() ? GameController::getInstance()->deviceId : std::string();
    Network* network = Network::sharedInstance();
    // The picture is looked for before each request, so an object whose picture is already in the
    // cache costs no request at all.
    for (int tries = 0; !SessionFiles::exists(picture) && tries < kMostPictureRequests; ++tries) {
        network->downloadGameObject(user, code, "hd");
        // A server that timed out or refused would only make every further request wait as long.
        if (network->isServerUnreachable()) break;
    }
}

// Reads the file; when it does not parse, the Java side fetches the progress again and it is read
// once more. Null when it still cannot be read: then it is moved aside and the player told.
CustomDictionary* readSessionFile(const std::string& path, const char* requiredGroup) {
    // Takes over the tree it is given: it returns the same pointer, or releases it and returns
    // null when the required group is neither a dictionary nor an array. A rejected tree therefore
    // needs no release by the code below, while an accepted one must be released by the caller of
    // readSessionFile.
    auto usable = [&](CustomDictionary* tree) {
        if (tree && requiredGroup && !tree->objectForKeyAs<Dictionary>(requiredGroup) &&
            !tree->objectForKeyAs<Array>(requiredGroup)) {
            tree->release();
            return static_cast<CustomDictionary*>(nullptr);
        }
        return tree;
    };
    CustomDictionary* tree = usable(CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(path));
    if (tree) return tree;
    forceDownloadUserSession();
    tree = usable(CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(path));
    if (tree) return tree;
    // Existence is tested again because the fetch in between may have left nothing at this path.
    if (SessionFiles::exists(path)) SessionFiles::moveAside(path, now());
    MapLayer::getInstance()->alertLostProgress();
    return nullptr;
}

// The saved tile is the corner with the highest row and column, and the footprint extends towards
// 0 from there. An 8 by 8 tent at (7, 7) just fits, since 7 - 8 + 1 is 0; at row 6 the result is
// -1 and it is refused. Sizes of zero or less are refused too.
bool footprintFits(int row, int col, int rows, int cols) {
    return row <= MapGrid::kRows - 1 && col <= MapGrid::kCols - 1 && row - rows + 1 >= 0 &&
           col - cols + 1 >= 0 && rows > 0 && cols > 0;
}
}  // namespace

// Walks the whole object list, so it has to run after the last record is rebuilt. Objects that are
// not stalls fail the cast and are passed over.
void MapLayer::sellStallsForTimeAway(int seconds, int rounds) {
    for (std::size_t i = 0; objectList && i < objectList->count(); ++i) {
        auto* stall = dynamic_cast<StallGameObject*>(objectList->objectAtIndex(i));
        // The stall's own catch-up stops as soon as nothing of it sells any more.
        if (stall) stall->sellForTimeAway(seconds, rounds);
    }
}

// Uses the file's wall time after a long absence and the wrapped clock otherwise, so savedLongAgo
// must still hold this load's value when it is called. A negative span, as after a clock change,
// counts as 0. Part seconds are dropped, so 7500 ms gives 7, and anything beyond the int range is
// capped.
int MapLayer::secondsAway(int32_t saveTime, long long millisSinceSaved) const {
    long long millis = savedLongAgo ? millisSinceSaved : BaseGameLayer::elapsedMillis(now(), saveTime);
    if (millis < 0) return 0;
    millis /= 1000;
    return millis > INT32_MAX ? INT32_MAX : static_cast<int>(millis);
}

// Positive totals overwrite the controller's amounts, and a total of zero leaves the amount there
// as it was. With 120 tickets, 0 bananas and 30 points, two amounts are written, the bananas stay
// untouched and the pending flag is raised.
void MapLayer::handOfflineEarnings() {
    if (!GameController::hasInstance()) return;
    GameController* root = GameController::getInstance();
    if (offlineTickets > 0) {
        root->offlineTickets = offlineTickets;
        root->offlineEarningsPending = true;
    }
    if (offlineBananas > 0) {
        root->offlineBananas = offlineBananas;
        root->offlineEarningsPending = true;
    }
    if (offlinePoints > 0) {
        root->offlinePoints = offlinePoints;
        root->offlineEarningsPending = true;
    }
}

// Expects an object whose state is already restored. The callers drop their own reference after
// this returns, so from then on the object lives by what the layer and objectList hold. Objects
// without a mud patch are flipped before they join the layer; the others are flipped later,
// together with their patch.
void MapLayer::placeLoadedObject(GameObject* object, int row, int col, bool mirrored, bool withMudPatch) {
    BaseGameLayer* view = BaseGameLayer::getLayer();
    if (mirrored && !withMudPatch) object->setFlipX(true);
    view->addChild(object);
    objectList->addObject(object);
    if (withMudPatch) {
        object->createMudPatch();
        object->updateMudPatch();
        // The caller set the position before any patch existed, so it is set once more now that
        // there is one.
        object->setPosition(row, col);
        if (mirrored) {
            object->setFlipX(true);
            object->rotateMudPatch(true);
        }
        // The patch is a child of the layer and not of the object, which gives it a depth of its
        // own among the layer's children.
        if (engine::Sprite* patch = object->getMudPatch()) view->addChild(patch, kMudPatchZ);
    }
    // The object stays the layer's temporary object while the depth order is updated and the
    // session written, and is let go only after both.
    view->setTempObject(object, BaseGameLayer::PlacementNew, -1, -1);
    if (withMudPatch) object->setMudPatchVisible();
    view->setZorder();
    view->writeSession();
    BaseGameLayer::resetTempObject();
}

// Moves the layer so that the tent's middle lands at half the screen width and its position at a
// third of the height. With scale 0.5, screen width 960, tent x 1000 and width 200, the layer goes
// to 480 - 500 - 50 = -70; the tent's middle, 1100 * 0.5 = 550, then shows at 480. With several
// tents, the last one loaded decides the view.
void MapLayer::centreOnLoadedTent(GameObject* tent) {
    BaseGameLayer* view = BaseGameLayer::getLayer();
    MapHost& host = MapHost::get();
    const float s = view->getScaleFactor();
    const engine::Point p = tent->getPosition();
    const float w = tent->getContentSize().width;
    view->processSetPosition(host.getScreenWidth() * 0.5f - p.x * s - w * 0.5f * s,
                             host.getScreenHeight() / 3 - p.y * s, false);
}

// A record that fails a check is skipped and the load goes on with the next one. The flag chooses
// where the link id comes from: the record itself, or the catalogue entry, with an empty id when
// there is no entry.
void MapLayer::rebuildObject(Dictionary* record, bool useSavedLinkId) {
    if (!record) return;
    const engine::String* codeText = record->valueForKey("objId");
    if (!codeText || !record->hasKey("objRowId") || !record->hasKey("objColId") ||
        !record->hasKey("objCatCode")) {
        engine::log("session: object record without its code, tile or category skipped");
        return;
    }
    if (useSavedLinkId && !record->hasKey("linkid")) {
        engine::log("session: object record without its link id skipped");
        return;
    }
    const std::string code = codeText->getString();
    if (!SafeName::checkFileName(code, "saved object code")) return;
    const int row = SessionFiles::integer(record, "objRowId");
    const int col = SessionFiles::integer(record, "objColId");
    const bool mirrored = SessionFiles::integer(record, "isRotated") == 1;
    GameController* root = GameController::getInstance();
    BaseEntity* entity = root->getEntityObject(code);
    const std::string linkId =
        useSavedLinkId ? record->stringForKey("linkid") : (entity ? entity->getLinkId() : std::string());
    waitForPicture(code);

    const int category = SessionFiles::integer(record, "objCatCode");
    if (category <= 0 || category > 6) return;
    // Tents come before the catalogue check because they need no entry. Their saved state and
    // rotation are not read: each starts in state 1 at the present moment with a construction time
    // of 0.
    if (category == 1) {
        if (!footprintFits(row, col, kTentSize, kTentSize)) {
            engine::log("session: tent %s at (%d, %d) leaves the grid, skipped", code.c_str(), row, col);
            return;
        }
        auto* tent = new TentGameObject(kTentSize, kTentSize, code, linkId);
        tent->setPosition(row, col);
        tent->SetconstructionDuration(0);
        tent->setObjectState(1);
        tent->setStartTime(now());
        placeLoadedObject(tent, row, col, false, true);
        centreOnLoadedTent(tent);
        tent->release();
        return;
    }
    // From here on the entry is needed for the footprint, the casts and the object count.
    if (!entity) {
        engine::log("session: %s is not in the catalogue, left out", code.c_str());
        return;
    }
    // The footprint the shop bought it with: rows from the height, columns from the width.
    const int rows = static_cast<int>(entity->getHeight());
    const int cols = static_cast<int>(entity->getWidth());
    if (!footprintFits(row, col, rows, cols)) {
        engine::log("session: %s at (%d, %d) leaves the grid, skipped", code.c_str(), row, col);
        return;
    }
    GameObject* object = nullptr;
    // Each case casts the entry before it creates anything, so a category that disagrees with the
    // catalogue leaves object null with nothing to free.
    switch (category) {
        case 2: {
            auto* decorEntity = dynamic_cast<DecorEntity*>(entity);
            if (!decorEntity) break;
            auto* decor = new DecorGameObject(rows, cols, code, linkId);
            decor->setStoreObject(decorEntity);
            // Both durations have to be set before the state is restored, because the restore
            // compares the saved time stamp with them. Catalogue times are in minutes, so 5
            // becomes 300000 ms.
            decor->SetconstructionDuration(0);
            decor->setCollectionDuration(entity->getCollectionTime() * kMinuteMillis);
            updateDecorObjectState(decor, record);
            object = decor;
            break;
        }
        case 3: {
            auto* funEntity = dynamic_cast<FunEntity*>(entity);
            if (!funEntity) break;
            auto* fun = new FunGameObject(rows, cols, code, linkId);
            fun->setStoreObject(funEntity);
            // Fun objects take a real construction time from the catalogue, where decor and acts
            // use 0.
            fun->SetconstructionDuration(funEntity->getConstructionDuration() * kMinuteMillis);
            fun->setCollectionDuration(entity->getCollectionTime() * kMinuteMillis);
            updateFunObjectState(fun, record);
            object = fun;
            break;
        }
        case 4: {
            auto* actEntity = dynamic_cast<ActsEntity*>(entity);
            if (!actEntity) break;
            auto* act = new ActsGameObject(rows, cols, code, linkId);
            act->setStoreObject(actEntity);
            act->SetconstructionDuration(0);
            act->setCollectionDuration(entity->getCollectionTime() * kMinuteMillis);
            updateActsObjectState(act, record);
            object = act;
            break;
        }
        case 5: {
            auto* storeEntity = dynamic_cast<StoresEntity*>(entity);
            if (!storeEntity) break;
            auto* stall = new BusinessGameObject(rows, cols, code, linkId);
            stall->SetconstructionDuration(storeEntity->getConstructionDuration() * kMinuteMillis);
            stall->setStoreObject(storeEntity);
            // The product lines must exist before the state is restored: saved products are
            // matched to them by code, and without the lines their states would find nothing to
            // land on.
            stall->loadProducts();
            updateBusinessObjectState(stall, record);
            object = stall;
            break;
        }
        case 6: {
            auto* foodEntity = dynamic_cast<FoodEntity*>(entity);
            if (!foodEntity) break;
            auto* stall = new FoodGameObject(rows, cols, code, linkId);
            stall->SetconstructionDuration(foodEntity->getConstructionDuration() * kMinuteMillis);
            stall->setStoreObject(foodEntity);
            stall->loadProducts();
            updateFoodObjectState(stall, record);
            object = stall;
            break;
        }
        default:
            break;
    }
    if (!object) {
        engine::log("session: %s is not a record of category %d, left out", code.c_str(), category);
        return;
    }
    object->setPosition(row, col);
    // Reached only by objects that passed every check, so skipped records and tents do not change
    // the catalogue entry's count.
    entity->updateNumberOfObjectsCount(true);
    placeLoadedObject(object, row, col, mirrored, category != 2);
    if (category == 4) {
        BaseGameLayer* view = BaseGameLayer::getLayer();
        // The plain cast holds because case 4 created the object only after the checked cast to
        // the same type succeeded.
        auto* actEntity = static_cast<ActsEntity*>(entity);
        const int index = view->isActAvatarWalking(actEntity);
        view->disableActsAvatar(index);
        if (!useSavedLinkId)
            engine::logDebug("acts object is %s avatar index %d",
                        actEntity->getSpacialCharacterObjectCode().c_str(), index);
    }
    object->release();
}

// Shared ending of the three ways through loadObjectsFromFile: no file, an unreadable file and a
// loaded one. It has to follow the rebuilding, since the update methods consult the reset flag for
// each object.
void MapLayer::cityClosingSteps() {
    updateGreenPatch();
    setResetObjectsFlag();
    loadingFlag = false;
    if (GameController::hasInstance()) GameController::getInstance()->saveGameProgress(false);
    for (std::size_t i = 0; objectList && i < objectList->count(); ++i)
        if (auto* object = dynamic_cast<GameObject*>(objectList->objectAtIndex(i)))
            object->setNeedsRender(true);
}

// The flag is cleared only by a load with resetExpansion set, so reloads without it do not repeat
// the message.
void MapLayer::alertLostProgress() {
    if (lostProgressAlerted) return;
    lostProgressAlerted = true;
    showSimpleAlertMessage(
        "If you lost your game progress...Please mail us.We will restore your game progress.");
}

void MapLayer::loadObjectsFromFile(std::string fileName, bool resetExpansion) {
    // A city switch is a load of its own.
    if (resetExpansion) lostProgressAlerted = false;
    if (resetExpansion) resetExpansionData();
    // Restoring and selling feed these totals, so each load starts them at zero; otherwise
    // earnings from an earlier load would be handed over again.
    offlineTickets = offlineBananas = offlinePoints = 0;
    const std::string path = SessionFiles::folderPath() + fileName;
    if (!SessionFiles::exists(path)) {
        loadTutorialWithCity();
        cityClosingSteps();
        return;
    }
    CustomDictionary* tree = readSessionFile(path, "gameObjects");
    // The expansion dictionary belongs to the tree and must not be used after the tree is
    // released.
    Dictionary* expansion = tree ? tree->objectForKeyAs<Dictionary>("expansionData") : nullptr;
    if (tree &&
        (!expansion || !expansion->hasKey("currentExpansion") || !expansion->hasKey("expansionBitValue"))) {
        // A file without its unlocked area is as unreadable as one that does not parse.
        tree->release();
        tree = nullptr;
        SessionFiles::moveAside(path, now());
        alertLostProgress();
    }
    if (!tree) {
        loadTutorialWithCity();
        cityClosingSteps();
        return;
    }
    sessionLoadedFlag = true;
    // The clock in the file spans 49.7 days; the file's own wall time tells a longer absence.
    const long long millisSinceSaved = SessionFiles::millisSinceSaved(path);
    // Has to be set before the first object is rebuilt, because hasPassed reads it for every
    // timer. From half the clock's span on, about 24.8 days, the file's wall time replaces the
    // clock difference.
    savedLongAgo = millisSinceSaved >= BaseGameLayer::kClockSpanMillis / 2;
    const int extent = SessionFiles::integer(expansion, "currentExpansion");
    const int bits = SessionFiles::integer(expansion, "expansionBitValue");
    engine::logDebug("Info: currentExpansion:%d bitValue:%d", extent, bits);
    decodeMap(extent, bits);

    // readSessionFile also accepts this group as a dictionary; the array is null then and the loop
    // does not run.
    Array* records = tree->objectForKeyAs<Array>("gameObjects");
    for (std::size_t i = 0; records && i < records->count(); ++i)
        rebuildObject(dynamic_cast<Dictionary*>(records->objectAtIndex(i)), false);

    const int32_t saveTime = SessionFiles::clock(tree->objectForKeyAs<Dictionary>("otherData"), "timeStamp");
    tree->release();

    const int seconds = secondsAway(saveTime, millisSinceSaved);
    // Cleared only after secondsAway has used it, so that timers checked later go by the clock
    // again.
    savedLongAgo = false;
    const int interval =
        GameController::hasInstance() ? GameController::getInstance()->offlineSellingInterval : 0;
    // Whole rounds only: 3700 seconds at an interval of 60 give 61. The test keeps an interval of
    // 0, also used when there is no controller, from being divided by.
    const int rounds = interval > 0 ? seconds / interval : 0;
    sellStallsForTimeAway(seconds, rounds > 0 ? rounds : 0);
    // Comes after the sales so that what the stalls earned can still be part of the totals.
    handOfflineEarnings();
    cityClosingSteps();
}

// A city without a file name loads nothing, yet the tutorial check still runs. That check uses the
// current city from GameScoreDetails, not the argument.
void MapLayer::loadCityData(int city, bool resetExpansion) {
    const std::string name = SessionFiles::cityFileName(city);
    if (!name.empty()) loadObjectsFromFile(name, resetExpansion);
    checkTutorialStatus(GameScoreDetails::getInstance()->getCurrentCity());
}
