/*
 * Turns a catalogue entry into a ship part, resolving its city through a fixed table and its
 * position from bracketed text. The city code is cut from "cityId" first, since both the name and
 * the id are looked up by it. An unknown city does not fail validation; it gives id -1 and an
 * empty name.
 */
#include "catalogue/ShipItemEntity.h"

#include <cstdlib>

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "catalogue/CatalogueValues.h"

using V = CatalogueValues;

namespace {
struct CityRow {
    const char* code;
    const char* name;
};
// The index plus 1 is the city id, so the order of rows must stay as it is.
const CityRow kCities[] = {{"o85", "Rome"}, {"o86", "Paris"}, {"o87", "Moscow"},
                           {"o88", "London"}, {"o89", "NYC"}, {"o526", "All"}};
}  // namespace

ShipItemEntity::ShipItemEntity(engine::Dictionary* entry) {
    code = V::text(entry, "code");
    label = V::text(entry, "label");
    description = V::text(entry, "description");
    isActive = V::boolean(entry, "status");
    objectOrder = V::integer(entry, "level_id");
    cityCode = V::afterLastDash(V::text(entry, "cityId"));
    cityName = cityNameForCode(cityCode);
    cityId = cityIdForCode(cityCode);
    position = pointFromText(V::text(entry, "position"));
    cost = V::integer(V::firstCost(entry), "ticketStubs");
    itemZOrder = V::integer(entry, "layerIndex");
}

bool ShipItemEntity::isValidEntry(const engine::Dictionary* entry) {
    if (!V::hasKeys(entry,
                    {"code", "label", "description", "status", "level_id", "cityId", "position", "cost",
                     "layerIndex"},
                    "ShipItemEntity")) {
        return false;
    }
    // hasKeys accepts an empty value, and pointFromText would turn it into a default point without
    // a word.
    if (V::text(entry, "position").empty()) {
        engine::log("ShipItemEntity %s: empty \"position\", skipped", V::text(entry, "code").c_str());
        return false;
    }
    return V::hasKeys(V::firstCost(entry), {"ticketStubs"}, "ShipItemEntity price");
}

engine::Point ShipItemEntity::pointFromText(const std::string& text) {
    if (text.size() < 2) return engine::Point();
    const std::size_t comma = text.find(',');
    // In "{120,340}" the comma is at 4, so three characters from index 1 give "120". Without a
    // comma, x takes everything after the bracket.
    const std::string x = text.substr(1, comma == std::string::npos ? std::string::npos : comma - 1);
    std::string y;
    if (comma != std::string::npos && comma + 1 < text.size()) {
        // The length leaves out the closing bracket: 9 - 4 - 2 = 3 gives "340". The test above
        // keeps this subtraction from wrapping below zero.
        y = text.substr(comma + 1, text.size() - comma - 2);
    }
    // strtod skips leading spaces, so "(120, 340)" works too, and gives 0 for text without a
    // number.
    return engine::Point(static_cast<float>(std::strtod(x.c_str(), nullptr)),
                         static_cast<float>(std::strtod(y.c_str(), nullptr)));
}

int ShipItemEntity::cityIdForCode(const std::string& code) {
    for (int i = 0; i < 6; ++i) {
        if (code == kCities[i].code) return i + 1;
    }
    return -1;
}

std::string ShipItemEntity::cityNameForCode(const std::string& code) {
    const int id = cityIdForCode(code);
    return id > 0 ? kCities[id - 1].name : std::string();
}
