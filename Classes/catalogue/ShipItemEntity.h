#pragma once

#include <string>

#include "engine/base/Point.h"
#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

// One part of the ship, bought with bolts (group "oc42").
class ShipItemEntity : public engine::Ref {
public:
    explicit ShipItemEntity(engine::Dictionary* entry);
    // Also needs a non-empty "position" and the price at "cost" -> first entry -> "cost".
    static bool isValidEntry(const engine::Dictionary* entry);

    virtual std::string getCode() const { return code; }
    virtual std::string getLabel() const { return label; }
    virtual bool getIsActive() const { return isActive; }
    virtual std::string getDescription() const { return description; }
    virtual std::string getCategoryCode() const { return "oc42"; }
    virtual std::string getCityName() const { return cityName; }
    virtual std::string getCityCode() const { return cityCode; }
    virtual int getCityID() const { return cityId; }
    // Where the part sits on the ship picture.
    virtual engine::Point getPosition() const { return position; }
    // The part's place in the building order of the ship.
    virtual int getObjectOrder() const { return objectOrder; }
    // Price in bolts.
    virtual int getCost() const { return cost; }
    virtual int getItemZOrder() const { return itemZOrder; }

    // "{120,340}" or "(120, 340)" -> (120, 340): the brackets are the first and last characters.
    static engine::Point pointFromText(const std::string& text);
    // "o85" -> 1 "Rome" .. "o89" -> 5 "NYC", "o526" -> 6 "All"; anything else -1 and "".
    static int cityIdForCode(const std::string& code);
    static std::string cityNameForCode(const std::string& code);

private:
    std::string code;
    std::string label;
    std::string description;
    std::string cityName;
    std::string cityCode;
    bool isActive = false;
    int cityId = -1;
    engine::Point position;
    int objectOrder = 0;
    int cost = 0;
    int itemZOrder = 0;
};
