/*
 * Hands category "oc3" and type 6 to StallEntity, which validates too.
 */
#include "catalogue/FoodEntity.h"

FoodEntity::FoodEntity(engine::Dictionary* entry) : StallEntity(entry, "oc3", 6) {}

bool FoodEntity::isValidEntry(const engine::Dictionary* entry) { return isValidStallEntry(entry, "FoodEntity"); }
