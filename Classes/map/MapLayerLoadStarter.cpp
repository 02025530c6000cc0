// The starter layout of a city without a usable save: its tent on (7, 7) and two objects; Rome's
// also sets the new player's balances and starts the daily-reward streak.
#include "catalogue/BaseEntity.h"
#include "catalogue/FoodEntity.h"
#include "catalogue/FunEntity.h"
#include "catalogue/StoresEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessGameObject.h"
#include "map/FoodGameObject.h"
#include "map/FunGameObject.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"
#include "map/TentGameObject.h"
#include "net/Network.h"
#include "net/SafeName.h"
#include "save/SessionFiles.h"
#include "shell/DeviceHandler.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

namespace {
// Catalogue durations are multiplied by this on their way into the setters: a construction
// duration of 5 becomes 300000.
constexpr long kMinuteMillis = 60000;
constexpr int kMostPictureRequests = 11;
constexpr int kTentTile = 7;
constexpr int kFun = 3;
constexpr int kBusiness = 5;
constexpr int kFood = 6;

// Requests the first picture of `code` until the file is in the cache, at most eleven times. The
// existence test runs before each request, so a picture already on disk costs no download. A code
// that fails the file name check returns before it can become part of a path.
void waitForPicture(const std::string& code) {
    if (!SafeName::isFileName(code)) return;
    const std::string picture = DeviceHandler::getInstance()->getCachePath() + "Images/" + code + "_1.png";
    // Without a controller there is no device id, and the request carries an empty user.
    const std::string user =
        GameController::hasInstance() ? GameController::getInstance()->deviceId : std::string();
    Network* network = Network::sharedInstance();
    for (int tries = 0; !SessionFiles::exists(picture) && tries < kMostPictureRequests; ++tries) {
        network->downloadGameObject(user, code, "hd");
        // A server that timed out or refused would only make every further request wait as long.
        if (network->isServerUnreachable()) break;
    }
}
}  // namespace

// Both flags go up before the controller is checked, so they are set even when no layout is
// placed. A city id outside 1 to 5 leaves the map without starter objects.
void MapLayer::loadTutorialWithCity() {
    starterLayoutFlag = true;
    tutorialFlag = true;
    if (!GameController::hasInstance()) return;
    switch (GameController::getInstance()->currentCityId) {
        case 1:
            loadRomeTutorial();
            break;
        case 2:
            loadParisTutorial();
            break;
        case 3:
            loadMoscowTutorial();
            break;
        case 4:
            loadLondonTutorial();
            break;
        case 5:
            loadNewyorkTutorial();
            break;
        default:
            break;
    }
}

// Places the tent on its fixed tile, with `size` as both rows and columns. The pointer returned
// carries no reference for the caller: the one from `new` is given up below, so the caller must
// not release it.
GameObject* MapLayer::layOutTent(const std::string& code, int size, bool waitForItsPicture) {
    if (waitForItsPicture) waitForPicture(code);
    auto* tent = new TentGameObject(size, size, code, "");
    tent->setPosition(kTentTile, kTentTile);
    // State 1 is the construction state. With a duration of 0 and a start time of now, no building
    // time is left to wait for.
    tent->SetconstructionDuration(0);
    tent->setObjectState(1);
    tent->setStartTime(BaseGameLayer::getCurrentTimeinMillis());
    placeLoadedObject(tent, kTentTile, kTentTile, false, true);
    centreOnLoadedTent(tent);
    // Comes after placing and centring, since both still use the tent.
    tent->release();
    return tent;
}

