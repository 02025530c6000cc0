// GameController: reading the catalogue file into records, and the lookups by code.

#include <string>
#include <vector>

#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "MiniGames/CannonGame/Classes/QzMiniGameEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "net/JavaBridge.h"
#include "progress/Level.h"
#include "progress/LevelsController.h"
#include "progress/Quest.h"
#include "progress/QuestsController.h"
#include "screens/TkShip.h"
#include "screens/UILayer.h"
#include "catalogue/ActsEntity.h"
#include "catalogue/BananasEntity.h"
#include "catalogue/CatalogueValues.h"
#include "catalogue/CharactersEntity.h"
#include "catalogue/CityEntity.h"
#include "catalogue/CurrencyConversionEntity.h"
#include "shell/CustomDictionary.h"
#include "catalogue/DecorEntity.h"
#include "shell/DeviceHandler.h"
#include "catalogue/ExpansionEntity.h"
#include "catalogue/FoodEntity.h"
#include "catalogue/FunEntity.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "catalogue/HintLoopsEntity.h"
#include "catalogue/PathEntity.h"
#include "catalogue/ProductsController.h"
#include "catalogue/ProductsEntity.h"
#include "catalogue/ShipItemEntity.h"
#include "catalogue/SpecialCharactersEntity.h"
#include "catalogue/StoresEntity.h"

using engine::Array;
using engine::Dictionary;
using V = CatalogueValues;

// Turns the catalogue's JSON file into lists of records and answers lookups by code from those
// lists. refineGameInfo builds the path, refineGameInfoFromFile loads the tree and checks its four
// sections, and then levels, entity groups, master values and quests are read in that order.
// refineEntityGroup picks the record type and the target list from the group's code. Two kinds of
// record are also sorted: ship parts through the two arrays declared here, expansions by
// exchanging them inside their own list. The lookups scan the lists from the front, so what they
// find depends on what a load has appended.
int* orderArray = nullptr;
// refineShipItems allocates both arrays for one load and sets them back to null. While this one is
// set, quicksort repeats in it the exchanges it makes in its values, so it ends up holding the
// original positions in sorted order.
int* indexesArray = nullptr;

