/*
 * Fills a character from its code and status; the unlock level keeps its default here, and
 * SpecialCharactersEntity replaces it.
 */
#include "catalogue/CharactersEntity.h"

#include "catalogue/CatalogueValues.h"

using V = CatalogueValues;

CharactersEntity::CharactersEntity(engine::Dictionary* entry) {
    code = V::text(entry, "code");
    isActive = V::boolean(entry, "status");
}

bool CharactersEntity::isValidEntry(const engine::Dictionary* entry) {
    return V::hasKeys(entry, {"code", "status"}, "CharactersEntity");
}