// `size` 0 takes the footprint from the catalogue (rows from the height, columns from the width,
// as the shop buys it).
GameObject* MapLayer::layOutObject(const std::string& code, int category, int row, int col,
                                   bool fromCatalogue, int size) {
    // The picture is requested before the catalogue lookup, so it is fetched even for a code that
    // is then left out.
    waitForPicture(code);
    BaseEntity* entity = GameController::getInstance()->getEntityObject(code);
    if (!entity) {
        engine::log("starter layout: %s is not in the catalogue, left out", code.c_str());
        return nullptr;
    }
    // With `fromCatalogue` false the catalogue's size is ignored: a `size` of 4 gives 4 rows and 4
    // columns. With it true, `size` is ignored and the entity's height and width are cut to whole
    // tiles.
    const int rows = fromCatalogue ? static_cast<int>(entity->getHeight()) : size;
    const int cols = fromCatalogue ? static_cast<int>(entity->getWidth()) : size;
    const int now = BaseGameLayer::getCurrentTimeinMillis();
    GameObject* object = nullptr;
    if (category == kFun) {
        // The cast confirms that the catalogue entry is of the kind the caller's category claims.
        // It is tested before `new`, so a mismatch returns null with nothing to clean up. The
        // other two branches follow the same order.
        auto* funEntity = dynamic_cast<FunEntity*>(entity);
        if (!funEntity) return nullptr;
        auto* fun = new FunGameObject(rows, cols, code, entity->getLinkId());
        fun->setPosition(row, col);
        fun->setStoreObject(funEntity);
        fun->SetconstructionDuration(funEntity->getConstructionDuration() * kMinuteMillis);
        fun->setCollectionDuration(entity->getCollectionTime() * kMinuteMillis);
        // State 2 is the finished state, so the object starts out built although its construction
        // duration is filled in.
        fun->setObjectState(2);
        fun->setStartTime(now);
        object = fun;
    } else if (category == kBusiness) {
        auto* storeEntity = dynamic_cast<StoresEntity*>(entity);
        if (!storeEntity) return nullptr;
        auto* stall = new BusinessGameObject(rows, cols, code, entity->getLinkId());
        stall->setPosition(row, col);
        stall->SetconstructionDuration(storeEntity->getConstructionDuration() * kMinuteMillis);
        stall->setStoreObject(storeEntity);
        // Builds the product lines, so that the stall opens with something to offer.
        stall->loadProducts();
        stall->setObjectState(2);
        object = stall;
    } else if (category == kFood) {
        auto* foodEntity = dynamic_cast<FoodEntity*>(entity);
        if (!foodEntity) return nullptr;
        auto* stall = new FoodGameObject(rows, cols, code, entity->getLinkId());
        stall->setPosition(row, col);
        stall->SetconstructionDuration(foodEntity->getConstructionDuration() * kMinuteMillis);
        stall->setStoreObject(foodEntity);
        stall->loadProducts();
        stall->setObjectState(2);
        object = stall;
    }
    // A category other than the three above creates nothing, so there is nothing to count or
    // place.
    if (!object) return nullptr;
    // Counted only once the object exists: an entry rejected above leaves the catalogue's count as
    // it was.
    entity->updateNumberOfObjectsCount(true);
    placeLoadedObject(object, row, col, false, true);
    // Gives up the reference from `new` after placement. The returned pointer is for immediate
    // use, not for the caller to release.
    object->release();
    return object;
}

// Rome differs from the other cities: its tent does not wait for a picture, and both objects take
// their footprint from the catalogue.
void MapLayer::loadRomeTutorial() {
    layOutTent("o225", 8, false);
    layOutObject("o13", kFun, 13, 3, true, 0);
    // The result is null when o9 was left out, so the stall is drawn only if it was placed. Bubble
    // 3 is requested here whatever the stall's products say. The Rome tutorial later finds this
    // stall by the same id when it resumes.
    if (GameObject* stall = layOutObject("o9", kFood, 3, 14, true, 0)) {
        stall->render();
        stall->updateObjectBubble(3);
    }
    // A player who only lost Rome's file keeps the wallet of the session.
    if (!walletLoaded) startNewPlayerWallet();
}

void MapLayer::startNewPlayerWallet() {
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    wallet->setTickets(700);
    wallet->setBananas(8);
    wallet->setPoints(0);
    wallet->setCurrentLevel(1);
    MapHost::get().updateScoreRestoring(0, 0, 0, false);
    // The streak starts at day 1 in the model and in the controller alike, and the two must agree.
    // With the time stamp set to now, processUserDailyReward() moves on to day 2 only after more
    // than a day has passed.
    rewardedDay = 1;
    rewardTimeStamp = BaseGameLayer::getCurrentTimeinMillis();
    GameController* root = GameController::getInstance();
    root->dailyRewardPending = true;
    root->dailyRewardDay = 1;
}

// Sizes are given here rather than read from the catalogue: o491 covers 3 by 3 tiles and o494
// covers 4 by 4.
void MapLayer::loadParisTutorial() {
    layOutTent("o527", 8, true);
    layOutObject("o491", kFood, 3, 14, false, 3);
    layOutObject("o494", kFood, 13, 3, false, 4);
}

// The tent is 7 by 7 here, while the other cities use 8 by 8. Both objects are business stalls, so
// their catalogue entries must be StoresEntity or they are left out.
void MapLayer::loadMoscowTutorial() {
    layOutTent("o621", 7, true);
    layOutObject("o543", kBusiness, 13, 3, false, 4);
    layOutObject("o549", kBusiness, 3, 14, false, 2);
}

// Mixes the two stall kinds: o708 needs a FoodEntity and o688 a StoresEntity, both laid out 4 by
// 4.
void MapLayer::loadLondonTutorial() {
    layOutTent("o787", 8, true);
    layOutObject("o708", kFood, 4, 13, false, 4);
    layOutObject("o688", kBusiness, 13, 4, false, 4);
}

// Both stalls are 3 by 3. The category must match the catalogue entry, or layOutObject() returns
// null and the tile stays free.
void MapLayer::loadNewyorkTutorial() {
    layOutTent("o790", 8, true);
    layOutObject("o812", kFood, 13, 3, false, 3);
    layOutObject("o803", kBusiness, 3, 13, false, 3);
}