namespace {

// One record per valid entry, appended in entry order; invalid entries are logged and skipped.
template <class Record>
void appendRecords(const Array* entities, Array* list) {
    for (std::size_t i = 0; i < entities->count(); ++i) {
        Dictionary* entry = V::dictionaryAt(entities, i);
        if (!Record::isValidEntry(entry)) continue;
        Record* record = new Record(entry);
        list->addObject(record);
        // The reference from new is given up once the list holds the record, so the record's life
        // is then tied to the list.
        record->release();
    }
}

// Returns the first record whose code matches, so with duplicate codes the earlier entry hides the
// later one. A missing list and an unknown code both give null. The result is not retained for the
// caller.
template <class Record>
Record* findByCode(const Array* list, const std::string& code) {
    if (!list) return nullptr;
    for (engine::Ref* object : *list) {
        Record* record = dynamic_cast<Record*>(object);
        if (record && record->getCode() == code) return record;
    }
    return nullptr;
}

void swapInts(int* values, int a, int b) {
    const int kept = values[a];
    values[a] = values[b];
    values[b] = kept;
}

// The ship order and the expansion sorts share one partition scheme, whose order among equal keys
// is the one the game has always shown. `keys[i]` is the key at position i; every exchange is made
// in `keys` and passed to `swap(a, b)` so that the caller's lists follow. The smaller part is sorted
// by recursion and the larger by the loop, so the depth stays logarithmic. Two shapes that would
// cost one pass per element are finished in one: keys already strictly ascending (the scheme
// exchanges nothing), and keys all equal (the scheme exchanges the first position with each of the
// others from the last down).
template <class Swap>
void partitionSort(int* keys, int first, int last, const Swap& swap) {
    // Keys and the caller's data must move together: a key exchanged without its record would
    // leave later comparisons judging the wrong record.
    auto exchange = [keys, &swap](int a, int b) {
        const int kept = keys[a];
        keys[a] = keys[b];
        keys[b] = kept;
        swap(a, b);
    };
    while (first < last) {
        bool ascending = true;
        bool equal = true;
        // The scan reads keys[k + 1], so it stops one short of last. It also ends as soon as both
        // shapes are ruled out: for 5, 3, ... that is after a single comparison.
        for (int k = first; k < last && (ascending || equal); ++k) {
            ascending = ascending && keys[k] < keys[k + 1];
            equal = equal && keys[k] == keys[k + 1];
        }
        if (ascending) return;
        if (equal) {
            // With equal keys on A B C D the exchanges give D B C A, then C B D A, then B C D A:
            // the first record goes to the end and the others move up one.
            for (int k = last; k > first; --k) exchange(first, k);
            return;
        }
        // The pivot's own key bounds the downward scan, because keys[first] is not greater than
        // the pivot. For 3 5 1 4 the scans stop at 5 and 1 and exchange them, giving 3 1 5 4; then
        // they cross, and the pivot is exchanged with the 1, giving 1 3 5 4.
        const int pivot = keys[first];
        int i = first;
        int j = last;
        while (true) {
            while (keys[i] <= pivot && i < last) ++i;
            while (keys[j] > pivot) --j;
            if (i < j) {
                exchange(i, j);
            } else {
                break;
            }
        }
        // j now marks the last key not above the pivot. Putting the pivot there fixes its final
        // position, so neither remaining part includes j.
        exchange(first, j);
        // With positions 0 to 9 and the pivot at 2, the two keys on the left go to the recursion
        // and the seven on the right stay in this loop. A part that comes out empty has first
        // above last and ends at the loop condition.
        if (j - first < last - j) {
            partitionSort(keys, first, j - 1, swap);
            first = j + 1;
        } else {
            partitionSort(keys, j + 1, last, swap);
            last = j - 1;
        }
    }
}

// Sorts positions [first, last] of the list by the key each record answers.
template <class Key>
void sortListBy(engine::Array* list, int first, int last, const Key& key) {
    // An empty list arrives as last = -1 and a run of one record as first == last. Leaving here
    // also keeps -1 out of the unsigned size below.
    if (first >= last) return;
    // Sized from 0 rather than from first, so that a key has the same index as its record in the
    // list. For positions 5 to 8 there are nine slots and the first five stay unused.
    std::vector<int> keys(static_cast<std::size_t>(last) + 1);
    for (int i = first; i <= last; ++i) keys[static_cast<std::size_t>(i)] = key(list->objectAtIndexAs<ExpansionEntity>(i));
    partitionSort(keys.data(), first, last, [list](int a, int b) { list->exchangeObjectsAtIndex(a, b); });
}

}  // namespace

// Sorts values[first..last], both ends included, in ascending order. Values 30 10 20 with
// indexesArray 0 1 2 become 10 20 30 with 1 2 0: the smallest value came from position 1.
void quicksort(int* values, int first, int last) {
    partitionSort(values, first, last, [](int a, int b) {
        if (indexesArray) swapInts(indexesArray, a, b);
    });
}

// Orders expansions by level and, within one level, by block id. The level sort does not keep the
// earlier order of equal levels, so the block sort has to come second and work on one run at a
// time. Level and block pairs (2,7) (1,9) (2,3) end as (1,9) (2,3) (2,7).
void GameController::quickSortExpansion(int first, int last) {
    quickSortExpansionByLevel(first, last);
    int runStart = first;
    while (runStart <= last) {
        const int level = expansionEntitysArray->objectAtIndexAs<ExpansionEntity>(runStart)->getExpansionLevel();
        int runEnd = runStart;
        // The bound is tested before the next record is read, so a run that reaches the end of the
        // range does not read past it.
        while (runEnd + 1 <= last &&
               expansionEntitysArray->objectAtIndexAs<ExpansionEntity>(runEnd + 1)->getExpansionLevel() == level) {
            ++runEnd;
        }
        quickSortExpansionByBlockID(runStart, runEnd);
        runStart = runEnd + 1;
    }
}

