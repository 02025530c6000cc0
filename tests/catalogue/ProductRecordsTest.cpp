/*
 * Checks how product records are read from JSON entries and priced by level, and how
 * ProductsController picks a stall's products and finds one by code. Text helpers build an entry,
 * and the fixture parses and validates it and constructs the record. A test then either owns that
 * record and releases it, or leaves it to the controller's array. The controller and
 * GameScoreDetails are singletons, so tests that depend on the current level set it themselves
 * before building or repricing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogueJson.h"
#include "engine/base/Array.h"
#include "shell/GameScoreDetails.h"
#include "catalogue/ProductsController.h"
#include "catalogue/ProductsEntity.h"

namespace {

// Every scalar is written as a quoted string, numbers included. The levels and costs arguments are
// the insides of JSON arrays, joined with commas by the caller; an empty string gives an empty
// array. Nothing is escaped, so a code must not hold quotes.
std::string product(const std::string& code, const std::string& parent, int order, const std::string& levels,
                    const std::string& costs) {
    return "{\"code\": \"" + code + "\", \"label\": \"L" + code + "\", \"status\": \"1\", \"order\": \"" +
           std::to_string(order) + "\", \"productParentId\": \"" + parent + "\", \"levels\": [" + levels +
           "], \"cost\": [" + costs + "]}";
}

// The JSON keys do not say what a product uses them for: the batch size goes into "income", the
// minutes into "resale", the quick-sell price into "recurring", and the unit income with its XP
// into "recurringIncome". For example makes = 12 becomes income.ticketStubs "12" and is read back
// through getMakes().
std::string step(int level, int costGems, int costTickets, int makes, int minutes, int perUnitGems,
                 int perUnitTickets, int xp, int hurryGems, int quickGems) {
    auto a = [](int points, int gems, int tickets) {
        return "{\"points\": \"" + std::to_string(points) + "\", \"gems\": \"" + std::to_string(gems) +
               "\", \"ticketStubs\": \"" + std::to_string(tickets) + "\"}";
    };
    return "{\"level_id\": \"" + std::to_string(level) + "\", \"cost\": " + a(0, costGems, costTickets) +
           ", \"cheat\": " + a(0, hurryGems, 0) + ", \"income\": " + a(0, 0, makes) + ", \"resale\": " +
           a(0, 0, minutes) + ", \"recurring\": " + a(0, quickGems, 0) + ", \"recurringIncome\": " +
           a(xp, perUnitGems, perUnitTickets) + "}";
}

const std::string kLevelOne = "{\"level_id\": \"1\", \"count\": \"-1\"}";

class ProductRecords : public ::testing::Test {
protected:
    // The caller owns the returned record and must release it. The entry's reference is dropped as
    // soon as the record is built.
    ProductsEntity* make(const std::string& json) {
        engine::Dictionary* entry = json_.tree(json);
        // Only an EXPECT is possible here, as a fatal assertion needs a function returning void;
        // after a failure the record is still built.
        EXPECT_TRUE(ProductsEntity::isValidEntry(entry)) << json;
        ProductsEntity* record = new ProductsEntity(entry);
        entry->release();
        return record;
    }
    // Once the creating reference is released, the record lives by the array's reference alone.
    void addToCatalogue(const std::string& json) {
        ProductsEntity* record = make(json);
        ProductsController::getInstance()->getProductsArray()->addObject(record);
        record->release();
    }
    // Keeps the controller's order, so the tests can compare sequences. The result is dereferenced
    // directly: a stall without products must give an empty array, not null.
    std::vector<std::string> codesFor(const std::string& stall) {
        std::vector<std::string> codes;
        for (engine::Ref* object : *ProductsController::getInstance()->productsForGameEntity(stall)) {
            codes.push_back(static_cast<ProductsEntity*>(object)->getCode());
        }
        return codes;
    }
    CatalogueJson json_;
};

TEST_F(ProductRecords, FieldsFromTheAppliedCostEntries) {
    // Entries start at levels 1, 3 and 9. The last one holds conspicuous 99s and 999s, so that any
    // value leaking from it at level 4 shows at once.
    const std::string costs = step(1, 10, 200, 12, 5, 0, 4, 2, 1, 3) + "," + step(3, 0, 0, 15, 30, 2, 0, 6, 0, 0) +
                              "," + step(9, 0, 999, 99, 99, 0, 99, 99, 9, 9);
    ProductsEntity* popcorn = make(product("o100", "oc3-o9", 1, kLevelOne, costs));
    // Type 0 is tickets and 1 is gems. At level 4 the unit income turns from 4 tickets into 2
    // gems, because the level-3 entry gives gems only, while its zero hurry and quick-sell prices
    // leave 1 and 3 in place.
    struct Expect {
        int level, cost, costType, hurry, hurryType, makes, duration, income, incomeType, xp, quick, quickType;
    } cases[] = {
        // 10 bananas and 200 tickets price the batch in tickets: products rank tickets first.
        {1, 200, 0, 1, 1, 12, 5, 4, 0, 2, 3, 1},
        // The level-3 entry: zero prices keep the level-1 ones, the plain numbers follow it.
        {4, 200, 0, 1, 1, 15, 30, 2, 1, 6, 3, 1},
    };
    for (const Expect& e : cases) {
        popcorn->updateCostsForLevel(e.level);
        SCOPED_TRACE("level " + std::to_string(e.level));
        EXPECT_EQ(popcorn->getCost(), e.cost);
        EXPECT_EQ(popcorn->getCostType(), e.costType);
        EXPECT_EQ(popcorn->getHurryUpCost(), e.hurry);
        EXPECT_EQ(popcorn->getHurryUpCostType(), e.hurryType);
        EXPECT_EQ(popcorn->getMakes(), e.makes);
        EXPECT_EQ(popcorn->getDuration(), e.duration);
        EXPECT_EQ(popcorn->getIncome(), e.income);
        EXPECT_EQ(popcorn->getIncomeType(), e.incomeType);
        EXPECT_EQ(popcorn->getXP(), e.xp);
        EXPECT_EQ(popcorn->getQuickSell(), e.quick);
        EXPECT_EQ(popcorn->getQuickSellType(), e.quickType);
    }
    EXPECT_EQ(popcorn->getCode(), "o100");
    EXPECT_EQ(popcorn->getLabel(), "Lo100");
    EXPECT_TRUE(popcorn->getStatus());
    // The parent was given as "oc3-o9"; the part up to the dash is dropped.
    EXPECT_EQ(popcorn->getParentID(), "o9");
    EXPECT_EQ(popcorn->getRenderingOrder(), 1);
    // The entry has no key for this code, so the record supplies it itself.
    EXPECT_EQ(popcorn->getCatCode(), "oc28");
    popcorn->release();
}

TEST_F(ProductRecords, BelowTheFirstEntryEverythingIsZeroAndTickets) {
    // Set before the record is built, because no updateCostsForLevel() follows: the getters show
    // what construction left for level 1.
    GameScoreDetails::getInstance()->setCurrentLevel(1);
    ProductsEntity* late = make(product("o101", "o9", 1, kLevelOne, step(2, 0, 50, 10, 5, 0, 4, 2, 1, 1)));
    EXPECT_EQ(late->getCost(), 0);
    EXPECT_EQ(late->getCostType(), 0);
    EXPECT_EQ(late->getHurryUpCostType(), 0);
    EXPECT_EQ(late->getIncomeType(), 0);
    EXPECT_EQ(late->getQuickSellType(), 0);
    EXPECT_EQ(late->getMakes(), 0);
    EXPECT_EQ(late->getDuration(), 0);
    EXPECT_EQ(late->getXP(), 0);
    late->release();
}

TEST_F(ProductRecords, RequiredLevelIsTheLastEntryCountingMinusOne) {
    // Only a count of -1 marks a required level. With levels 3 and 6 marked and 8 counting 0, the
    // answer is 6; without a marked entry it stays 1.
    const struct {
        const char* levels;
        int required;
    } cases[] = {
        {"", 1},
        {"{\"level_id\": \"3\", \"count\": \"2\"}", 1},
        {"{\"level_id\": \"3\", \"count\": \"-1\"}, {\"level_id\": \"6\", \"count\": \"-1\"}, "
         "{\"level_id\": \"8\", \"count\": \"0\"}",
         6},
        {"{\"level_id\": \"4\", \"count\": \"*\"}", 1},
    };
    for (const auto& c : cases) {
        ProductsEntity* record = make(product("o1", "o9", 1, c.levels, step(1, 0, 5, 1, 1, 0, 1, 1, 1, 1)));
        EXPECT_EQ(record->getRequiredLevel(), c.required) << c.levels;
        record->release();
    }
}

TEST_F(ProductRecords, MissingFixedKeysAreInvalid) {
    for (const char* key : {"code", "label", "status", "order", "productParentId", "levels", "cost"}) {
        // A fresh entry for each key, so that exactly one key is missing at a time.
        engine::Dictionary* entry = json_.tree(product("o1", "o9", 1, kLevelOne, step(1, 0, 5, 1, 1, 0, 1, 1, 1, 1)));
        entry->removeObjectForKey(key);
        EXPECT_FALSE(ProductsEntity::isValidEntry(entry)) << key;
        entry->release();
    }
}

TEST_F(ProductRecords, StallProductsInDisplayOrder) {
    const std::string costs = step(1, 0, 5, 1, 1, 0, 1, 1, 1, 1);
    // Stall A: orders 3, 1, 2 in list order. Stall B: 1, 2, 4 (a gap). Stall C: 0, 1, 1 (a duplicate).
    addToCatalogue(product("a3", "oc2-A", 3, kLevelOne, costs));
    addToCatalogue(product("b1", "B", 1, kLevelOne, costs));
    addToCatalogue(product("a1", "oc3-A", 1, kLevelOne, costs));
    addToCatalogue(product("b4", "B", 4, kLevelOne, costs));
    addToCatalogue(product("a2", "A", 2, kLevelOne, costs));
    addToCatalogue(product("b2", "B", 2, kLevelOne, costs));
    addToCatalogue(product("c0", "C", 0, kLevelOne, costs));
    addToCatalogue(product("c1", "C", 1, kLevelOne, costs));
    addToCatalogue(product("c1bis", "C", 1, kLevelOne, costs));
    addToCatalogue(product("x1", "oc3-AB", 1, kLevelOne, costs));  // names stall "AB", not "A"

    EXPECT_EQ(codesFor("A"), (std::vector<std::string>{"a1", "a2", "a3"}));
    // Order 3 is missing, so the list ends after b2 and b4 is left out.
    EXPECT_EQ(codesFor("B"), (std::vector<std::string>{"b1", "b2"}));
    // Order 0 lies before the first row, and of the two products with order 1 the earlier in the
    // catalogue wins.
    EXPECT_EQ(codesFor("C"), (std::vector<std::string>{"c1"}));
    EXPECT_TRUE(codesFor("nobody").empty());
    // The prefix is dropped from a product's parent, not from the stall code asked for.
    EXPECT_TRUE(codesFor("oc3-A").empty());

    ProductsController* products = ProductsController::getInstance();
    // Looking up by code finds b4 although the gap keeps it out of its stall's list.
    EXPECT_EQ(products->getProduct("b4")->getRenderingOrder(), 4);
    EXPECT_EQ(products->getProduct("c1")->getCode(), "c1");
    EXPECT_EQ(products->getProduct("C1"), nullptr);
    EXPECT_EQ(products->getProduct(""), nullptr);
}

TEST_F(ProductRecords, UpdateProductsRepricesForTheWalletLevel) {
    addToCatalogue(product("p", "S", 1, kLevelOne, step(1, 0, 5, 1, 1, 0, 1, 1, 1, 1) + "," +
                                                         step(2, 0, 50, 1, 1, 0, 1, 1, 1, 1)));
    // Borrowed from the catalogue, so it is not released here.
    ProductsEntity* p = ProductsController::getInstance()->getProduct("p");
    GameScoreDetails::getInstance()->setCurrentLevel(1);
    ProductsController::getInstance()->updateProducts();
    EXPECT_EQ(p->getCost(), 5);
    GameScoreDetails::getInstance()->setCurrentLevel(2);
    // At level 2 both entries apply, and the later nonzero price replaces the earlier one: 5
    // becomes 50.
    ProductsController::getInstance()->updateProducts();
    EXPECT_EQ(p->getCost(), 50);
}

}  // namespace
