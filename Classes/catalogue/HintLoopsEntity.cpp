/*
 * Copies a hint's texts, status and level from its entry; a missing key would read as empty, false
 * or 0, so isValidEntry asks for all five.
 */
#include "catalogue/HintLoopsEntity.h"

#include "catalogue/CatalogueValues.h"

using V = CatalogueValues;

HintLoopsEntity::HintLoopsEntity(engine::Dictionary* entry) {
    status = V::boolean(entry, "status");
    label = V::text(entry, "label");
    code = V::text(entry, "code");
    description = V::text(entry, "description");
    levelId = V::integer(entry, "level_id");
}

bool HintLoopsEntity::isValidEntry(const engine::Dictionary* entry) {
    return V::hasKeys(entry, {"status", "label", "code", "description", "level_id"}, "HintLoopsEntity");
}
