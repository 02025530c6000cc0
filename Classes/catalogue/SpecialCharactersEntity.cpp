/*
 * Adds to a character the sideshow it acts in and the level that unlocks it, both read after the
 * base constructor has set code and status.
 */
#include "catalogue/SpecialCharactersEntity.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "catalogue/CatalogueValues.h"

using V = CatalogueValues;

SpecialCharactersEntity::SpecialCharactersEntity(engine::Dictionary* entry) : CharactersEntity(entry) {
    const std::string sideshow = V::text(entry, "sideshow");
    actsObjectCode = V::afterLastDash(sideshow);
    const std::size_t dash = sideshow.rfind('-');
    // "oc4-o12" splits into category "oc4" and object "o12"; without a dash the whole text is the
    // object and the category stays empty.
    actsCategoryCode = dash == std::string::npos ? std::string() : sideshow.substr(0, dash);
    const engine::Array* levels = V::array(entry, "levels");
    for (std::size_t i = 0; levels && i < levels->count(); ++i) {
        const engine::Dictionary* step = V::dictionaryAt(levels, i);
        // Any nonzero count qualifies, -1 included, whereas CityEntity needs a positive one.
        if (V::integer(step, "count") != 0) {
            unlockedAtLevel = V::integer(step, "level_id");
            break;
        }
    }
}

bool SpecialCharactersEntity::isValidEntry(const engine::Dictionary* entry) {
    return CharactersEntity::isValidEntry(entry) &&
           V::hasKeys(entry, {"sideshow", "levels"}, "SpecialCharactersEntity");
}
