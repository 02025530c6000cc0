/*
 * Builds a food stall record by handing the catalogue entry to BaseEntity and then reading the
 * door point and construction time from it. The validity check runs the base check first and then
 * requires those three keys.
 */
#include "shell/FoodEntity.h"

#include "shell/CatalogueValues.h"

using V = CatalogueValues;

FoodEntity::FoodEntity(engine::Dictionary* entry) : BaseEntity(entry) {
    categoryCode = "oc3";
    categoryType = 6;
    doorPointX = static_cast<float>(V::real(entry, "doorPointX"));
    doorPointY = static_cast<float>(V::real(entry, "doorPointY"));
    constructionDuration = V::integer(entry, "constructionDuration");
}

bool FoodEntity::isValidEntry(const engine::Dictionary* entry) {
    return BaseEntity::isValidEntry(entry) &&
           V::hasKeys(entry, {"doorPointX", "doorPointY", "constructionDuration"}, "FoodEntity");
}
