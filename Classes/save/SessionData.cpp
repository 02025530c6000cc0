/*
 * Turns the live map, wallet, quests and controller state into trees of text values and has them
 * written to disk. The usual save runs through creationOfDictionaryWithGameObjects, which builds
 * the session-info tree and the city tree and hands both to SessionFiles::writeTogether as one
 * set. The functions that build a whole tree or a quest array return a reference the caller must
 * release, while the smaller records are held by the tree they are put in. Notifications take a
 * separate path with their own tree and file. The number and real helpers share one string stream,
 * so an instance must not be used from two threads at once.
 */
#include "save/SessionData.h"

#include <sys/stat.h>

#include "catalogue/BaseEntity.h"
#include "catalogue/ProductsEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/data/UserDefault.h"
#include "map/AttractionGameObject.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessGameObject.h"
#include "map/BusinessProduct.h"
#include "map/FoodGameObject.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "map/StallGameObject.h"
#include "progress/Quest.h"
#include "progress/QuestsController.h"
#include "progress/Task.h"
#include "save/SessionFiles.h"
#include "screens/TkShip.h"
#include "shell/CustomDictionary.h"
#include "shell/DeviceHandler.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

using engine::Array;
using engine::Dictionary;

namespace {
constexpr long kActNotificationMillis = 300000;

// hasInstance is asked first, so a save made without a controller takes the city from the score
// details instead of calling getInstance on a controller that isn't there.
int currentCity() {
    return GameController::hasInstance() ? GameController::getInstance()->currentCityId
                                         : GameScoreDetails::getInstance()->getCurrentCityID();
}

// Creates the last folder level only, so the cache folder above it must already exist. A plain
// file holding the folder's name gives false, and the callers then skip the write.
bool ensureFolder() {
    const std::string folder = SessionFiles::folderPath();
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    return ::mkdir(folder.c_str(), 0755) == 0;
}

// The place and mirror to save for the object: an object in the middle of an edit keeps the tile
// it was last committed on.
void savedPlace(GameObject* object, int& row, int& col, bool& mirrored) {
    row = object->getRowId();
    col = object->getColId();
    mirrored = object->isFlipX();
    // The x of the committed tile is the row and y is the column, and a negative x means there is
    // no committed tile to use. With the object dragged to row 12, column 7 and a committed tile
    // of (10, 4), the save gets row 10, column 4 and the committed mirror flag. Every other object
    // keeps the live values read above.
    if (object == BaseGameLayer::getTempObj() && BaseGameLayer::isEditObjectSelected() &&
        BaseGameLayer::editTempObjRowCol.x >= 0) {
        row = static_cast<int>(BaseGameLayer::editTempObjRowCol.x);
        col = static_cast<int>(BaseGameLayer::editTempObjRowCol.y);
        mirrored = BaseGameLayer::editTempObjFlipX;
    }
}
}  // namespace

SessionData* SessionData::create() {
    auto* session = new SessionData();
    session->autorelease();
    return session;
}

std::string SessionData::number(long long value) {
    // Emptying the text does not reset the stream's error flags, and clear does not empty the
    // text, so reuse needs both calls.
    stream.str("");
    stream.clear();
    stream << value;
    return stream.str();
}

std::string SessionData::real(double value) {
    stream.str("");
    stream.clear();
    stream << value;
    return stream.str();
}

// Lets the controller fill a scratch dictionary, then collects the codes in an array that does not
// depend on that dictionary's lifetime. With no codes the result is an empty array, not null.
Array* SessionData::getCompletedQuestsArray() {
    Dictionary* scratch = Dictionary::create();
    QuestsController::getInstance()->writeQuestsToSession(scratch);
    Array* codes = scratch->objectForKeyAs<Array>("completedQuests");
    Array* out = Array::createRetained();
    if (codes) out->addObjectsFromArray(codes);
    return out;
}

// Runs the controller's whole export again and picks the other list from it, so one session-info
// build exports the quests twice. The key's spelling must match what the controller writes.
Array* SessionData::getInPrograssQuests() {
    Dictionary* scratch = Dictionary::create();
    QuestsController::getInstance()->writeQuestsToSession(scratch);
    Array* records = scratch->objectForKeyAs<Array>("inPrograssQuests");
    Array* out = Array::createRetained();
    if (records) out->addObjectsFromArray(records);
    return out;
}

