/*
 * Keeps the single player record, made on first request and starting in Rome, and turns a city
 * number into the name and code handed out with it.
 */
#include "shell/GameScoreDetails.h"

namespace {

struct City {
    const char* name;
    const char* code;
};

// Indexed by city number - 1; "All" is the pseudo-city of items valid everywhere.
constexpr City kCities[] = {
    {"Rome", "o85"}, {"Paris", "o86"}, {"Moscow", "o87"}, {"London", "o88"}, {"NYC", "o89"}, {"All", "o526"},
};

GameScoreDetails* gInstance = nullptr;

}  // namespace

GameScoreDetails* GameScoreDetails::getInstance() {
    if (!gInstance) gInstance = new GameScoreDetails();
    return gInstance;
}

void GameScoreDetails::destroyInstance() {
    delete gInstance;
    // Without this, getInstance() would hand out the deleted object.
    gInstance = nullptr;
}

GameScoreDetails::GameScoreDetails() { setCurrentCityID(1); }

void GameScoreDetails::setCurrentCityID(int id) {
    // Counted from the table, so a city added there widens the accepted range too.
    constexpr int kCount = static_cast<int>(sizeof kCities / sizeof kCities[0]);
    if (id < 1 || id > kCount) {
        currentCityID = -1;
        currentCity.clear();
        currentCityCode.clear();
        return;
    }
    currentCityID = id;
    currentCity = kCities[id - 1].name;
    currentCityCode = kCities[id - 1].code;
}
