#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

// One of the five cities, or the pseudo-city "All" (group "oc27").
class CityEntity : public engine::Ref {
public:
    explicit CityEntity(engine::Dictionary* entry);
    // Also needs the price at "cost" -> first entry -> "cost".
    static bool isValidEntry(const engine::Dictionary* entry);

    virtual std::string getCityName() const { return cityName; }
    virtual std::string getCityCode() const { return cityCode; }
    virtual int getCityID() const { return cityId; }
    virtual int getUnlockedAtLevel() const { return unlockedAtLevel; }
    virtual bool getIsActive() const { return isActive; }
    virtual int getCostInTickets() const { return costInTickets; }
    virtual int getCostInBananas() const { return costInBananas; }
    // The city's session file in the cache folder; empty for an unknown code.
    virtual std::string getSessionFilePath() const;

    // A city whose "levels" never gives a positive count stays out of reach.
    static constexpr int kNeverUnlocked = 999;

private:
    std::string cityName;
    std::string cityCode;
    std::string sessionFileName;
    int cityId = -1;
    int unlockedAtLevel = kNeverUnlocked;
    bool isActive = false;
    int costInTickets = 0;
    int costInBananas = 0;
};
