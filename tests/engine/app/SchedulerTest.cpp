/*
 * Steps the scheduler by hand and checks when timers and per-step updates run, what time they
 * receive and how long their targets live. Each target numbers its steps and records the number at
 * every run, so an expected list such as {4, 8} reads as the steps in which a timer fired. The
 * scheduler holds a reference to a target while it has a timer or update for it. Several tests
 * change the schedule from inside a callback, where the order of entries and the moment of release
 * matter most.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A target whose selectors record the step they ran in and may run a hook.
struct Ticker : Ref {
    static int alive;
    Ticker() { ++alive; }
    ~Ticker() override { --alive; }

    // The run is recorded before the hook is called, so a hook that unschedules or releases this
    // target still leaves its entry behind.
    void tick(float dt) {
        runs.push_back(step);
        dts.push_back(dt);
        if (onTick) onTick();
    }
    void other(float) {
        otherRuns.push_back(step);
        if (onOther) onOther();
    }

    // Raised by the fixture's run helper, not by the callbacks, so it also counts steps in which
    // this target was paused or had nothing due.
    int step = 0;
    std::vector<int> runs;
    std::vector<int> otherRuns;
    std::vector<float> dts;
    std::function<void()> onTick;
    std::function<void()> onOther;
};
int Ticker::alive = 0;

const SEL_SCHEDULE kTick = scheduleSelector(&Ticker::tick);
const SEL_SCHEDULE kOther = scheduleSelector(&Ticker::other);

class SchedulerTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Ticker::alive = 0;
        scheduler = Director::getInstance()->getScheduler();
    }

    // Steps the scheduler alone, numbering the steps from 1 on every ticker given.
    void run(std::vector<Ticker*> tickers, int steps, float dt) {
        // The numbers go up before the update, so callbacks see the current step. They carry on
        // across calls: after run with 12 steps, the next call starts at 13.
        for (int i = 0; i < steps; ++i) {
            for (Ticker* t : tickers) ++t->step;
            scheduler->update(dt);
        }
    }

    Scheduler* scheduler = nullptr;
};

struct IntervalCase {
    float interval;
    float dt;
    int steps;
    std::vector<int> expected;
};

// Each case gets a fresh target, so no elapsed time leaks from one row to the next. The frame-time
// rows need a tolerance in the comparison: sixty additions of 1/60 as floats may land just below
// 1, and the timer must still fire at step 60 and not 61.
TEST_F(SchedulerTest, TimersRunWhenTheirIntervalHasPassedAndKeepTheirPhase) {
    const std::vector<IntervalCase> cases = {
        {1.0f, 0.25f, 8, {4, 8}},
        {0.0f, 0.25f, 3, {1, 2, 3}},         // interval 0: every step
        {1.0f, 0.4f, 8, {3, 5, 8}},          // leftover carried: 1.2, 2.0, 3.2
        {1.0f, 1.0f / 30.0f, 60, {30, 60}},  // float frame times that only nearly add up
        {1.0f, 1.0f / 60.0f, 120, {60, 120}},
        {0.5f, 2.0f, 3, {1, 2, 3}},  // a long step runs it once, not in a burst
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << " dt " << c.dt);
        auto* t = new Ticker();
        scheduler->schedule(kTick, t, c.interval);
        run({t}, c.steps, c.dt);
        EXPECT_EQ(t->runs, c.expected);
        scheduler->unscheduleAllForTarget(t);
        t->release();
    }
    EXPECT_EQ(Ticker::alive, 0);
}

TEST_F(SchedulerTest, SelectorGetsTheTimeSinceItsLastRun) {
    auto* t = new Ticker();
    scheduler->schedule(kTick, t, 1.0f);
    run({t}, 4, 0.5f);
    // Two half-second steps pass between runs, so the callback gets 1.0, the gathered time, and
    // not the 0.5 of the step that set it off.
    ASSERT_EQ(t->dts.size(), 2u);
    EXPECT_FLOAT_EQ(t->dts[0], 1.0f);
    EXPECT_FLOAT_EQ(t->dts[1], 1.0f);
    scheduler->unscheduleAllForTarget(t);
    t->release();
}

TEST_F(SchedulerTest, SchedulingAgainOnlyChangesTheInterval) {
    auto* t = new Ticker();
    scheduler->schedule(kTick, t, 1.0f);
    scheduler->schedule(kTick, t, 0.0f);
    scheduler->schedule(kTick, t, 0.0f);
    // A timer is identified by its target and selector, so the three calls leave one timer with
    // the last interval.
    EXPECT_EQ(scheduler->timerCount(t), 1u);
    run({t}, 3, 0.1f);
    EXPECT_EQ(t->runs, (std::vector<int>{1, 2, 3}));  // once per step, never twice

    scheduler->schedule(kTick, t, 0.5f);  // elapsed is kept; only the interval moves
    run({t}, 5, 0.1f);
    // The last run was at step 3, and five steps of 0.1 make the new half second at step 8.
    EXPECT_EQ(t->runs, (std::vector<int>{1, 2, 3, 8}));

    // Function timers are identified by their key the same way.
    int calls = 0;
    scheduler->schedule([&](float) { ++calls; }, t, "k", 0.0f);
    // A second schedule with the same key leaves the first callback in place, so one update adds 1
    // and the 100 never shows.
    scheduler->schedule([&](float) { calls += 100; }, t, "k", 0.0f);
    EXPECT_TRUE(scheduler->isScheduled("k", t));
    EXPECT_EQ(scheduler->timerCount(t), 2u);
    scheduler->update(0.1f);
    EXPECT_EQ(calls, 1);
    scheduler->unscheduleAllForTarget(t);
    t->release();
}

TEST_F(SchedulerTest, UnscheduleOneOrAllAndPauseKeepsElapsedTime) {
    auto* t = new Ticker();
    scheduler->schedule(kTick, t, 0.0f);
    scheduler->schedule(kOther, t, 1.0f);
    run({t}, 1, 0.5f);
    scheduler->unschedule(kTick, t);
    EXPECT_FALSE(scheduler->isScheduled(kTick, t));
    EXPECT_TRUE(scheduler->isScheduled(kOther, t));

    scheduler->pauseTarget(t);
    EXPECT_TRUE(scheduler->isTargetPaused(t));
    // Steps 2 to 5 pass while paused and add nothing to the elapsed time, though they still count
    // in the target's step number. That is why the run after the resume is recorded as step 6.
    run({t}, 4, 0.5f);
    EXPECT_TRUE(t->otherRuns.empty());
    scheduler->resumeTarget(t);
    run({t}, 1, 0.5f);  // 0.5 before the pause plus 0.5 now
    EXPECT_EQ(t->otherRuns, (std::vector<int>{6}));
    EXPECT_EQ(t->runs, (std::vector<int>{1}));

    scheduler->unscheduleAllForTarget(t);
    EXPECT_EQ(scheduler->targetCount(), 0u);
    run({t}, 3, 1.0f);
    EXPECT_EQ(t->otherRuns.size(), 1u);
    t->release();
    EXPECT_EQ(Ticker::alive, 0);
}

TEST_F(SchedulerTest, RepeatDelayAndOnce) {
    auto* t = new Ticker();
    // A repeat count of 2 means two runs after the first, three in all. With steps of 0.25 the
    // times 0.5, 1.5 and 2.5 are steps 2, 6 and 10.
    scheduler->schedule(kTick, t, 1.0f, 2, 0.5f, false);  // at 0.5, then 1.5 and 2.5
    scheduler->scheduleOnce(kOther, t, 1.0f);
    run({t}, 12, 0.25f);
    EXPECT_EQ(t->runs, (std::vector<int>{2, 6, 10}));
    EXPECT_EQ(t->otherRuns, (std::vector<int>{4}));
    EXPECT_EQ(scheduler->timerCount(t), 0u);
    EXPECT_EQ(t->retainCount(), 1u);  // the scheduler let go of the target with its last timer

    // A one-shot timer that arms itself again from its own callback keeps going.
    t->onOther = [&] { scheduler->scheduleOnce(kOther, t, 0.5f); };
    scheduler->scheduleOnce(kOther, t, 0.5f);
    run({t}, 4, 0.25f);
    EXPECT_EQ(t->otherRuns, (std::vector<int>{4, 14, 16}));
    // The hook has armed the timer once more at step 16, so it must be dropped before the last
    // reference goes.
    scheduler->unscheduleAllForTarget(t);
    t->release();
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndOthers) {
    auto* a = new Ticker();
    auto* b = new Ticker();
    a->onTick = [&] { scheduler->unschedule(kTick, a); };
    a->onOther = [&] { scheduler->unscheduleAllForTarget(b); };
    // The order of these three calls matters: a removes its own first timer, and its second must
    // still get its turn in the same step. That second one then removes b's timer, which comes
    // last and so never runs.
    scheduler->schedule(kTick, a, 0.0f);
    scheduler->schedule(kOther, a, 0.0f);
    scheduler->schedule(kTick, b, 0.0f);
    run({a, b}, 3, 0.1f);
    EXPECT_EQ(a->runs, (std::vector<int>{1}));
    EXPECT_EQ(a->otherRuns, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(b->runs.empty());  // unscheduled before its turn in the same step
    scheduler->unscheduleAll();
    a->release();
    b->release();
    EXPECT_EQ(Ticker::alive, 0);
}

TEST_F(SchedulerTest, ReleasingTheTargetInsideItsCallbackIsSafe) {
    // The owner lets go from inside the tick; the object lives until its timers go.
    auto* t = new Ticker();
    bool released = false;
    t->onTick = [&] {
        if (!released) {
            released = true;
            // This gives up the test's own reference, so the test must not release t again; from
            // here the timer alone keeps it alive.
            t->release();
        }
    };
    scheduler->schedule(kTick, t, 0.0f);
    run({t}, 2, 0.1f);
    EXPECT_EQ(Ticker::alive, 1);
    EXPECT_EQ(t->runs.size(), 2u);

    // Unscheduling everything from inside the callback frees it once the callback is over.
    t->onTick = [&] {
        scheduler->unscheduleAllForTarget(t);
        EXPECT_EQ(Ticker::alive, 1);
        // Writing to the target after its last timer was removed shows that it is still there for
        // the rest of the callback.
        t->runs.push_back(-1);
    };
    scheduler->update(0.1f);
    EXPECT_EQ(Ticker::alive, 0);
    EXPECT_EQ(scheduler->targetCount(), 0u);
}

TEST_F(SchedulerTest, TimersScheduledDuringAStepFirstRunOnTheNext) {
    auto* a = new Ticker();
    auto* b = new Ticker();
    a->onTick = [&] {
        // In the second step this schedules the same pair again, which adds no second timer, so
        // each list holds just the 2. If new timers joined the running step, both lists would
        // start with 1.
        scheduler->schedule(kOther, a, 0.0f);
        scheduler->schedule(kTick, b, 0.0f);
    };
    scheduler->schedule(kTick, a, 0.0f);
    run({a, b}, 2, 0.1f);
    EXPECT_EQ(a->otherRuns, (std::vector<int>{2}));
    EXPECT_EQ(b->runs, (std::vector<int>{2}));
    scheduler->unscheduleAll();
    a->release();
    b->release();
}

TEST_F(SchedulerTest, UpdatesRunEveryStepByPriorityBeforeTimers) {
    auto* a = new Ticker();
    auto* b = new Ticker();
    std::vector<std::string> order;
    a->onTick = [&] { order.push_back("timer"); };
    scheduler->schedule(kTick, a, 0.0f);
    // The timer was scheduled first, yet updates go ahead of it, and a lower priority number runs
    // earlier: -1, then 5.
    scheduler->scheduleUpdate(a, 5, [&](float) { order.push_back("a5"); });
    scheduler->scheduleUpdate(b, -1, [&](float) { order.push_back("b-1"); });
    scheduler->update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"b-1", "a5", "timer"}));

    order.clear();
    scheduler->pauseTarget(b);
    scheduler->update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"a5", "timer"}));

    order.clear();
    scheduler->unscheduleUpdate(a);
    scheduler->unscheduleUpdate(b);
    EXPECT_FALSE(scheduler->isUpdateScheduled(b));
    // The update was the one thing holding b, so its count falls to the test's own reference.
    // Target a keeps its timer, which still runs below.
    EXPECT_EQ(b->retainCount(), 1u);
    scheduler->update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"timer"}));
    scheduler->unscheduleAll();
    a->release();
    b->release();
}

}  // namespace
