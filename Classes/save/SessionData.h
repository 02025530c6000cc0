#pragma once

#include <sstream>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class BusinessGameObject;
class BusinessProduct;
class FoodGameObject;
class StallGameObject;

// Turns the live game into the two session files: "SessionInfo.json" and the current city's file
// in "OwnerSession", and, on leaving through the exit dialog, the notification file. Made for one
// save and released after it.
class SessionData : public engine::Ref {
  public:
    static SessionData* create();

    // Writes "SessionInfo.json", then the current city's file. True when both were written whole;
    // a failed write is logged and leaves the old file as it was.
    bool creationOfDictionaryWithGameObjects();
    // The city file of city 1..5; true when written, false for other numbers or a failed write.
    bool saveCitySession(int city);
    // New arrays (one reference owned by the caller): the completed quests' codes, and the quest
    // records of the quests in progress, then the active ones.
    engine::Array* getCompletedQuestsArray();
    engine::Array* getInPrograssQuests();
    void updateBusinessObjectStatus(BusinessGameObject* stall, engine::Dictionary* record);
    void updateFoodObjectStatus(FoodGameObject* stall, engine::Dictionary* record);

    // ---- the notification file "tmbNotifications.json" in the cache folder
    void createFileForNotifications();
    void createConstructionNotification(std::string label, long msLeft, engine::Array* records);
    void createProductNotification(BusinessProduct* product, engine::Array* records);

    // The session-info tree as the writer builds it (a new reference owned by the caller).
    engine::Dictionary* buildSessionInfo();
    engine::Dictionary* buildCitySession();

  protected:
    SessionData() = default;

  private:
    // Decimal text of the value, from the one stream cleared for each value.
    std::string number(long long value);
    std::string real(double value);
    void addStallStatus(StallGameObject* stall, engine::Dictionary* record);

    std::ostringstream stream;
};