// Brings records of the same level next to each other, which the search for runs in
// quickSortExpansion relies on.
void GameController::quickSortExpansionByLevel(int first, int last) {
    sortListBy(expansionEntitysArray, first, last, [](const ExpansionEntity* e) { return e->getExpansionLevel(); });
}

// The range must lie within a single level; across two levels this would undo the order by level.
void GameController::quickSortExpansionByBlockID(int first, int last) {
    sortListBy(expansionEntitysArray, first, last, [](const ExpansionEntity* e) { return e->getBlockId(); });
}

// The folder name is joined directly to the cache path, so that path has to end with a separator.
// The loader's hasReadableGameInfo tests the same file before the loader gets to this call.
void GameController::refineGameInfo() {
    refineGameInfoFromFile(DeviceHandler::getInstance()->getCachePath() + "GameData" + "/GameInfo.json");
}

// The tree arrives with a reference this method must give up, so each return after a successful
// load releases it first.
void GameController::refineGameInfoFromFile(const std::string& path) {
    CustomDictionary* tree = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(path);
    if (!tree) {
        engine::log("GameController: no readable catalogue at %s", path.c_str());
        return;
    }
    Array* levels = V::array(tree, "levels");
    Array* groups = V::array(tree, "entityGroups");
    Dictionary* masterValues = V::dictionary(tree, "masterValues");
    Array* quests = V::array(tree, "quests");
    // The four sections are checked before any is read, so a file lacking one of them adds no
    // records and leaves gameInfoLoaded as it was.
    if (!levels || !groups || !masterValues || !quests) {
        engine::log("GameController: catalogue %s lacks \"levels\", \"entityGroups\", \"masterValues\" or "
                    "\"quests\"; ignored",
                    path.c_str());
        tree->release();
        return;
    }

    refineLevels(levels);
    for (std::size_t g = 0; g < groups->count(); ++g) {
        const Dictionary* group = V::dictionaryAt(groups, g);
        const Array* entities = V::array(group, "entities");
        if (!group || !group->hasKey("code") || !entities) {
            engine::log("GameController: entity group %zu without \"code\" or \"entities\", skipped", g);
            continue;
        }
        refineEntityGroup(V::text(group, "code"), entities);
    }
    refineMasterValues(masterValues);
    refineQuests(quests);
    tree->release();
    gameInfoLoaded = true;
}

