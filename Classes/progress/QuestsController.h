#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Array;
}

// Keeps every used quest of the catalogue in one of four lists.
class QuestsController : public engine::Ref {
public:
    static QuestsController* getInstance();
    // Drops the controller on quit; the next getInstance() starts empty.
    static void destroyInstance();

    virtual int getTotalNewlyAddedQuests() const { return totalNewlyAddedQuests; }
    virtual void setTotalNewlyAddedQuests(int value) { totalNewlyAddedQuests = value; }
    virtual engine::Array* getInActiveQuests() const { return inActiveQuests; }
    virtual engine::Array* getActiveQuests() const { return activeQuests; }
    virtual engine::Array* getCompletedQuests() const { return completedQuests; }
    virtual engine::Array* getInPrograssQuests() const { return inPrograssQuests; }

    // The level pass that moves quests between the lists as the level changes. The catalogue
    // calls it once after filling the inactive list; the pass itself comes with the quest rules.
    void updateQuests();
    // One player action of a task's action type on a catalogue code.
    void updateQuests(int actionType, std::string code);

private:
    QuestsController();
    ~QuestsController() override;

    int totalNewlyAddedQuests = 0;
    engine::Array* inActiveQuests = nullptr;
    engine::Array* activeQuests = nullptr;
    engine::Array* completedQuests = nullptr;
    engine::Array* inPrograssQuests = nullptr;
};
