#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/TargetTable.h"

namespace engine {

class Action;
class Ref;

// Runs actions on targets, one step per director step. It holds a reference to each running
// action and to each target that has one, so an action's callback may stop any action (its own
// included) or release the target. Actions added during a step get their first step on the next.
class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target. An action already running somewhere is refused.
    void addAction(Action* action, Ref* target, bool paused = false);

    void removeAction(Action* action);
    // The first action of the target with the tag.
    void removeActionByTag(int tag, Ref* target);
    void removeAllActionsByTag(int tag, Ref* target);
    void removeAllActionsFromTarget(Ref* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Ref* target) const;
    std::size_t numberOfRunningActionsInTarget(const Ref* target) const;
    std::size_t targetCount() const { return table_.size(); }

    // A paused target keeps its actions where they are.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    void update(float dt);

  private:
    struct Entry;

    void removeAt(Entry& entry, std::size_t index);
    void removeEntryIfEmpty(Entry& entry);

    TargetTable<Entry> table_;
    uint64_t stepSerial_ = 0;
    bool inUpdate_ = false;
};

}  // namespace engine
