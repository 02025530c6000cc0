/*
 * Extends the shared catalogue record with an act's door point, collection values and special
 * character; the base constructor has already read the common fields and computed the prices when
 * the assignments here run.
 */
#include "catalogue/ActsEntity.h"

#include "catalogue/CatalogueValues.h"

using V = CatalogueValues;

ActsEntity::ActsEntity(engine::Dictionary* entry) : BaseEntity(entry) {
    categoryCode = "oc6";
    categoryType = 4;
    doorPointX = static_cast<float>(V::real(entry, "doorPointX"));
    doorPointY = static_cast<float>(V::real(entry, "doorPointY"));
    collectionSpeedUpCost = static_cast<float>(V::real(entry, "collectionSpeedUpCost"));
    collectionSpeedUpType = V::integer(entry, "collectionSpeedUpType");
    collectionTime = V::integer(entry, "collectionTime");
    specialCharacterCode = V::afterLastDash(V::text(entry, "specialcharacter"));
    hasReverseAnimation = V::boolean(entry, "revanim");
}

// The base check comes first and short-circuits, so an entry that fails it is rejected without the
// act's own keys being checked.
bool ActsEntity::isValidEntry(const engine::Dictionary* entry) {
    return BaseEntity::isValidEntry(entry) &&
           V::hasKeys(entry,
                      {"doorPointX", "doorPointY", "collectionSpeedUpCost", "collectionSpeedUpType",
                       "collectionTime", "specialcharacter", "revanim"},
                      "ActsEntity");
}
