/*
 * Reads a product's fixed fields once and derives its prices, incomes and times from the kept
 * entry for a given level. The constructor retains the entry before it calls updateCosts, which
 * passes the current level from GameScoreDetails to updateCostsForLevel. ProductsController
 * repeats that call for its products in updateProducts.
 */
#include "catalogue/ProductsEntity.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "catalogue/CatalogueValues.h"
#include "shell/GameScoreDetails.h"

using engine::Array;
using engine::Dictionary;
using V = CatalogueValues;

ProductsEntity::ProductsEntity(Dictionary* entry) {
    engine::assignRetained(entity, entry);
    code = V::text(entry, "code");
    label = V::text(entry, "label");
    status = V::boolean(entry, "status");
    renderingOrder = V::integer(entry, "order");
    parentId = V::afterLastDash(V::text(entry, "productParentId"));
    const Array* levels = V::array(entry, "levels");
    for (std::size_t i = 0; levels && i < levels->count(); ++i) {
        const Dictionary* step = V::dictionaryAt(levels, i);
        // A count of -1 marks the required level. The loop does not stop there, so the last such
        // step wins; without one the level stays 1.
        if (step && V::text(step, "count") != "" && V::integer(step, "count") == -1) {
            requiredLevel = V::integer(step, "level_id");
        }
    }
    updateCosts();
}

ProductsEntity::~ProductsEntity() { engine::safeRelease(entity); }

bool ProductsEntity::isValidEntry(const Dictionary* entry) {
    if (!V::hasKeys(entry, {"code", "label", "status", "order", "productParentId", "levels", "cost"},
                    "ProductsEntity")) {
        return false;
    }
    return V::array(entry, "levels") && V::array(entry, "cost");
}

void ProductsEntity::updateCosts() {
    updateCostsForLevel(GameScoreDetails::getInstance()->getCurrentLevel());
}

void ProductsEntity::updateCostsForLevel(int level) {
    const Array* table = V::array(entity, "cost");
    for (std::size_t i = 0; table && i < table->count(); ++i) {
        const Dictionary* step = V::dictionaryAt(table, i);
        // Rows are applied in turn, each over the one before, so the table must ascend by
        // level_id. With rows at 1, 5 and 10 and level 7, the values of row 5 remain and row 10
        // ends the loop.
        if (V::integer(step, "level_id") > level) break;
        const Dictionary* price = V::dictionary(step, "cost");
        setIncomes(&cost, &costType, V::integer(price, "gems"), V::integer(price, "ticketStubs"));
        const Dictionary* cheat = V::dictionary(step, "cheat");
        setIncomes(&hurryUpCost, &hurryUpCostType, V::integer(cheat, "gems"), V::integer(cheat, "ticketStubs"));
        makes = V::integer(V::dictionary(step, "income"), "ticketStubs");
        const Dictionary* perUnit = V::dictionary(step, "recurringIncome");
        setIncomes(&income, &incomeType, V::integer(perUnit, "gems"), V::integer(perUnit, "ticketStubs"));
        // The key does not tell the use: this number is the cooking time in minutes.
        duration = V::integer(V::dictionary(step, "resale"), "ticketStubs");
        xp = V::integer(perUnit, "points");
        const Dictionary* quick = V::dictionary(step, "recurring");
        setIncomes(&quickSell, &quickSellType, V::integer(quick, "gems"), V::integer(quick, "ticketStubs"));
    }
}

void ProductsEntity::setIncomes(int* amount, int* type, int bananas, int tickets) {
    // Tickets win when both are given: 3 bananas and 50 tickets store 50 with type 0, while 3 and
    // 0 store 3 with type 1. Two zeros let a row inherit the price of an earlier one.
    if (tickets != 0) {
        *amount = tickets;
        *type = 0;
    } else if (bananas != 0) {
        *amount = bananas;
        *type = 1;
    }
}
