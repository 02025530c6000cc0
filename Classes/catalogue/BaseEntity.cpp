/*
 * Turns a catalogue entry into a record whose prices, incomes and placement limits follow the
 * player's level. The constructor copies the fixed fields, retains the "cost" and "levels" tables
 * and runs the first computation. Later calls to updateCosts walk the same tables again, writing
 * into the same fields. Both walks stop at the first step above the level, so the steps must be
 * sorted by ascending "level_id".
 */
#include "catalogue/BaseEntity.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "catalogue/CatalogueValues.h"
#include "shell/GameScoreDetails.h"

using engine::Array;
using engine::Dictionary;
using V = CatalogueValues;

BaseEntity::BaseEntity(Dictionary* entry) {
    label = V::text(entry, "label");
    code = V::text(entry, "code");
    cityName = V::text(entry, "cityName");
    cityCode = cityCodeForName(cityName);
    cityId = V::text(entry, "cityId");
    width = static_cast<float>(V::real(entry, "width"));
    height = static_cast<float>(V::real(entry, "height"));
    unlockCost = static_cast<float>(V::real(entry, "unlockCost"));
    description = V::text(entry, "description");
    linkId = V::text(entry, "linkid");
    isActive = V::boolean(entry, "status");
    isNewObject = V::boolean(entry, "new");
    isFeaturedObject = V::boolean(entry, "featured");
    isVisibleInOtherCities = V::boolean(entry, "showinothercity");
    // Retaining the tables lets updateCosts read them long after construction; the destructor
    // releases both.
    engine::assignRetained(costTable, V::array(entry, "cost"));
    engine::assignRetained(levelsTable, V::array(entry, "levels"));
    engine::logDebug("%s init for object %s", "BaseEntity", code.c_str());
    // Must stay after the two tables are assigned: with null tables both walks are skipped and the
    // prices keep their defaults.
    updateCosts();
}

BaseEntity::~BaseEntity() {
    engine::safeRelease(costTable);
    engine::safeRelease(levelsTable);
}

// "unlockCost", "new", "featured" and "showinothercity" are read by the constructor but not
// required here.
bool BaseEntity::isValidEntry(const Dictionary* entry) {
    if (!V::hasKeys(entry, {"label", "code", "cityName", "cityId", "width", "height", "description",
                            "linkid", "status", "cost", "levels"},
                    "BaseEntity")) {
        return false;
    }
    if (!V::array(entry, "cost") || !V::array(entry, "levels")) {
        engine::log("BaseEntity %s: \"cost\" or \"levels\" is not an array, skipped",
                    V::text(entry, "code").c_str());
        return false;
    }
    return true;
}

int BaseEntity::cityCodeForName(const std::string& name) {
    // The position gives the code, so the order matters: "Moscow" at index 2 returns 3. A new name
    // also needs the loop bound raised.
    static const char* const kNames[] = {"Rome", "Paris", "Moscow", "London", "NYC", "All"};
    for (int i = 0; i < 6; ++i) {
        if (name == kNames[i]) return i + 1;
    }
    return -1;
}

void BaseEntity::updateCosts() {
    updateCostsForLevel(GameScoreDetails::getInstance()->getCurrentLevel());
}