Dictionary* SessionData::buildSessionInfo() {
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    MapLayer* map = MapLayer::getInstance();
    // The controller may be absent here; the pointer stays null then and the tutorial values below
    // fall back to 0.
    GameController* root = GameController::hasInstance() ? GameController::getInstance() : nullptr;

    Dictionary* scores = Dictionary::create();
    scores->setString(number(wallet->getPoints()), "points");
    scores->setString(number(wallet->getTicketStubs()), "ticketStubs");
    // Bananas are stored under the key "gems"; code that reads the file has to use the stored key,
    // not the name used in the game.
    scores->setString(number(wallet->getBananas()), "gems");
    scores->setString(number(wallet->getCurrentLevel()), "level_id");
    scores->setString(number(currentCity()), "currentCity");
    scores->setString(number(map->ticketProductsCount), "ticketProductsCount");
    scores->setString(number(wallet->getBolts()), "bolts");
    scores->setString(SessionFiles::kVersion, "currentVersion");
    scores->setString(number(BaseGameLayer::getCurrentTimeinMillis()), "timeStamp");

    Dictionary* rewards = Dictionary::create();
    rewards->setString(number(map->rewardedDay), "rewarded_day");
    rewards->setString(number(map->rewardTimeStamp), "reward_timestamp");

    Dictionary* ship = Dictionary::create();
    ship->setString(number(root ? root->shipTutorialCount : 0), "shipTutorialCount");
    ship->setString(number(root ? root->shipTutorialProgress : 0), "shipTutorialProgress");

    // This tree is the one object that leaves the function with a reference owned by the caller;
    // the three sections made above are handed over to it.
    Dictionary* top = Dictionary::createRetained();
    top->setObject(scores, "gameScores");
    top->setObject(rewards, "rewardsData");
    top->setObject(ship, "shipTutorialData");
    Array* completed = getCompletedQuestsArray();
    top->setObject(completed, "completedQuests");
    // The array came with a reference of its own. Once the tree holds it, that reference is given
    // up here, or the array would outlive the tree.
    completed->release();
    Array* progress = getInPrograssQuests();
    top->setObject(progress, "inPrograssQuests");
    progress->release();
    top->setString(number(TkShip::getInstance()->getLastPurchasedItemOrderIndex()),
                   "lastPurchasedShipItemIndex");
    return top;
}

bool SessionData::creationOfDictionaryWithGameObjects() {
    GameController* root = GameController::hasInstance() ? GameController::getInstance() : nullptr;
    // Going to the background settles an edit: the object goes back to a valid place and is
    // committed there.
    if (root && root->inBackground && BaseGameLayer::isEditObjectSelected()) {
        BaseGameLayer* view = BaseGameLayer::getLayer();
        // The object is put back only when its present place is not valid; a valid new place is
        // kept and committed by respondToSave.
        if (!BaseGameLayer::isPreviousMove_Valid()) view->revertToBackUp();
        view->respondToSave();
    }
    // The balances and the circus they paid for are one save: both files or neither.
    const int city = currentCity();
    Dictionary* info = buildSessionInfo();
    // A city number without a file name leaves circus null. The session info is then written
    // alone, and the result can still be true.
    Dictionary* circus = SessionFiles::cityFileName(city).empty() ? nullptr : buildCitySession();
    // The list holds plain pointers and takes no reference, so both trees must stay alive until
    // writeTogether returns; they are released after it.
    std::vector<std::pair<std::string, const Dictionary*>> files{{SessionFiles::kSessionInfo, info}};
    if (circus) files.emplace_back(SessionFiles::cityFileName(city), circus);
    // The folder comes first because the pending files are created inside it. If it can't be made,
    // writeTogether is not called and the files of the last save stay as they are.
    const bool whole = ensureFolder() && SessionFiles::writeTogether(files);
    if (!whole) engine::log("session: could not write %s", SessionFiles::folderPath().c_str());
    info->release();
    if (circus) circus->release();
    if (whole) {
        Array* objects = MapLayer::getInstance()->objectList;
        if (circus)
            engine::log("session: city %d written, %zu objects", city, objects ? objects->count() : 0);
        engine::log("session saved: city %d, %zu objects", city, objects ? objects->count() : 0);
    }
    return whole;
}

