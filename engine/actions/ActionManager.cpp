/*
 * Keeps a list of running actions per target and steps them each frame. addAction retains an
 * action, marks it managed and starts it; update steps copies of the lists and takes out the
 * actions that report done; removal clears the mark, stops the action and then releases it. The
 * mark and the target stored on the action itself let removeAction find the right list and let
 * addAction refuse an action that is already running.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"

namespace engine {

struct ActionManager::Entry {
    Ref* target = nullptr;
    bool paused = false;
    // Checked by update, which may still be holding the entry when a callback drops it.
    bool removed = false;
    std::vector<Action*> actions;  // retained
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::removeEntryIfEmpty(Entry& entry) {
    if (entry.removed || !entry.actions.empty()) return;
    table_.remove(entry);
}

void ActionManager::addAction(Action* action, Ref* target, bool paused) {
    if (!action || !target) return;
    if (action->managed_) {
        log("ActionManager: an action that is already running cannot run twice");
        return;
    }
    Entry& entry = table_.entryFor(target, paused);
    action->retain();
    action->managed_ = true;
    action->managedTarget_ = target;
    // Marks an action added during a step so that this same step passes over it. Between steps the
    // mark is 0, which matches no step because the first serial is 1.
    action->addedSerial_ = inUpdate_ ? stepSerial_ : 0;
    entry.actions.push_back(action);
    action->startWithTarget(target);
}

// The action leaves the list and loses its mark before stop() runs, so a stop that looks for it or
// adds it again finds it not running. The list's reference is given up after that, since it may be
// the last one.
void ActionManager::removeAt(Entry& entry, std::size_t index) {
    Action* action = entry.actions[index];
    entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    action->managed_ = false;
    action->managedTarget_ = nullptr;
    action->stop();
    action->release();
    removeEntryIfEmpty(entry);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->managed_) return;
    Entry* entry = table_.find(action->managedTarget_);
    if (!entry) return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it != entry->actions.end()) removeAt(*entry, static_cast<std::size_t>(it - entry->actions.begin()));
}

void ActionManager::removeActionByTag(int tag, Ref* target) {
    Entry* entry = table_.find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i]->getTag() == tag) return removeAt(*entry, i);
    }
}

void ActionManager::removeAllActionsByTag(int tag, Ref* target) {
    // By a copy: each stop may change the target's list.
    Entry* entry = table_.find(target);
    if (!entry) return;
    std::vector<Action*> tagged;
    for (Action* action : entry->actions) {
        if (action->getTag() == tag) tagged.push_back(action);
    }
    // One stop may release a later action of the copy. The extra reference keeps that pointer
    // valid, and removeAction ignores the action once it is no longer managed.
    for (Action* action : tagged) action->retain();
    for (Action* action : tagged) removeAction(action);
    for (Action* action : tagged) action->release();
}

void ActionManager::removeAllActionsFromTarget(Ref* target) {
    auto entry = table_.share(target);
    if (!entry) return;
    std::vector<Action*> actions;
    // The swap takes over the list's references, which the loop below gives back one by one, and
    // leaves the entry empty so that it can be dropped.
    actions.swap(entry->actions);
    // Stopped one by one; the entry goes first so the target's destructor finds nothing left.
    Ref* keep = entry->target;
    keep->retain();
    removeEntryIfEmpty(*entry);
    for (Action* action : actions) {
        action->managed_ = false;
        action->managedTarget_ = nullptr;
        action->stop();
        action->release();
    }
    keep->release();
}

void ActionManager::removeAllActions() {
    std::vector<Ref*> targets;
    for (auto& entry : table_.ordered()) targets.push_back(entry->target);
    // Stopping one target's actions may release another target, so all are held before the first
    // is cleared.
    for (Ref* target : targets) target->retain();
    for (Ref* target : targets) removeAllActionsFromTarget(target);
    for (Ref* target : targets) target->release();
}

Action* ActionManager::getActionByTag(int tag, const Ref* target) const {
    Entry* entry = table_.find(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions) {
        if (action->getTag() == tag) return action;
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Ref* target) const {
    Entry* entry = table_.find(target);
    return entry ? entry->actions.size() : 0;
}

void ActionManager::pauseTarget(Ref* target) { table_.pause(target); }

void ActionManager::resumeTarget(Ref* target) { table_.resume(target); }

bool ActionManager::isTargetPaused(const Ref* target) const { return table_.isPaused(target); }

void ActionManager::update(float dt) {
    if (inUpdate_) {
        log("ActionManager: update called from inside an action is ignored");
        return;
    }
    inUpdate_ = true;
    const uint64_t serial = ++stepSerial_;
    // A negative or NaN dt becomes 0, and the actions are still stepped.
    dt = std::max(0.0f, dt);

    auto entries = table_.ordered();
    std::vector<Action*> actions;
    for (auto& entry : entries) {
        if (entry->removed || entry->paused) continue;
        Ref* target = entry->target;
        target->retain();
        actions = entry->actions;
        // A step may stop any of these or change the live list, so the loop runs over a retained
        // copy.
        for (Action* action : actions) action->retain();
        for (Action* action : actions) {
            if (entry->removed || entry->paused) break;
            // Stopped by an earlier callback, or stopped and started again during this step.
            if (!action->managed_ || action->addedSerial_ == serial || action->managedTarget_ != target)
                continue;
            action->step(dt);
            // The step may already have stopped the action, so the mark is checked again before a
            // finished one is removed.
            if (action->managed_ && action->isDone()) removeAction(action);
        }
        for (Action* action : actions) action->release();
        target->release();
    }
    inUpdate_ = false;
}

}  // namespace engine
