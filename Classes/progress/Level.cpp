/*
 * Builds a level record from one catalogue entry: id and points come from the entry itself, the
 * payouts from its nested income dictionary.
 */
#include "progress/Level.h"

#include "engine/base/Dictionary.h"
#include "catalogue/CatalogueValues.h"

using V = CatalogueValues;

Level::Level(engine::Dictionary* entry) {
    levelId = V::integer(entry, "id");
    requiredPoints = V::integer(entry, "points");
    // An absent or malformed "income" pays nothing.
    const engine::Dictionary* income = V::dictionary(entry, "income");
    incomePoints = V::integer(income, "points");
    // The banana payout is stored under the key "gems".
    incomeBananas = V::integer(income, "gems");
    incomeTicketStubs = V::integer(income, "ticketStubs");
}
