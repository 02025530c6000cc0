/*
 * Checks how placeable objects get their prices, incomes, limits and unlock levels from the cost
 * and levels tables of a catalogue entry. The text builders nest: amounts go into a cost entry,
 * cost entries into an entity, and the fixture parses the result into a record. Construction
 * already evaluates the tables for the level held by the GameScoreDetails singleton, so a test
 * that depends on that level sets it before building. Later updates work on top of what the record
 * already holds, which is why cases use fresh records. The remaining tests cover the subclasses'
 * own keys and the entries that validation must refuse.
 */
#include <gtest/gtest.h>

#include <string>

#include "CatalogueJson.h"
#include "catalogue/ActsEntity.h"
#include "catalogue/BaseEntity.h"
#include "catalogue/DecorEntity.h"
#include "catalogue/FoodEntity.h"
#include "catalogue/FunEntity.h"
#include "shell/GameScoreDetails.h"
#include "catalogue/PathEntity.h"
#include "catalogue/StoresEntity.h"

namespace {

// The "gems" key carries the amount that the getters call bananas. Numbers are written as quoted
// text, as in the rest of the entry.
std::string amounts(int points, int gems, int tickets) {
    return "{\"points\": \"" + std::to_string(points) + "\", \"gems\": \"" + std::to_string(gems) +
           "\", \"ticketStubs\": \"" + std::to_string(tickets) + "\"}";
}

// A cost entry; every triple is (points, bananas, tickets).
struct Step {
    // The player level from which this entry applies.
    int level;
    // An initializer of {} leaves all three amounts zero, which still writes a dictionary with
    // zeros and not an entry without one.
    int cost[3];
    int cheat[3];
    int income[3];
    int resale[3];
    int recurring[3];
    int recurringIncome[3];
};

// Writes all six dictionaries every time, so a test about missing ones has to spell its JSON by
// hand.
std::string costEntry(const Step& s) {
    auto a = [](const int* v) { return amounts(v[0], v[1], v[2]); };
    return "{\"level_id\": \"" + std::to_string(s.level) + "\", \"cost\": " + a(s.cost) + ", \"cheat\": " +
           a(s.cheat) + ", \"income\": " + a(s.income) + ", \"resale\": " + a(s.resale) +
           ", \"recurring\": " + a(s.recurring) + ", \"recurringIncome\": " + a(s.recurringIncome) + "}";
}

// Costs and levels are the insides of their arrays, without brackets. Extra is appended straight
// after the levels array, so a non-empty one must begin with a comma.
std::string entity(const std::string& costs, const std::string& levels, const std::string& extra = "",
                   const std::string& city = "Rome") {
    return "{\"label\": \"Popcorn Cart\", \"code\": \"o9\", \"cityName\": \"" + city +
           "\", \"cityId\": \"oc27-o85\", \"width\": \"2.5\", \"height\": \"3\", \"description\": \"d\", "
           "\"linkid\": \"pop\", \"status\": \"1\", \"cost\": [" +
           costs + "], \"levels\": [" + levels + "]" + extra + "}";
}

class PlaceableRecords : public ::testing::Test {
protected:
    // Returns a record whose single reference belongs to the caller. A failed check is reported
    // but does not stop the construction, because ASSERT cannot be used in a function that returns
    // a value.
    BaseEntity* make(const std::string& json) {
        engine::Dictionary* entry = json_.tree(json);
        EXPECT_NE(entry, nullptr) << json;
        EXPECT_TRUE(BaseEntity::isValidEntry(entry));
        // The record is priced here for the current level in GameScoreDetails, so its getters
        // already hold results before any update call.
        BaseEntity* record = new BaseEntity(entry);
        entry->release();
        return record;
    }
    CatalogueJson json_;
};

// Both rules are static functions and need no record, hence no fixture. The types are 0 for
// tickets, 1 for bananas and 2 for points. A price looks at points, then bananas, then tickets; an
// income looks at tickets, then bananas. The first amount that is not zero wins and writes both
// outputs.
TEST(PriceAndIncomeRules, PickTheCurrencyByRank) {
    struct Case {
        int points, bananas, tickets;
        int priceAmount, priceType;
        int incomeAmount, incomeType;
    } cases[] = {
        {0, 5, 100, 5, 1, 100, 0},   // bananas outrank tickets in a price, not in an income
        {7, 2, 50, 7, 2, 50, 0},     // points outrank both in a price and never enter an income
        {0, 0, 30, 30, 0, 30, 0},
        {0, 4, 0, 4, 1, 4, 1},
        {3, 0, 0, 3, 2, -9, -9},     // points alone leave the income as it was
        {0, 0, 0, -9, -9, -9, -9},   // nothing given leaves both as they were
        {0, -5, 0, -5, 1, -5, 1},    // negative amounts count as given
    };
    for (const Case& c : cases) {
        // None of the expected results is -9 unless the rule wrote nothing, so an untouched output
        // can be told from one set to zero.
        int amount = -9, type = -9;
        BaseEntity::setPrices(&amount, &type, c.points, c.bananas, c.tickets);
        EXPECT_EQ(amount, c.priceAmount) << c.points << "/" << c.bananas << "/" << c.tickets;
        EXPECT_EQ(type, c.priceType);
        // Reset, so that the price just computed cannot pass for an income that was left alone.
        amount = -9, type = -9;
        BaseEntity::setIncomes(&amount, &type, c.bananas, c.tickets);
        EXPECT_EQ(amount, c.incomeAmount);
        EXPECT_EQ(type, c.incomeType);
    }
}

TEST_F(PlaceableRecords, FixedFieldsAndDefaults) {
    BaseEntity* record = make(entity(costEntry({1, {0, 0, 100}, {}, {}, {}, {}, {}}), "{\"level_id\": \"1\", \"count\": \"2\"}"));
    EXPECT_EQ(record->getLabel(), "Popcorn Cart");
    EXPECT_EQ(record->getCode(), "o9");
    EXPECT_EQ(record->getCityName(), "Rome");
    // The number comes from the name "Rome"; the "cityId" text is kept separately and unchanged.
    EXPECT_EQ(record->getCityCode(), 1);
    EXPECT_EQ(record->getCityID(), "oc27-o85");
    EXPECT_FLOAT_EQ(record->getWidth(), 2.5f);
    EXPECT_FLOAT_EQ(record->getHeight(), 3.0f);
    EXPECT_FLOAT_EQ(record->getUnlockCost(), 0.0f);
    EXPECT_EQ(record->getLinkId(), "pop");
    EXPECT_TRUE(record->getIsActive());
    // The entry has no keys for these flags, so they show the defaults.
    EXPECT_FALSE(record->getIsNewObject());
    EXPECT_FALSE(record->getIsFeaturedObject());
    EXPECT_FALSE(record->getIsVisibleInOtherCities());
    EXPECT_FALSE(record->getIsIntialObject());
    EXPECT_FALSE(record->getIsPathObject());
    // A plain BaseEntity belongs to no category; the subclasses fill in the type and code.
    EXPECT_EQ(record->getCategoryType(), -1);
    EXPECT_EQ(record->getCategoryCode(), "");
    EXPECT_EQ(record->getCollectionTime(), 0);
    record->release();
}

TEST_F(PlaceableRecords, CityCodeIsAnExactMatchOfTheName) {
    const struct {
        // Letter case matters, and New York is known only as "NYC". Anything else gives -1.
        const char* name;
        int code;
    } cases[] = {{"Rome", 1}, {"Paris", 2}, {"Moscow", 3}, {"London", 4}, {"NYC", 5}, {"All", 6},
                 {"rome", -1}, {"", -1}, {"New York", -1}};
    for (const auto& c : cases) EXPECT_EQ(BaseEntity::cityCodeForName(c.name), c.code) << c.name;
}

// Cost tables evaluated at several levels: which entry decides each field.
TEST_F(PlaceableRecords, UpdateCostsTakesTheLastEntryAtOrBelowTheLevel) {
    // Entries at levels 1, 4 and 8, so that level 5 ends at the second entry, level 1 at the first
    // and level 9 at the third. Some dictionaries are all zero on purpose: such a dictionary does
    // not erase the price an earlier entry gave.
    const std::string costs = costEntry({1, {0, 0, 100}, {0, 2, 0}, {7, 2, 50}, {0, 0, 25}, {0, 0, 0}, {1, 0, 10}}) +
                              "," + costEntry({4, {0, 0, 0}, {0, 3, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}}) +
                              "," + costEntry({8, {0, 5, 900}, {0, 0, 0}, {2, 0, 80}, {0, 0, 0}, {4, 0, 0}, {3, 0, 20}});
    struct Expect {
        // Amounts are paired with their currency type; -1 means that no entry up to this level
        // gave one, as with the recurring cost before level 8. At level 9 the cost (0, 5, 900)
        // gives 5 bananas and the income (2, 0, 80) gives 80 tickets plus 2 points. The cheat cost
        // is still 3 from level 4, and the resale 25 from level 1.
        int level;
        int cost, costType, cheat, cheatType, income, incomeType, incomePoints;
        int resale, resaleType, recurring, recurringType, recurringIncome, recurringIncomeType, recurringPoints;
    } cases[] = {
        // Level 5: the level-4 entry's zero dictionaries keep the level-1 prices; points fields follow it.
        {5, 100, 0, 3, 1, 50, 0, 0, 25, 0, 0, -1, 1, 1, 0},
        {1, 100, 0, 2, 1, 50, 0, 7, 25, 0, 0, -1, 10, 0, 1},
        {9, 5, 1, 3, 1, 80, 0, 2, 25, 0, 4, 2, 20, 0, 3},
    };
    for (const Expect& e : cases) {
        // A new record for each level, because amounts carried over from another level would
        // survive wherever the applicable dictionaries are zero.
        BaseEntity* record = make(entity(costs, "{\"level_id\": \"1\", \"count\": \"2\"}"));
        record->updateCostsForLevel(e.level);
        SCOPED_TRACE("level " + std::to_string(e.level));
        EXPECT_EQ(record->getCost(), e.cost);
        EXPECT_EQ(record->getCostType(), e.costType);
        EXPECT_EQ(record->getCheatCost(), e.cheat);
        EXPECT_EQ(record->getCheatCostType(), e.cheatType);
        EXPECT_EQ(record->getIncome(), e.income);
        EXPECT_EQ(record->getIncomeCostType(), e.incomeType);
        EXPECT_EQ(record->getIncomePoints(), e.incomePoints);
        EXPECT_EQ(record->getResale(), e.resale);
        EXPECT_EQ(record->getResaleCostType(), e.resaleType);
        EXPECT_EQ(record->getRecurringCost(), e.recurring);
        EXPECT_EQ(record->getRecurringCostType(), e.recurringType);
        EXPECT_EQ(record->getRecurringIncome(), e.recurringIncome);
        EXPECT_EQ(record->getRecurringIncomeType(), e.recurringIncomeType);
        EXPECT_EQ(record->getRecurringIncomePoints(), e.recurringPoints);
        record->release();
    }
}

TEST_F(PlaceableRecords, BelowTheFirstCostEntryNothingIsPriced) {
    // Has to come before make, since the constructor reads this level. The only cost entry starts
    // at level 3, so at level 1 nothing applies: amounts stay 0 and types -1.
    GameScoreDetails::getInstance()->setCurrentLevel(1);
    BaseEntity* record = make(entity(costEntry({3, {0, 0, 100}, {0, 2, 0}, {7, 2, 50}, {0, 0, 25}, {1, 1, 1}, {1, 0, 10}}),
                                     "{\"level_id\": \"1\", \"count\": \"2\"}"));
    EXPECT_EQ(record->getCost(), 0);
    EXPECT_EQ(record->getCostType(), -1);
    EXPECT_EQ(record->getCheatCostType(), -1);
    EXPECT_EQ(record->getIncome(), 0);
    EXPECT_EQ(record->getIncomeCostType(), -1);
    EXPECT_EQ(record->getResaleCostType(), -1);
    EXPECT_EQ(record->getRecurringCostType(), -1);
    EXPECT_EQ(record->getRecurringIncomeType(), -1);
    EXPECT_EQ(record->getIncomePoints(), 0);
    EXPECT_EQ(record->getRecurringIncomePoints(), 0);
    // The constructor priced the record for the wallet's level; a later level-up reprices it.
    GameScoreDetails::getInstance()->setCurrentLevel(3);
    // Takes the level from GameScoreDetails, where updateCostsForLevel is told it. Level 3 now
    // reaches the entry, and its 100 tickets become the cost.
    record->updateCosts();
    EXPECT_EQ(record->getCost(), 100);
    record->release();
}

// The levels table: unlock level, next unlock level and how many may stand on the map, evaluated
// one level after the other as the game does (the unlock level, once set, stays).
TEST_F(PlaceableRecords, LevelsTableAcrossLevelUps) {
    // A "*" counts as zero: it neither unlocks the object nor allows any on the map. With "*" at 1
    // and 2 at 5, the object unlocks at 5 and the limit goes from 0 to 2. With 2 at 1 and "*" at
    // 5, it unlocks at 1 and the limit falls back to 0 at level 5, while the unlock level remains
    // 1. Past the last entry, the next unlock level stays at that entry's level, as level 6 shows
    // with 5.
    const struct {
        const char* levels;
        int level;
        int maxCount, unlock, nextUnlock;
    } cases[] = {
        {"{\"level_id\": \"1\", \"count\": \"*\"}, {\"level_id\": \"5\", \"count\": \"2\"}", 1, 0, 5, 5},
        {"{\"level_id\": \"1\", \"count\": \"*\"}, {\"level_id\": \"5\", \"count\": \"2\"}", 6, 2, 5, 5},
        {"{\"level_id\": \"1\", \"count\": \"2\"}, {\"level_id\": \"5\", \"count\": \"*\"}", 1, 2, 1, 5},
        {"{\"level_id\": \"1\", \"count\": \"2\"}, {\"level_id\": \"5\", \"count\": \"*\"}", 5, 0, 1, 5},
        {"{\"level_id\": \"1\", \"count\": \"0\"}, {\"level_id\": \"3\", \"count\": \"4\"}", 2, 0, 3, 3},
        {"{\"level_id\": \"1\", \"count\": \"0\"}, {\"level_id\": \"3\", \"count\": \"4\"}", 3, 4, 3, 3},
        {"{\"level_id\": \"2\", \"count\": \"1\"}", 1, 0, 2, 2},
    };
    for (const auto& c : cases) {
        // Put back for each case so that construction evaluates the table at level 1; a level left
        // higher would fix the starting state differently.
        GameScoreDetails::getInstance()->setCurrentLevel(1);
        BaseEntity* record = make(entity(costEntry({1, {0, 0, 10}, {}, {}, {}, {}, {}}), c.levels));
        // Starts at 2 because the constructor has done level 1. For cases at level 1 the loop does
        // not run and the constructor's own results are checked.
        for (int level = 2; level <= c.level; ++level) record->updateCostsForLevel(level);
        SCOPED_TRACE(std::string(c.levels) + " at " + std::to_string(c.level));
        EXPECT_EQ(record->getMaxPlaceableObjectCount(), c.maxCount);
        EXPECT_EQ(record->getUnlockedAtLevel(), c.unlock);
        EXPECT_EQ(record->getNextUnlockAtLevel(), c.nextUnlock);
        record->release();
    }
}

TEST_F(PlaceableRecords, MapCountIsNotClamped) {
    BaseEntity* record = make(entity(costEntry({1, {0, 0, 10}, {}, {}, {}, {}, {}}), "{\"level_id\": \"1\", \"count\": \"2\"}"));
    // A new record counts zero objects, so one removal gives -1 and the two additions after it
    // give 1. A floor at zero would have ended at 2.
    record->updateNumberOfObjectsCount(false);
    EXPECT_EQ(record->getNumberOfObjectsInGrid(), -1);
    record->updateNumberOfObjectsCount(true);
    record->updateNumberOfObjectsCount(true);
    EXPECT_EQ(record->getNumberOfObjectsInGrid(), 1);
    record->release();
}

TEST_F(PlaceableRecords, SubclassesSetTheirCategoryAndOwnKeys) {
    const std::string costs = costEntry({1, {0, 0, 10}, {}, {}, {}, {}, {}});
    const std::string levels = "{\"level_id\": \"1\", \"count\": \"1\"}";
    // Keys that stores and food read on top of the common ones.
    const std::string stall = ", \"doorPointX\": \"12.5\", \"doorPointY\": \"4\", \"constructionDuration\": \"3\"";
    const std::string fun = stall + ", \"collectionSpeedUpCost\": \"2.5\", \"collectionSpeedUpType\": \"1\", "
                                    "\"collectionTime\": \"7\"";
    // No constructionDuration here, and the entry still has to pass: an act does not require it.
    const std::string act = ", \"doorPointX\": \"1\", \"doorPointY\": \"2\", \"collectionSpeedUpCost\": \"3\", "
                            "\"collectionSpeedUpType\": \"1\", \"collectionTime\": \"9\", "
                            "\"specialcharacter\": \"oc36-x-o254\", \"revanim\": \"1\"";

    engine::Dictionary* entry = json_.tree(entity(costs, levels, stall));
    // ASSERT can be used in a test body, so an invalid entry ends the test before a record is
    // built from it.
    ASSERT_TRUE(StoresEntity::isValidEntry(entry));
    StoresEntity* store = new StoresEntity(entry);
    EXPECT_EQ(store->getCategoryType(), 5);
    EXPECT_EQ(store->getCategoryCode(), "oc2");
    EXPECT_FLOAT_EQ(store->getDoorPointX(), 12.5f);
    EXPECT_FLOAT_EQ(store->getDoorPointY(), 4.0f);
    EXPECT_EQ(store->getConstructionDuration(), 3);
    // A second record from the same tree: construction leaves the entry usable, and only the
    // test's release below gives it up.
    FoodEntity* food = new FoodEntity(entry);
    EXPECT_EQ(food->getCategoryType(), 6);
    EXPECT_EQ(food->getCategoryCode(), "oc3");
    EXPECT_FALSE(FunEntity::isValidEntry(entry));  // stall keys are not enough for an attraction
    entry->release();

    entry = json_.tree(entity(costs, levels, fun));
    ASSERT_TRUE(FunEntity::isValidEntry(entry));
    FunEntity* ride = new FunEntity(entry);
    EXPECT_EQ(ride->getCategoryType(), 3);
    EXPECT_EQ(ride->getCategoryCode(), "oc4");
    EXPECT_EQ(ride->getCollectionTime(), 7);
    EXPECT_FLOAT_EQ(ride->getCollectionSpeedUpCost(), 2.5f);
    EXPECT_EQ(ride->getCollectionSpeedUpType(), 1);
    DecorEntity* decor = new DecorEntity(entry);
    EXPECT_EQ(decor->getCategoryType(), 2);
    EXPECT_EQ(decor->getCategoryCode(), "oc5");
    // The entry does carry a collectionTime of 7, which the ride above reads, but decor ignores
    // it.
    EXPECT_EQ(decor->getCollectionTime(), 0);
    PathEntity* path = new PathEntity(entry);
    EXPECT_EQ(path->getCategoryType(), 14);
    EXPECT_EQ(path->getCategoryCode(), "oc41");
    EXPECT_TRUE(path->getIsPathObject());
    entry->release();

    entry = json_.tree(entity(costs, levels, act));
    ASSERT_TRUE(ActsEntity::isValidEntry(entry));
    ActsEntity* show = new ActsEntity(entry);
    EXPECT_EQ(show->getCategoryType(), 4);
    EXPECT_EQ(show->getCategoryCode(), "oc6");
    EXPECT_EQ(show->getCollectionTime(), 9);
    EXPECT_FLOAT_EQ(show->getDorePointY(), 2.0f);
    // The text "oc36-x-o254" has two dashes, so splitting at the first one would give "x-o254".
    EXPECT_EQ(show->getSpacialCharacterObjectCode(), "o254");  // after the last "-"
    EXPECT_TRUE(show->getIsHavingReverseAnimation());
    entry->release();

    // Each record came from its own new and holds one reference to drop. Their common base Ref is
    // enough for that, so one list can hold all the different types.
    for (engine::Ref* record : std::initializer_list<engine::Ref*>{store, food, ride, decor, path, show}) {
        record->release();
    }
}

// The counterpart of the code with two dashes: with nothing to split at, the text is the code.
TEST_F(PlaceableRecords, SpecialCharacterCodeWithoutDashStaysWhole) {
    const std::string act = ", \"doorPointX\": \"1\", \"doorPointY\": \"2\", \"collectionSpeedUpCost\": \"3\", "
                            "\"collectionSpeedUpType\": \"1\", \"collectionTime\": \"9\", "
                            "\"specialcharacter\": \"o254\", \"revanim\": \"0\"";
    engine::Dictionary* entry = json_.tree(entity(costEntry({1, {0, 0, 10}, {}, {}, {}, {}, {}}),
                                                  "{\"level_id\": \"1\", \"count\": \"1\"}", act));
    ActsEntity* show = new ActsEntity(entry);
    EXPECT_EQ(show->getSpacialCharacterObjectCode(), "o254");
    EXPECT_FALSE(show->getIsHavingReverseAnimation());
    show->release();
    entry->release();
}

TEST_F(PlaceableRecords, EntriesMissingRequiredKeysAreInvalid) {
    const char* required[] = {"label", "code", "cityName", "cityId", "width", "height",
                              "description", "linkid", "status", "cost", "levels"};
    for (const char* key : required) {
        engine::Dictionary* entry = json_.tree(entity(costEntry({1, {0, 0, 10}, {}, {}, {}, {}, {}}),
                                                      "{\"level_id\": \"1\", \"count\": \"1\"}"));
        // Each round starts from a fresh, complete entry and removes one key, so the refusal can
        // be put down to that key alone.
        entry->removeObjectForKey(key);
        EXPECT_FALSE(BaseEntity::isValidEntry(entry)) << key;
        entry->release();
    }
    engine::Dictionary* entry = json_.tree(entity("", ""));
    // The key is present, so looking for keys alone would accept this entry; validation also has
    // to check that the value is a table.
    entry->setString("12", "cost");  // a text where a table belongs
    EXPECT_FALSE(BaseEntity::isValidEntry(entry));
    entry->release();
    // A null tree is what a failed parse yields, so make can hand it to isValidEntry without a
    // check of its own.
    EXPECT_FALSE(BaseEntity::isValidEntry(nullptr));
}

TEST_F(PlaceableRecords, CostEntriesWithMissingDictionariesReadAsZero) {
    // A broken download: entries without their dictionaries, a text where an entry belongs.
    BaseEntity* record = make(entity("{\"level_id\": \"1\"}, \"junk\", {\"level_id\": \"2\", \"cost\": {\"gems\": \"4\"}}",
                                     "\"junk\", {\"count\": \"3\"}"));
    // Level 5 reaches both cost entries. The first has no dictionaries and gives nothing, the text
    // between them is skipped, and the second gives 4 gems, so the cost is 4 of type 1. No entry
    // has an income, so that type stays -1.
    record->updateCostsForLevel(5);
    EXPECT_EQ(record->getCost(), 4);
    EXPECT_EQ(record->getCostType(), 1);
    EXPECT_EQ(record->getIncomeCostType(), -1);
    // The levels entry has no level_id, which reads as level zero and so applies at once, with its
    // count of 3.
    EXPECT_EQ(record->getMaxPlaceableObjectCount(), 3);
    record->release();
}

}  // namespace