// A code without a branch is passed over silently. The lists are appended to and not emptied here,
// so a group adds to whatever its list already holds.
void GameController::refineEntityGroup(const std::string& code, const Array* entities) {
    if (code == "oc2") {
        appendRecords<StoresEntity>(entities, storesEntityArray);
    } else if (code == "oc3") {
        appendRecords<FoodEntity>(entities, foodEntityArray);
    } else if (code == "oc4") {
        appendRecords<FunEntity>(entities, funEntityArray);
    } else if (code == "oc5") {
        appendRecords<DecorEntity>(entities, decorEntityArray);
    } else if (code == "oc6") {
        appendRecords<ActsEntity>(entities, actsEntityArray);
    } else if (code == "oc28") {
        appendRecords<ProductsEntity>(entities, ProductsController::getInstance()->getProductsArray());
    } else if (code == "oc29") {
        appendRecords<BananasEntity>(entities, inAppEntityArray);
    } else if (code == "oc30") {
        appendRecords<CurrencyConversionEntity>(entities, currencyConversionEntityArray);
        // Numbers the records from 1 by their place in the list, not in the file, so a skipped
        // entry leaves no gap: valid, invalid, valid gives orders 1 and 2.
        for (std::size_t i = 0; i < currencyConversionEntityArray->count(); ++i) {
            currencyConversionEntityArray->objectAtIndexAs<CurrencyConversionEntity>(i)->setOrder(static_cast<int>(i) + 1);
        }
    } else if (code == "oc35") {
        appendRecords<CharactersEntity>(entities, charactersEntityArray);
    } else if (code == "oc36") {
        appendRecords<SpecialCharactersEntity>(entities, specialCharactersEntityArray);
    } else if (code == "oc32") {
        appendRecords<ExpansionEntity>(entities, expansionEntitysArray);
        // The count is cast before the subtraction, so an empty list gives -1 and the sort does
        // nothing; in unsigned arithmetic 0 - 1 would wrap.
        quickSortExpansion(0, static_cast<int>(expansionEntitysArray->count()) - 1);
    } else if (code == "oc34") {
        refineSellingInterval(entities);
    } else if (code == "oc38") {
        appendRecords<HintLoopsEntity>(entities, hintLoopsEntitiesArray);
    } else if (code == "oc27") {
        appendRecords<CityEntity>(entities, cityEntitiesArray);
        engine::logDebug("m_pCityEntitiesArray count %d", static_cast<int>(cityEntitiesArray->count()));
    } else if (code == "oc42") {
        refineShipItems(entities);
    } else if (code == "oc40") {
        Dictionary* first = V::dictionaryAt(entities, 0);
        if (!first) {
            engine::log("GameController: mini-game group without an entity, skipped");
            return;
        }
        QzMiniGameEntity* record = new QzMiniGameEntity();
        MiniGameController::getInstance()->setMiniGameEntity(record);
        record->setTheEntityValues(first);
        record->release();
    } else if (code == "oc41") {
        appendRecords<PathEntity>(entities, pathEntitiesArray);
        engine::logDebug("m_pPathEntitiesArray count %d", static_cast<int>(pathEntitiesArray->count()));
    }
}

// The interval is read from the first cost of the first entity, where the value under
// "ticketStubs" is in milliseconds. Without it the interval already held stays in force.
void GameController::refineSellingInterval(const Array* entities) {
    const Dictionary* price = V::firstCost(V::dictionaryAt(entities, 0));
    if (!price || !price->hasKey("ticketStubs")) {
        engine::log("GameController: selling interval missing, keeping %d s", offlineSellingInterval);
        return;
    }
    // Integer division drops the part of a second: 90500 gives 90, while 900 gives 0 and is raised
    // to 1 below.
    const int seconds = V::integer(price, "ticketStubs") / 1000;
    // The stalls divide by the interval: never let it reach 0.
    if (seconds < 1) {
        engine::log("GameController: selling interval of %d ms is below one second, using 1 s",
                    V::integer(price, "ticketStubs"));
        offlineSellingInterval = 1;
    } else {
        offlineSellingInterval = seconds;
    }
}

// The parts stay where they are in a temporary list while their order numbers are sorted;
// indexesArray then tells in which sequence to hand them to the ship.
void GameController::refineShipItems(const Array* entities) {
    Array* parts = Array::createRetained();
    const std::size_t n = entities->count();
    // Both arrays have room for every entry, but only the first count slots are filled, since
    // invalid entries take none. Nothing after the loop may read beyond count.
    orderArray = new int[n];
    indexesArray = new int[n];
    int count = 0;
    for (std::size_t j = 0; j < n; ++j) {
        Dictionary* entry = V::dictionaryAt(entities, j);
        if (!ShipItemEntity::isValidEntry(entry)) continue;
        ShipItemEntity* part = new ShipItemEntity(entry);
        parts->addObject(part);
        part->release();
        indexesArray[count] = count;
        orderArray[count] = part->getObjectOrder();
        ++count;
    }
    quicksort(orderArray, 0, count - 1);
    TkShip* ship = TkShip::getInstance();
    // The total is counted afresh and covers active parts only, whereas inactive parts still go
    // into the ship's list.
    ship->setTotalParts(0);
    for (int j = 0; j < count; ++j) {
        ShipItemEntity* part = parts->objectAtIndexAs<ShipItemEntity>(static_cast<std::size_t>(indexesArray[j]));
        ship->getShipItemsEntitiesArray()->addObject(part);
        if (part->getIsActive()) ship->setTotalParts(ship->getTotalParts() + 1);
        engine::logDebug("ordered ship entities %d", part->getObjectOrder());
    }
    parts->release();
    delete[] orderArray;
    delete[] indexesArray;
    // quicksort tests indexesArray for null, so a pointer left to the freed array would make a
    // later sort write into it.
    orderArray = nullptr;
    indexesArray = nullptr;
}

