/*
 * Adds the door point, construction time and collection values of an attraction to what BaseEntity
 * has already read.
 */
#include "catalogue/FunEntity.h"

#include "catalogue/CatalogueValues.h"

using V = CatalogueValues;

FunEntity::FunEntity(engine::Dictionary* entry) : BaseEntity(entry) {
    // Assigned in the body because these are inherited members, which an initializer list here
    // cannot name.
    categoryCode = "oc4";
    categoryType = 3;
    doorPointX = static_cast<float>(V::real(entry, "doorPointX"));
    doorPointY = static_cast<float>(V::real(entry, "doorPointY"));
    constructionDuration = V::integer(entry, "constructionDuration");
    collectionSpeedUpCost = static_cast<float>(V::real(entry, "collectionSpeedUpCost"));
    collectionSpeedUpType = V::integer(entry, "collectionSpeedUpType");
    collectionTime = V::integer(entry, "collectionTime");
}

bool FunEntity::isValidEntry(const engine::Dictionary* entry) {
    // The base check comes first, and a failure there ends validation before the attraction's own
    // keys are looked at.
    return BaseEntity::isValidEntry(entry) &&
           V::hasKeys(entry,
                      {"doorPointX", "doorPointY", "constructionDuration", "collectionSpeedUpCost",
                       "collectionSpeedUpType", "collectionTime"},
                      "FunEntity");
}
