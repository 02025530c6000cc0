/*
 * Copies a pack's entry into plain fields once; the class does not derive from BaseEntity, so it
 * has no cost or level tables to recompute from.
 */
#include "catalogue/BananasEntity.h"

#include "catalogue/CatalogueValues.h"

using V = CatalogueValues;

BananasEntity::BananasEntity(engine::Dictionary* entry) {
    code = V::text(entry, "code");
    label = V::text(entry, "label");
    text = V::text(entry, "text");
    requiredLevel = V::integer(entry, "level_id");
    status = V::boolean(entry, "status");
    quantity = V::integer(entry, "quantity");
    price = V::real(entry, "price");
    order = V::integer(entry, "order");
    inAppIdentifier = V::text(entry, "inAppIdentifier");
}

// The list matches the keys the constructor reads, so a key added there belongs here too.
bool BananasEntity::isValidEntry(const engine::Dictionary* entry) {
    return V::hasKeys(entry,
                      {"code", "label", "text", "level_id", "status", "quantity", "price", "order",
                       "inAppIdentifier"},
                      "BananasEntity");
}
