/*
 * Fills the fields that stall records share: a subclass passes its category code and type, and its
 * own check goes through isValidStallEntry, which adds the door and construction keys to the
 * base's demands.
 */
#include "catalogue/StallEntity.h"

#include "catalogue/CatalogueValues.h"

using V = CatalogueValues;

StallEntity::StallEntity(engine::Dictionary* entry, const char* code, int type) : BaseEntity(entry) {
    categoryCode = code;
    categoryType = type;
    doorPointX = static_cast<float>(V::real(entry, "doorPointX"));
    doorPointY = static_cast<float>(V::real(entry, "doorPointY"));
    constructionDuration = V::integer(entry, "constructionDuration");
}

bool StallEntity::isValidStallEntry(const engine::Dictionary* entry, const char* what) {
    return BaseEntity::isValidEntry(entry) &&
           V::hasKeys(entry, {"doorPointX", "doorPointY", "constructionDuration"}, what);
}
