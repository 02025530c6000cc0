/*
 * Copies a conversion entry field by field; the price is one number at the top level, not a nested
 * cost table as in CityEntity. The order is not read from the entry and stays 0 until setOrder is
 * called.
 */
#include "catalogue/CurrencyConversionEntity.h"

#include "catalogue/CatalogueValues.h"

using V = CatalogueValues;

CurrencyConversionEntity::CurrencyConversionEntity(engine::Dictionary* entry) {
    code = V::text(entry, "code");
    label = V::text(entry, "label");
    status = V::boolean(entry, "status");
    name = V::text(entry, "name");
    text = V::text(entry, "text");
    unlockedAtLevel = V::integer(entry, "level_id");
    costValue = V::integer(entry, "costvalue");
    quantity = V::integer(entry, "quantity");
}

bool CurrencyConversionEntity::isValidEntry(const engine::Dictionary* entry) {
    return V::hasKeys(entry, {"code", "label", "status", "name", "text", "level_id", "costvalue", "quantity"},
                      "CurrencyConversionEntity");
}
