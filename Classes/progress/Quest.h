/*
 * Holds a quest's catalogue data together with its progress. The catalogue part is set once by the
 * constructor. The completion flag and counters are cached results that change only in
 * checkForQuestCompletion(), while the tasks themselves are reached through the list that
 * getTasks() hands out.
 */
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Array;
class Dictionary;
}
class Task;

// A quest of the catalogue: a story, its tasks, a reward and a banana price to finish it at once.
class Quest : public engine::Ref {
public:
    explicit Quest(engine::Dictionary* entry);
    ~Quest() override;

    // The quest's own list, without an extra reference: a caller that keeps it beyond the quest
    // must retain it.
    virtual engine::Array* getTasks() const { return tasks; }
    virtual engine::Dictionary* getIncome() const { return income; }
    virtual engine::Dictionary* getPenality() const { return penality; }
    virtual std::string getCode() const { return code; }
    virtual std::string getLabel() const { return label; }
    virtual bool getStatus() const { return status; }
    virtual int getRequiredLevel() const { return requiredLevel; }
    virtual int getMaxLevel() const { return maxLevel; }
    virtual std::string getQuestStory() const { return questStory; }
    virtual std::string getQuestReward() const { return questReward; }
    // The result of the last check; false before the first one, even if the tasks are all done.
    virtual bool getIsQuestCompleted() const { return questCompleted; }
    virtual bool getIsUserReadsStory() const { return userReadsStory; }
    virtual void setIsUserReadsStory(bool value) { userReadsStory = value; }
    virtual int getNumberOfTasksCompleted() const { return numberOfTasksCompleted; }
    virtual std::string getQuestCity() const { return questCity; }
    virtual int getQuestCityCode() const { return questCityCode; }
    virtual bool getIsHavingParentQuest() const { return havingParentQuest; }
    virtual std::string getParentQuestCode() const { return parentQuestCode; }
    virtual int getTotalNumberOfActions() const { return totalNumberOfActions; }
    virtual int getTotalNumberOfActionsCompleted() const { return totalNumberOfActionsCompleted; }
    // Read from "gems" in the penalty part of the quest's cost.
    virtual int getHarryUpCost() const { return hurryUpCost; }

    // Complete exactly when every task is; refreshes the two completion counters.
    bool checkForQuestCompletion();
    // The first task with exactly this code, or null.
    Task* getTask(const std::string& code) const;

private:
    engine::Array* tasks = nullptr;
    // Retained by the constructor and released by the destructor, as is the penalty below.
    engine::Dictionary* income = nullptr;
    engine::Dictionary* penality = nullptr;
    std::string code;
    std::string label;
    bool status = false;
    int requiredLevel = 0;
    int maxLevel = 0;
    std::string questStory;
    std::string questReward;
    bool questCompleted = false;
    bool userReadsStory = false;
    int numberOfTasksCompleted = 0;
    std::string questCity;
    int questCityCode = -1;
    // True exactly when parentQuestCode is not empty.
    bool havingParentQuest = false;
    std::string parentQuestCode;
    // Sum of the tasks' action totals, saturated rather than wrapped; it is the divisor of the
    // progress percentage.
    int totalNumberOfActions = 0;
    int totalNumberOfActionsCompleted = 0;
    int hurryUpCost = 0;
};