void BaseEntity::updateCostsForLevel(int level) {
    if (costTable) {
        for (std::size_t i = 0; i < costTable->count(); ++i) {
            const Dictionary* step = V::dictionaryAt(costTable, i);
            // Later steps overwrite earlier ones, so the last step at or below the level wins.
            // With steps at 1, 5 and 10, level 7 applies 1, then 5, and stops at 10.
            if (V::integer(step, "level_id") > level) break;
            const Dictionary* price = V::dictionary(step, "cost");
            // The table's "gems" are passed as bananas. A step with no price keeps the one from
            // the step before, because setPrices then writes nothing.
            setPrices(&cost, &costType, V::integer(price, "points"), V::integer(price, "gems"),
                      V::integer(price, "ticketStubs"));
            const Dictionary* cheat = V::dictionary(step, "cheat");
            setPrices(&cheatCost, &cheatCostType, V::integer(cheat, "points"), V::integer(cheat, "gems"),
                      V::integer(cheat, "ticketStubs"));
            const Dictionary* built = V::dictionary(step, "income");
            // Unlike the amounts set through setIncomes, the points are assigned at every step, so
            // a 0 here replaces an earlier value.
            incomePoints = V::integer(built, "points");
            setIncomes(&income, &incomeCostType, V::integer(built, "gems"), V::integer(built, "ticketStubs"));
            const Dictionary* sale = V::dictionary(step, "resale");
            setPrices(&resale, &resaleCostType, V::integer(sale, "points"), V::integer(sale, "gems"),
                      V::integer(sale, "ticketStubs"));
            const Dictionary* recurring = V::dictionary(step, "recurring");
            setPrices(&recurringCost, &recurringCostType, V::integer(recurring, "points"),
                      V::integer(recurring, "gems"), V::integer(recurring, "ticketStubs"));
            const Dictionary* collected = V::dictionary(step, "recurringIncome");
            recurringIncomePoints = V::integer(collected, "points");
            setIncomes(&recurringIncome, &recurringIncomeType, V::integer(collected, "gems"),
                       V::integer(collected, "ticketStubs"));
        }
    }
    if (levelsTable) {
        for (std::size_t i = 0; i < levelsTable->count(); ++i) {
            const Dictionary* step = V::dictionaryAt(levelsTable, i);
            const int stepLevel = V::integer(step, "level_id");
            // The first step beyond the level is the next unlock. If no earlier step has unlocked
            // the object, it is also the first: steps 1 (count 0) and 5 (count 2) at level 3 give
            // 5 for both fields.
            if (stepLevel > level) {
                nextUnlockAtLevel = stepLevel;
                if (unlockedAtLevel == -1) unlockedAtLevel = stepLevel;
                break;
            }
            const std::string count = V::text(step, "count");
            // "*" is stored as 0, the same value a numeric count of 0 gives, and leaves the unlock
            // levels untouched.
            if (count == "*") {
                maxPlaceableObjectCount = 0;
            } else {
                maxPlaceableObjectCount = V::integer(step, "count");
                // The first non-zero count marks the unlock, and the -1 test keeps later steps
                // from moving it. With counts 0, 2 and 4 at levels 1, 5 and 10, level 7 ends with
                // a maximum of 2, unlocked at 5, next at 10.
                if (maxPlaceableObjectCount != 0 && unlockedAtLevel == -1) {
                    unlockedAtLevel = stepLevel;
                    nextUnlockAtLevel = stepLevel;
                }
            }
        }
    }
}

// Only one currency is kept, and type records which: 2 points, 1 bananas, 0 tickets. Points 0,
// bananas 5, tickets 2 gives amount 5, type 1.
void BaseEntity::setPrices(int* amount, int* type, int points, int bananas, int tickets) {
    if (points != 0) {
        *amount = points;
        *type = 2;
    } else if (bananas != 0) {
        *amount = bananas;
        *type = 1;
    } else if (tickets != 0) {
        *amount = tickets;
        *type = 0;
    }
}

// Tickets take precedence here, the reverse of setPrices: bananas 5 and tickets 2 give amount 2,
// type 0.
void BaseEntity::setIncomes(int* amount, int* type, int bananas, int tickets) {
    if (tickets != 0) {
        *amount = tickets;
        *type = 0;
    } else if (bananas != 0) {
        *amount = bananas;
        *type = 1;
    }
}

// Only the counter moves; it is not compared with maxPlaceableObjectCount here.
void BaseEntity::updateNumberOfObjectsCount(bool placed) {
    numberOfObjectsInGrid += placed ? 1 : -1;
}
