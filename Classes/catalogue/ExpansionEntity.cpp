/*
 * Reads one land purchase from its entry, taking the flat fields directly and both prices from the
 * first element of the cost table.
 */
#include "catalogue/ExpansionEntity.h"

#include "engine/base/Dictionary.h"
#include "catalogue/CatalogueValues.h"

using V = CatalogueValues;

ExpansionEntity::ExpansionEntity(engine::Dictionary* entry) {
    code = V::text(entry, "code");
    label = V::text(entry, "label");
    status = V::boolean(entry, "status");
    unlockedAtLevel = V::integer(entry, "level_id");
    expansionLevel = V::integer(entry, "expansionLevel");
    blockId = V::integer(entry, "blockId");
    const engine::Dictionary* price = V::firstCost(entry);
    costInBananas = V::integer(price, "gems");
    costInTickets = V::integer(price, "ticketStubs");
}

bool ExpansionEntity::isValidEntry(const engine::Dictionary* entry) {
    if (!V::hasKeys(entry, {"code", "label", "status", "level_id", "expansionLevel", "blockId", "cost"},
                    "ExpansionEntity")) {
        return false;
    }
    // A present "cost" does not prove that the nested price can be reached. If firstCost gives
    // null, hasKeys logs it and answers false.
    return V::hasKeys(V::firstCost(entry), {"gems", "ticketStubs"}, "ExpansionEntity price");
}
