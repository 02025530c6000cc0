/*
 * Fills a stall record from its catalogue entry on top of what BaseEntity takes from it.
 * isValidEntry asks for the same three keys the constructor reads, after the base check has
 * passed.
 */
#include "shell/StoresEntity.h"

#include "shell/CatalogueValues.h"

using V = CatalogueValues;

StoresEntity::StoresEntity(engine::Dictionary* entry) : BaseEntity(entry) {
    categoryCode = "oc2";
    categoryType = 5;
    doorPointX = static_cast<float>(V::real(entry, "doorPointX"));
    doorPointY = static_cast<float>(V::real(entry, "doorPointY"));
    constructionDuration = V::integer(entry, "constructionDuration");
}

bool StoresEntity::isValidEntry(const engine::Dictionary* entry) {
    return BaseEntity::isValidEntry(entry) &&
           V::hasKeys(entry, {"doorPointX", "doorPointY", "constructionDuration"}, "StoresEntity");
}
