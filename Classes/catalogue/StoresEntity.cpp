/*
 * Supplies the category code, type and log name of business stalls to StallEntity.
 */
#include "catalogue/StoresEntity.h"

StoresEntity::StoresEntity(engine::Dictionary* entry) : StallEntity(entry, "oc2", 5) {}

bool StoresEntity::isValidEntry(const engine::Dictionary* entry) { return isValidStallEntry(entry, "StoresEntity"); }
