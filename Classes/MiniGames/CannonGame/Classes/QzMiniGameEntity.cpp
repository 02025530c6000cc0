/*
 * Turns one catalogue entry into the mini-game's settings: plain numbers, two lists of level
 * numbers and the score-to-ticket tables. setTheEntityValues does the filling and may run again on
 * the same object, since it replaces the lists and empties the tables first. The arrays belong to
 * the entity, and the getters lend them out without an extra reference.
 */
#include "MiniGames/CannonGame/Classes/QzMiniGameEntity.h"

#include "MiniGames/CannonGame/Classes/QzLevelThreshold.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "catalogue/CatalogueValues.h"

using engine::Array;
using engine::Dictionary;
using V = CatalogueValues;

QzMiniGameEntity::QzMiniGameEntity()
    : performanceLevels(Array::createRetained()),
      practiseLevels(Array::createRetained()),
      costTables(Array::createRetained()) {}

QzMiniGameEntity::~QzMiniGameEntity() {
    engine::safeRelease(performanceLevels);
    engine::safeRelease(practiseLevels);
    engine::safeRelease(costTables);
}

void QzMiniGameEntity::setTheEntityValues(Dictionary* entry) {
    (void)V::integer(entry, "performanceTurns");  // carried by the catalogue, not used
    practiseRewards = V::integer(entry, "practiseRewards");
    performanceCost = V::integer(entry, "performanceCost");
    levelsCount = V::integer(entry, "levelsCount");
    spareCounters[1] = 0;
    spareCounters[2] = 1;
    practiseTimer = V::integer(entry, "practiseTimer");
    performanceTimer = V::integer(entry, "performanceTimer");
    Array* list = csvStringToArrayThreadSafe(V::text(entry, "practiseLevels"));
    // The new list arrives with one reference owned here. The field takes its own, so the local
    // one must be released afterwards or the list would leak.
    engine::assignRetained(practiseLevels, list);
    list->release();
    list = csvStringToArrayThreadSafe(V::text(entry, "performanceLevels"));
    engine::assignRetained(performanceLevels, list);
    list->release();
    costTables->removeAllObjects();
    // This order fixes the positions inside a table: cost is at index 0, cheat at 1 and unlock at
    // 6.
    static const char* const kSteps[] = {"cost", "cheat", "resale", "income", "recurring", "recurringIncome",
                                         "unlock"};
    const Array* cost = V::array(entry, "cost");
    for (std::size_t i = 0; cost && i < cost->count(); ++i) {
        const Dictionary* element = V::dictionaryAt(cost, i);
        // A skipped element adds no table, so the tables after it move down by one index.
        if (!element) continue;
        Array* table = Array::createRetained();
        // A threshold is appended for a missing step too, which keeps the seven positions fixed.
        for (const char* step : kSteps) addDictToArray(V::dictionary(element, step), table);
        costTables->addObject(table);
        table->release();
    }
}

Array* QzMiniGameEntity::csvStringToArrayThreadSafe(const std::string& text) {
    Array* pieces = Array::createRetained();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t comma = text.find(',', start);
        // The last piece runs to the end of the text; start then becomes size + 1 and the loop
        // ends.
        if (comma == std::string::npos) comma = text.size();
        engine::String* piece = engine::String::createRetained(text.substr(start, comma - start));
        pieces->addObject(piece);
        piece->release();
        start = comma + 1;
    }
    return pieces;
}

void QzMiniGameEntity::addDictToArray(Dictionary* step, Array* table) {
    QzLevelThreshold* threshold = new QzLevelThreshold(V::integer(step, "points"), V::integer(step, "ticketStubs"));
    table->addObject(threshold);
    threshold->release();
}
