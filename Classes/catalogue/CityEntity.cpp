/*
 * Builds a city record: the code selects a numeric id and session file from a fixed table,
 * "levels" gives the unlock level and the first cost gives both prices. Validation tests keys, not
 * whether the code is known, so an unlisted city is still built, with id -1 and no session file.
 */
#include "catalogue/CityEntity.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "catalogue/CatalogueValues.h"
#include "shell/DeviceHandler.h"

using V = CatalogueValues;

namespace {
struct CityRow {
    const char* code;
    const char* sessionFile;
};
// Row order matters: the id is the index plus 1, so "o87" at index 2 gets 3. ShipItemEntity
// numbers its cities the same way.
const CityRow kCities[] = {{"o85", "/romeSession.json"},   {"o86", "/parisSession.json"},
                           {"o87", "/moscowSession.json"}, {"o88", "/londonSession.json"},
                           {"o89", "/nycSession.json"},    {"o526", "/allSession.json"}};
}  // namespace

CityEntity::CityEntity(engine::Dictionary* entry) {
    cityName = V::text(entry, "label");
    isActive = V::boolean(entry, "status");
    cityCode = V::text(entry, "code");
    for (int i = 0; i < 6; ++i) {
        if (cityCode == kCities[i].code) {
            cityId = i + 1;
            sessionFileName = kCities[i].sessionFile;
        }
    }
    const engine::Array* levels = V::array(entry, "levels");
    for (std::size_t i = 0; levels && i < levels->count(); ++i) {
        const engine::Dictionary* step = V::dictionaryAt(levels, i);
        // The first positive count wins: counts 0, 0, 1 at levels 1, 2, 3 unlock the city at 3.
        if (V::integer(step, "count") > 0) {
            unlockedAtLevel = V::integer(step, "level_id");
            break;
        }
    }
    // Rome is open from level 1, whatever its "levels" say.
    if (cityCode == "o85") unlockedAtLevel = 1;
    const engine::Dictionary* price = V::firstCost(entry);
    costInBananas = V::integer(price, "gems");
    costInTickets = V::integer(price, "ticketStubs");
}

bool CityEntity::isValidEntry(const engine::Dictionary* entry) {
    return V::hasKeys(entry, {"label", "status", "code", "levels", "cost"}, "CityEntity") &&
           V::hasKeys(V::firstCost(entry), {"gems", "ticketStubs"}, "CityEntity price");
}

std::string CityEntity::getSessionFilePath() const {
    if (sessionFileName.empty()) return std::string();
    return DeviceHandler::getInstance()->getCachePath() + "OwnerSession" + sessionFileName;
}