// Shared by business and food stalls, so both kinds get the same product and pending keys in their
// records.
void SessionData::addStallStatus(StallGameObject* stall, Dictionary* record) {
    Array* products = Array::create();
    Array* lines = stall->getProducts();
    for (std::size_t i = 0; lines && i < lines->count(); ++i) {
        auto* product = dynamic_cast<BusinessProduct*>(lines->objectAtIndex(i));
        // Entries that are not products are skipped, so the saved list can be shorter than the
        // stall's own.
        if (!product) continue;
        Dictionary* line = Dictionary::create();
        line->setString(product->getCode(), "productCode");
        line->setString(number(product->getProductState()), "productState");
        // A start time is stored only while cooking and a count of makes only while selling. A
        // product in another state gets just its code and state, so a reader must expect either
        // key to be missing.
        if (product->getProductState() == BusinessProduct::kCooking)
            line->setString(number(product->getStartTime()), "productStartTime");
        if (product->getProductState() == BusinessProduct::kSelling)
            line->setString(number(product->getCurrentMakes()), "productCurrentMakes");
        products->addObject(line);
    }
    // Stored even when the stall has no products, so the key is present in each stall record.
    record->setObject(products, "products_data");
    record->setString(number(stall->getPendingTickets()), "pendingTickets");
    record->setString(number(stall->getPendingPoints()), "pendingPoints");
    record->setString(number(stall->getPendingBananas()), "pendingBananas");
}

// A null stall or record leaves everything untouched, which lets callers pass either without a
// check.
void SessionData::updateBusinessObjectStatus(BusinessGameObject* stall, Dictionary* record) {
    if (stall && record) addStallStatus(stall, record);
}

void SessionData::updateFoodObjectStatus(FoodGameObject* stall, Dictionary* record) {
    if (stall && record) addStallStatus(stall, record);
}

// Describes the map as it is loaded now and takes no city number, so the caller decides which city
// file the tree belongs to.
Dictionary* SessionData::buildCitySession() {
    MapLayer* map = MapLayer::getInstance();
    Array* records = Array::create();
    Array* objects = map->objectList;
    for (std::size_t i = 0; objects && i < objects->count(); ++i) {
        auto* object = dynamic_cast<GameObject*>(objects->objectAtIndex(i));
        if (!object) continue;
        int row = 0, col = 0;
        bool mirrored = false;
        // Row, column and mirroring must come from here and not straight from the object, or a
        // half-finished drag would be saved as its place.
        savedPlace(object, row, col, mirrored);
        const int category = object->getCatogeryCode();
        Dictionary* record = Dictionary::create();
        record->setString(object->getObjectId(), "objId");
        record->setString(number(row), "objRowId");
        record->setString(number(col), "objColId");
        record->setString(number(category), "objCatCode");
        record->setString(object->getLinkId(), "linkid");
        record->setString(number(object->getObjectState()), "objState");
        record->setString(mirrored ? "1" : "0", "isRotated");
        // The class and the category must agree before a start time is stored: 2 to 4 for
        // attractions, 5 for businesses, 6 for food. An object of category 7, or an attraction
        // with category 5, is still saved, but with the seven common fields and no "objTimeStamp".
        if (auto* attraction = dynamic_cast<AttractionGameObject*>(object);
            attraction && category >= 2 && category <= 4) {
            record->setString(number(attraction->getStartTime()), "objTimeStamp");
        } else if (auto* business = dynamic_cast<BusinessGameObject*>(object); business && category == 5) {
            record->setString(number(business->getStartTime()), "objTimeStamp");
            updateBusinessObjectStatus(business, record);
        } else if (auto* food = dynamic_cast<FoodGameObject*>(object); food && category == 6) {
            record->setString(number(food->getStartTime()), "objTimeStamp");
            updateFoodObjectStatus(food, record);
        }
        records->addObject(record);
    }
    Dictionary* expansion = Dictionary::create();
    // Goes through real because number takes an integer and would drop a fraction; the bit value
    // next to it is whole.
    expansion->setString(real(map->getCurrentExpansion().x), "currentExpansion");
    expansion->setString(number(map->getMapExpansion()), "expansionBitValue");
    Dictionary* other = Dictionary::create();
    other->setString(number(BaseGameLayer::getCurrentTimeinMillis()), "timeStamp");

    Dictionary* top = Dictionary::createRetained();
    top->setObject(records, "gameObjects");
    top->setObject(expansion, "expansionData");
    top->setObject(other, "otherData");
    return top;
}

// The number picks only the file name, while the contents come from the loaded map. The caller
// must therefore pass the city that is on the map, or one city's objects land in another's file.
bool SessionData::saveCitySession(int city) {
    const std::string path = SessionFiles::cityFilePath(city);
    // Leaves before the tree is built, so there is nothing to release on this path.
    if (path.empty()) return false;
    Dictionary* tree = buildCitySession();
    // Taken now because the log line that needs it comes after the tree is released. The array
    // can't be missing, since buildCitySession sets it even for an empty map.
    const std::size_t count = tree->objectForKeyAs<Array>("gameObjects")->count();
    // A single file goes through the same pending-and-commit steps as the pair, so it also
    // replaces the old city file only once it has been written in full.
    const bool written = ensureFolder() && SessionFiles::writeTogether({{SessionFiles::cityFileName(city), tree}});
    if (!written) engine::log("session: could not write %s", path.c_str());
    tree->release();
    if (written) engine::log("session: city %d written, %zu objects", city, count);
    return written;
}

