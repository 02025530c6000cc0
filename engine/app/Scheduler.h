#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/TargetTable.h"

namespace engine {

// A timer's selector: a member function of the target taking the seconds since its last run.
using SEL_SCHEDULE = void (Ref::*)(float);

template <class T>
SEL_SCHEDULE scheduleSelector(void (T::*method)(float)) {
    return static_cast<SEL_SCHEDULE>(method);
}

using ScheduleCallback = std::function<void(float)>;

// Per-target timers driven by the director's step. A timer is identified by its target plus its
// selector (or its key, for function timers): scheduling it again only changes its interval.
// The scheduler holds a reference to every target that has a timer or an update, so a callback
// may unschedule anything or release its own target; the memory stays until the timers go.
// Timers scheduled during a step first run on the next step. The `paused` argument sets the state
// of a target that has nothing scheduled yet; later timers follow the target's current state.
class Scheduler {
  public:
    static constexpr unsigned kRepeatForever = UINT_MAX;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs every `interval` seconds (0 = every step); `repeat` more times after the first run,
    // the first run coming after `delay` seconds when a delay is given.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                  bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused = false);
    void scheduleOnce(SEL_SCHEDULE selector, Ref* target, float delay);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;

    // The same for a function, identified by `key` on its target.
    void schedule(ScheduleCallback callback, Ref* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void schedule(ScheduleCallback callback, Ref* target, const std::string& key, float interval,
                  bool paused = false);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // A per-step update of a target; lower priorities run first, before every timer.
    // Scheduling it again replaces the function and priority.
    void scheduleUpdate(Ref* target, int priority, ScheduleCallback callback, bool paused = false);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    // A paused target keeps its timers and their elapsed time but does not run them.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    void update(float dt);

    std::size_t timerCount(const Ref* target) const;
    std::size_t targetCount() const { return table_.size(); }

  private:
    struct Timer;
    struct UpdateEntry;
    struct Entry;

    void addTimer(Ref* target, SEL_SCHEDULE selector, const std::string& key, ScheduleCallback callback,
                  float interval, unsigned repeat, float delay, bool paused);
    void removeTimer(Entry& entry, std::size_t index);
    void removeEntryIfEmpty(Entry& entry);
    void runTimer(Entry& entry, Timer& timer, float dt);
    static bool selectorFree(const std::string& key);

    TargetTable<Entry> table_;
    std::vector<std::shared_ptr<UpdateEntry>> updates_;
    uint64_t stepSerial_ = 0;
    bool inUpdate_ = false;
};

}  // namespace engine
