#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Array;
class Dictionary;
}

// The cannon mini-game's settings from the catalogue (first entity of group "oc40").
class QzMiniGameEntity : public engine::Ref {
public:
    QzMiniGameEntity();
    ~QzMiniGameEntity() override;

    // Fills the record; missing keys read as 0 or empty lists.
    void setTheEntityValues(engine::Dictionary* entry);
    // The pieces between commas, one reference owned by the caller: "1,,2" gives "1", "", "2";
    // a trailing comma adds no piece and an empty text gives an empty array.
    static engine::Array* csvStringToArrayThreadSafe(const std::string& text);
    // Appends a threshold made of the dictionary's "points" and "ticketStubs".
    static void addDictToArray(engine::Dictionary* step, engine::Array* table);

    int getPerformanceCost() const { return performanceCost; }
    int getLevelsCount() const { return levelsCount; }
    int getPractiseRewards() const { return practiseRewards; }
    // Show lengths in seconds.
    int getPractiseTimer() const { return practiseTimer; }
    int getPerformanceTimer() const { return performanceTimer; }
    // Level numbers as decimal text, in offer order.
    engine::Array* getPerformanceLevels() const { return performanceLevels; }
    engine::Array* getPractiseLevels() const { return practiseLevels; }
    // One array of seven QzLevelThreshold per element of the catalogue's "cost".
    engine::Array* getCostTables() const { return costTables; }

private:
    int performanceCost = 0;
    int levelsCount = 0;
    int spareCounters[3] = {0, 4, 0};  // carried by the record; no rule reads them
    int practiseRewards = 0;
    int practiseTimer = 0;
    int performanceTimer = 0;
    engine::Array* performanceLevels = nullptr;
    engine::Array* practiseLevels = nullptr;
    engine::Array* costTables = nullptr;
};