// ---- notifications

void SessionData::createConstructionNotification(std::string label, long msLeft, Array* records) {
    if (!records) return;
    Dictionary* record = Dictionary::create();
    record->setString(number(msLeft), "timeStamp");
    record->setString(label, "label");
    record->setString("2", "flag");
    records->addObject(record);
}

void SessionData::createProductNotification(BusinessProduct* product, Array* records) {
    if (!product || !records || product->getProductState() != BusinessProduct::kCooking) return;
    // The game clock is 32 bits wide and may wrap, and signed overflow is undefined, so the sum is
    // made unsigned. A start of 2147483000 plus 1000 gives 2147484000, which is stored as
    // -2147483296, and clockDifference gets the end in the clock's own form.
    const int32_t end = static_cast<int32_t>(static_cast<uint32_t>(product->getStartTime()) +
                                             static_cast<uint32_t>(product->getCookingDuration()));
    ProductsEntity* entity = product->getStoreObject();
    Dictionary* record = Dictionary::create();
    record->setString(number(BaseGameLayer::clockDifference(end, BaseGameLayer::getCurrentTimeinMillis())),
                      "timeStamp");
    // A product without a store entity is announced by its own name.
    record->setString(entity ? entity->getLabel() : product->getName(), "label");
    record->setString("1", "flag");
    records->addObject(record);
}

void SessionData::createFileForNotifications() {
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    // Both switches default to false, so a player who has never set them gets no notices.
    const bool constructions = defaults->getBoolForKey("IsConNotOn", false);
    const bool products = defaults->getBoolForKey("IsBusNotOn", false);
    Array* records = Array::create();
    Array* objects = MapLayer::getInstance()->objectList;
    for (std::size_t i = 0; objects && i < objects->count(); ++i) {
        auto* object = dynamic_cast<GameObject*>(objects->objectAtIndex(i));
        if (!object) continue;
        const int category = object->getCatogeryCode();
        const int state = object->getObjectState();
        BaseEntity* entity = BaseGameLayer::recordOf(object);
        // An object without a catalogue record falls back to its id, so the notice still has a
        // label.
        const std::string label = entity ? entity->getLabel() : object->getObjectId();
        // Stays 0 for an object that is neither an attraction nor a stall.
        int start = 0;
        if (auto* attraction = dynamic_cast<AttractionGameObject*>(object))
            start = attraction->getStartTime();
        auto* stall = dynamic_cast<StallGameObject*>(object);
        if (stall) start = stall->getStartTime();
        // State 1 gives a construction notice and states 2 to 4 give product notices, so one
        // object can't produce both kinds. A stall in state 1 with construction notices switched
        // off adds nothing.
        if (state == 1 && constructions && category >= 2 && category <= 6) {
            // An act's notice comes five minutes after its start, whatever it takes to build.
            const long duration = category == 4 ? kActNotificationMillis : object->GetconstructionDuration();
            // Wraps the same way as a product's end time. An act started at 1000000 ends at
            // 1300000, so at clock 1200000 there are 100000 ms left.
            const int32_t end =
                static_cast<int32_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(duration));
            createConstructionNotification(
                label, BaseGameLayer::clockDifference(end, BaseGameLayer::getCurrentTimeinMillis()), records);
        } else if (stall && state >= 2 && state <= 4 && products) {
            Array* lines = stall->getProducts();
            for (std::size_t p = 0; lines && p < lines->count(); ++p)
                createProductNotification(dynamic_cast<BusinessProduct*>(lines->objectAtIndex(p)), records);
        }
    }
    // Written even when no record was added, so the file then carries an empty list.
    Dictionary* tree = Dictionary::createRetained();
    tree->setObject(records, "notificationObjects");
    // This file sits directly in the cache folder and is written by itself, outside the save's
    // commit; writeTogether would refuse its name.
    const std::string path = DeviceHandler::getInstance()->getCachePath() + "tmbNotifications.json";
    if (!CustomDictionary::writeDictionaryToFile(tree, path))
        engine::log("session: could not write %s", path.c_str());
    tree->release();
}