// Each value is optional, and an absent key leaves its member unchanged. The loader compares
// androidForceUpdateVersion right after the load, so it has to be set by then.
void GameController::refineMasterValues(const Dictionary* masterValues) {
    if (masterValues->hasKey("AndroidForceUpdateVersion")) {
        androidForceUpdateVersion = V::text(masterValues, "AndroidForceUpdateVersion");
    }
    if (masterValues->hasKey("AndroidTapjoyRefreshTimer")) {
        setTapjoyRefreshTimer(V::integer(masterValues, "AndroidTapjoyRefreshTimer"));
    }
    if (masterValues->hasKey("AndroidTapjoyDisplayTimer")) {
        setTapjoyDisplayTimer(V::integer(masterValues, "AndroidTapjoyDisplayTimer"));
    }
    // Counted in ticks: update compares its tick counter with this value before it plays the
    // hammer sound.
    if (masterValues->hasKey("Buildingsound")) {
        hammerSoundPeriod = V::integer(masterValues, "Buildingsound");
    }
}

void GameController::refineLevels(Array* levels) {
    LevelsController* table = LevelsController::getInstance();
    const int current = GameScoreDetails::getInstance()->getCurrentLevel();
    for (std::size_t i = 0; levels && i < levels->count(); ++i) {
        Dictionary* entry = V::dictionaryAt(levels, i);
        if (!entry || !entry->hasKey("id")) {
            engine::log("GameController: level entry %zu without \"id\", skipped", i);
            continue;
        }
        // Levels already reached, the current one included, are left out: at level 7 the first one
        // kept is 8. Those kept stay in file order, as nothing sorts them here.
        if (V::integer(entry, "id") <= current) continue;
        Level* level = new Level(entry);
        table->getLevelsArray()->addObject(level);
        level->release();
    }
    UILayer::getLayer()->updateScore(0, 0, 0, 0);
}

void GameController::refineQuests(Array* quests) {
    QuestsController* controller = QuestsController::getInstance();
    for (std::size_t i = 0; quests && i < quests->count(); ++i) {
        Dictionary* entry = V::dictionaryAt(quests, i);
        if (!entry) continue;
        Quest* quest = new Quest(entry);
        // A quest with status 0 is not added anywhere, so the release below drops the only
        // reference this loop made.
        if (quest->getStatus()) controller->getInActiveQuests()->addObject(quest);
        quest->release();
    }
    // Called once after the loop, so the controller works on the complete list.
    controller->updateQuests();
}

BaseEntity* GameController::getStoreObject(const std::string& code) {
    return findByCode<BaseEntity>(storesEntityArray, code);
}

BaseEntity* GameController::getFoodObject(const std::string& code) {
    return findByCode<BaseEntity>(foodEntityArray, code);
}

BaseEntity* GameController::getFunObject(const std::string& code) {
    return findByCode<BaseEntity>(funEntityArray, code);
}

BaseEntity* GameController::getDecorObject(const std::string& code) {
    return findByCode<BaseEntity>(decorEntityArray, code);
}

BaseEntity* GameController::getActsObject(const std::string& code) {
    return findByCode<BaseEntity>(actsEntityArray, code);
}

// The order matters if two lists share a code: stores win over food, then fun, decor and acts.
// Products, ship parts, expansions and the other lists are not searched.
BaseEntity* GameController::getEntityObject(const std::string& code) {
    if (BaseEntity* found = getStoreObject(code)) return found;
    if (BaseEntity* found = getFoodObject(code)) return found;
    if (BaseEntity* found = getFunObject(code)) return found;
    if (BaseEntity* found = getDecorObject(code)) return found;
    return getActsObject(code);
}
