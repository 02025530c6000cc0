#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

// One task of a quest: a number of actions of one kind on one object or product.
class Task : public engine::Ref {
public:
    explicit Task(engine::Dictionary* entry);

    virtual std::string getCode() const { return code; }
    virtual std::string getLable() const { return label; }
    virtual std::string getCategorieCode() const { return categoryCode; }
    virtual int getTotalActions() const { return totalActions; }
    virtual std::string getDescription() const { return description; }
    // TaskActionType; -1 for an action text the game does not know.
    virtual int getTaskType() const { return taskType; }
    virtual bool getIsTaskCompleted() const { return completed; }
    virtual std::string getIconName() const { return iconName; }

    int getCompletedActions() const { return completedActions; }
    // Marks the task completed once the count reaches the total; the mark is never cleared.
    void setCompletedActions(int count);

    // "Purchase" 1, "Stock" 2, "Collect" 0, "Make" 4, "Build" 3, "Upgrade" 5; otherwise -1.
    static int actionTypeForText(const std::string& text);

private:
    int completedActions = 0;
    std::string code;
    std::string label;
    std::string categoryCode;
    int totalActions = 0;
    std::string description;
    int taskType = -1;
    bool completed = false;
    std::string iconName;
};
