#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Per-target records of the scheduler and the action manager, kept in the order their targets
// first came. A target is retained while it has a record. Entry needs the fields
// `Ref* target`, `bool paused` and `bool removed`.
template <class Entry>
class TargetTable {
  public:
    Entry* find(const Ref* target) const {
        auto it = byTarget_.find(target);
        return it == byTarget_.end() ? nullptr : it->second.get();
    }

    // The target's record, made (and the target retained) when it has none yet.
    Entry& entryFor(Ref* target, bool paused) {
        if (Entry* e = find(target)) return *e;
        auto entry = std::make_shared<Entry>();
        entry->target = target;
        entry->paused = paused;
        target->retain();
        byTarget_[target] = entry;
        order_.push_back(entry);
        return *entry;
    }

    // Holds a record past its removal, for loops that still look at it.
    std::shared_ptr<Entry> share(const Ref* target) const {
        auto it = byTarget_.find(target);
        return it == byTarget_.end() ? nullptr : it->second;
    }

    void remove(Entry& entry) {
        if (entry.removed) return;
        Ref* target = entry.target;
        auto keep = byTarget_[target];
        entry.removed = true;
        byTarget_.erase(target);
        order_.erase(std::find(order_.begin(), order_.end(), keep));
        // Last: the target's destructor may call back into the owner of this table.
        target->release();
    }

    const std::vector<std::shared_ptr<Entry>>& ordered() const { return order_; }
    std::size_t size() const { return byTarget_.size(); }

    void pause(const Ref* target) {
        if (Entry* entry = find(target)) entry->paused = true;
    }
    void resume(const Ref* target) {
        if (Entry* entry = find(target)) entry->paused = false;
    }
    bool isPaused(const Ref* target) const {
        Entry* entry = find(target);
        return entry && entry->paused;
    }

  private:
    std::unordered_map<const Ref*, std::shared_ptr<Entry>> byTarget_;
    std::vector<std::shared_ptr<Entry>> order_;
};

}  // namespace engine
