/*
 * Keeps the scheduled work of a target in one table entry and runs it from update(): first the
 * per-step updates in priority order, then the timers, target by target. update() walks copies of
 * the lists, so a callback may schedule or unschedule during the walk. Removal sets a cancelled
 * flag on the shared record, which the walk sees through its copy, and a record made during a step
 * carries that step's serial so that it waits for the next one. An entry leaves the table once it
 * has neither timers nor an update.
 */
#include "engine/app/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {

namespace {
// Float frame times never add up to a round interval exactly; this much short still counts.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// Told apart from the target's other timers by selector, or by key when selector is null.
struct Scheduler::Timer {
    SEL_SCHEDULE selector = nullptr;
    std::string key;
    ScheduleCallback callback;
    double interval = 0;
    double delay = 0;
    bool waitingForDelay = false;
    unsigned repeat = kRepeatForever;
    unsigned timesExecuted = 0;
    // Counts towards the delay first, then towards the interval.
    double elapsed = 0;
    // Full time since the last run, or since scheduling for the first run, delay included; the
    // callback receives this value.
    double sinceLastRun = 0;
    bool cancelled = false;
    // The step that made the timer, or 0 when made outside a step. Steps count from 1, so 0 holds
    // nothing back.
    uint64_t serial = 0;
};

// Shared by its Entry and the sorted updates_ list. Both must change together: removal erases what
// std::find returns without testing for end().
struct Scheduler::UpdateEntry {
    Entry* owner = nullptr;  // valid while not cancelled
    int priority = 0;
    ScheduleCallback callback;
    bool cancelled = false;
    uint64_t serial = 0;
};

struct Scheduler::Entry {
    Ref* target = nullptr;
    bool paused = false;
    bool removed = false;
    std::vector<std::shared_ptr<Timer>> timers;
    std::shared_ptr<UpdateEntry> update;
};

Scheduler::Scheduler() = default;

// Done in the body, while table_ and updates_ still exist, because releasing a target can call
// back into the scheduler.
Scheduler::~Scheduler() { unscheduleAll(); }

void Scheduler::removeEntryIfEmpty(Entry& entry) {
    if (entry.removed || !entry.timers.empty() || entry.update) return;
    table_.remove(entry);
}

// When the timer already exists, the new callback, repeat and delay are dropped and the time
// counted so far is kept.
void Scheduler::addTimer(Ref* target, SEL_SCHEDULE selector, const std::string& key,
                         ScheduleCallback callback, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (!target || (!selector && !callback)) {
        log("Scheduler: schedule without a target or a function is ignored");
        return;
    }
    Entry& entry = table_.entryFor(target, paused);
    for (auto& timer : entry.timers) {
        bool same = selector ? timer->selector == selector : (!timer->selector && timer->key == key);
        if (same) {
            timer->interval = std::max(0.0f, interval);
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->selector = selector;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    // Without a delay the first run waits one interval. With interval 2, a delay of 0 gives runs
    // at 2 and 4 seconds, and a delay of 0.5 gives 0.5 and 2.5.
    timer->waitingForDelay = delay > 0;
    timer->repeat = repeat;
    timer->serial = inUpdate_ ? stepSerial_ : 0;
    entry.timers.push_back(std::move(timer));
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused) {
    addTimer(target, selector, std::string(), nullptr, interval, repeat, delay, paused);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
    schedule(selector, target, interval, kRepeatForever, 0.0f, paused);
}

// A repeat of 0 means a single run. With no delay either, the interval of 0 makes it due at the
// next update.
void Scheduler::scheduleOnce(SEL_SCHEDULE selector, Ref* target, float delay) {
    schedule(selector, target, 0.0f, 0, delay, false);
}

void Scheduler::schedule(ScheduleCallback callback, Ref* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!selectorFree(key)) return;
    addTimer(target, nullptr, key, std::move(callback), interval, repeat, delay, paused);
}

void Scheduler::schedule(ScheduleCallback callback, Ref* target, const std::string& key, float interval,
                         bool paused) {
    schedule(std::move(callback), target, key, interval, kRepeatForever, 0.0f, paused);
}

bool Scheduler::selectorFree(const std::string& key) {
    if (!key.empty()) return true;
    log("Scheduler: a function timer needs a key");
    return false;
}

// The flag stops a walk that still holds this timer in its copy. The entry itself may leave the
// table here, so callers return at once instead of going on with their loop.
void Scheduler::removeTimer(Entry& entry, std::size_t index) {
    entry.timers[index]->cancelled = true;
    entry.timers.erase(entry.timers.begin() + static_cast<std::ptrdiff_t>(index));
    removeEntryIfEmpty(entry);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    Entry* entry = table_.find(target);
    // Function timers have a null selector, so a null argument would match one of them.
    if (!entry || !selector) return;
    for (std::size_t i = 0; i < entry->timers.size(); ++i) {
        if (entry->timers[i]->selector == selector) return removeTimer(*entry, i);
    }
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    Entry* entry = table_.find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->timers.size(); ++i) {
        if (!entry->timers[i]->selector && entry->timers[i]->key == key) return removeTimer(*entry, i);
    }
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    Entry* entry = table_.find(target);
    if (!entry) return false;
    return std::any_of(entry->timers.begin(), entry->timers.end(),
                       [&](const auto& t) { return t->selector == selector; });
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    Entry* entry = table_.find(target);
    if (!entry) return false;
    return std::any_of(entry->timers.begin(), entry->timers.end(),
                       [&](const auto& t) { return !t->selector && t->key == key; });
}

void Scheduler::scheduleUpdate(Ref* target, int priority, ScheduleCallback callback, bool paused) {
    if (!target || !callback) return;
    Entry& entry = table_.entryFor(target, paused);
    if (entry.update) {
        // A new record rather than an edit: the old function may be the one running right now.
        entry.update->cancelled = true;
        updates_.erase(std::find(updates_.begin(), updates_.end(), entry.update));
    }
    auto update = std::make_shared<UpdateEntry>();
    update->owner = &entry;
    update->priority = priority;
    update->callback = std::move(callback);
    update->serial = inUpdate_ ? stepSerial_ : 0;
    // upper_bound puts a new update behind those of equal priority: adding priority 0 to 0, 0, 5
    // places it third, so equals run in the order they were scheduled.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const auto& u) { return p < u->priority; });
    updates_.insert(at, update);
    entry.update = std::move(update);
}

void Scheduler::unscheduleUpdate(Ref* target) {
    Entry* entry = table_.find(target);
    if (!entry || !entry->update) return;
    entry->update->cancelled = true;
    updates_.erase(std::find(updates_.begin(), updates_.end(), entry->update));
    entry->update.reset();
    removeEntryIfEmpty(*entry);
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    Entry* entry = table_.find(target);
    return entry && entry->update;
}

// Empties the entry completely before removeEntryIfEmpty, which is the last use of it because it
// may drop it from the table.
void Scheduler::unscheduleAllForTarget(Ref* target) {
    Entry* entry = table_.find(target);
    if (!entry) return;
    for (auto& timer : entry->timers) timer->cancelled = true;
    entry->timers.clear();
    if (entry->update) {
        entry->update->cancelled = true;
        updates_.erase(std::find(updates_.begin(), updates_.end(), entry->update));
        entry->update.reset();
    }
    removeEntryIfEmpty(*entry);
}

void Scheduler::unscheduleAll() {
    // Releasing one target may free others that unschedule themselves; go by a copy.
    std::vector<Ref*> targets;
    for (auto& entry : table_.ordered()) targets.push_back(entry->target);
    for (Ref* target : targets) unscheduleAllForTarget(target);
}

void Scheduler::pauseTarget(Ref* target) { table_.pause(target); }

void Scheduler::resumeTarget(Ref* target) { table_.resume(target); }

bool Scheduler::isTargetPaused(const Ref* target) const { return table_.isPaused(target); }

std::size_t Scheduler::timerCount(const Ref* target) const {
    Entry* entry = table_.find(target);
    return entry ? entry->timers.size() : 0;
}

// Adds dt and runs the timer at most once if it is due. With interval 0.5 and steps of 0.2, the
// third step reaches 0.6: the callback receives 0.6 and 0.1 stays in elapsed, so the next run is
// due 0.4 later.
void Scheduler::runTimer(Entry& entry, Timer& timer, float dt) {
    timer.elapsed += dt;
    timer.sinceLastRun += dt;
    if (timer.waitingForDelay) {
        if (timer.elapsed + kTimeEpsilon < timer.delay) return;
        // Time beyond the delay already counts towards the first interval.
        timer.elapsed = std::max(0.0, timer.elapsed - timer.delay);
        timer.waitingForDelay = false;
    } else if (timer.interval <= 0) {
        timer.elapsed = 0;
    } else {
        if (timer.elapsed + kTimeEpsilon < timer.interval) return;
        // Keep the phase; a long stall runs the timer once rather than in a burst.
        timer.elapsed = std::max(0.0, timer.elapsed - timer.interval);
        // After a stall to 1.7 with interval 0.5, the subtraction leaves 1.2 and fmod leaves 0.2;
        // the single run still receives 1.7.
        if (timer.elapsed >= timer.interval) timer.elapsed = std::fmod(timer.elapsed, timer.interval);
    }
    auto passed = static_cast<float>(timer.sinceLastRun);
    timer.sinceLastRun = 0;
    ++timer.timesExecuted;
    // The first run is not a repeat: with repeat 2 the count passes the limit at the third run,
    // which is the last.
    if (timer.repeat != kRepeatForever && timer.timesExecuted > timer.repeat) {
        // Removed before the call, so the callback may schedule itself again.
        auto it = std::find_if(entry.timers.begin(), entry.timers.end(),
                               [&](const auto& t) { return t.get() == &timer; });
        if (it != entry.timers.end()) removeTimer(entry, static_cast<std::size_t>(it - entry.timers.begin()));
    }
    if (timer.selector) {
        (entry.target->*timer.selector)(passed);
    } else {
        timer.callback(passed);
    }
}

void Scheduler::update(float dt) {
    if (inUpdate_) {
        log("Scheduler: update called from inside a timer is ignored");
        return;
    }
    inUpdate_ = true;
    // Raised before any callback runs, so whatever they schedule is stamped with this step's
    // number.
    ++stepSerial_;
    dt = std::max(0.0f, dt);

    auto updates = updates_;
    for (auto& update : updates) {
        // The cancelled test must come first, since owner may no longer be valid for a cancelled
        // record.
        if (update->cancelled || update->serial == stepSerial_ || update->owner->paused) continue;
        Ref* target = update->owner->target;
        // The callback may unschedule its own target and so give up the scheduler's reference;
        // this one keeps the object alive until the call returns.
        target->retain();
        update->callback(dt);
        target->release();
    }

    // Copied after the updates ran, so it can include timers they have just added; the serial test
    // below skips those.
    auto entries = table_.ordered();
    for (auto& entry : entries) {
        if (entry->removed || entry->paused) continue;
        Ref* target = entry->target;
        target->retain();
        // The copy also keeps each Timer alive while runTimer uses it, even after its last run has
        // removed it from the entry.
        auto timers = entry->timers;
        for (auto& timer : timers) {
            // Checked again before each timer, because the previous callback may have paused the
            // target or removed its entry.
            if (entry->removed || entry->paused) break;
            if (timer->cancelled || timer->serial == stepSerial_) continue;
            runTimer(*entry, *timer, dt);
        }
        target->release();
    }
    inUpdate_ = false;
}

}  // namespace engine
