/*
 * Steps the engine's ActionManager by hand and checks in which step each action reports progress,
 * calls back or ends. A test adds actions to the fixture's target, run() advances the manager by a
 * fixed time, and mark() notes callbacks as "name@step" in one shared list. Most timing checks
 * therefore come down to comparing that list with steps worked out from the durations. Reference
 * counts are checked along the way, so an action or target held too long shows up at the end of
 * the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/app/Director.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Counts its live instances, so that a test can tell whether the manager still holds the target or
// has let it go.
struct Target : Ref {
    static int alive;
    Target() { ++alive; }
    ~Target() override { --alive; }
};
int Target::alive = 0;

// What a drawing action looks like to the manager: records every progress value and its stops.
class Progress : public ActionInterval {
  public:
    static Progress* create(float duration, std::vector<float>* seen, int* stops) {
        auto* p = new Progress(duration, seen, stops);
        // Handed out autoreleased, so a test adds it to the manager and never releases it itself.
        p->autorelease();
        return p;
    }
    void update(float t) override { seen_->push_back(t); }
    void stop() override {
        // Counts only a stop that comes while a target is set, and looks before the base class
        // handles the stop.
        if (target_) ++*stops_;
        ActionInterval::stop();
    }
    // The copy writes to the same list and counter as the original, so their values mix in one
    // record.
    Progress* clone() const override { return create(duration_, seen_, stops_); }
    // Plays the same way as forward: the recorded progress still rises to 1.
    Progress* reverse() const override { return clone(); }

  private:
    Progress(float d, std::vector<float>* seen, int* stops) : ActionInterval(d), seen_(seen), stops_(stops) {}
    // Borrowed from the test body, as is the counter. The body's locals are gone by the time
    // TearDown removes the remaining actions, so a Progress must be over before its test returns.
    std::vector<float>* seen_;
    int* stops_;
};

class ActionTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Target::alive = 0;
        manager = Director::getInstance()->getActionManager();
        // Starts with one reference, which the fixture owns.
        target = new Target();
    }
    void TearDown() override {
        // The order matters: the manager's hold on the target goes first, then the fixture's, then
        // whatever waits in the pool. Only after that must no target be alive.
        manager->removeAllActions();
        // Null when a test has given the reference away.
        if (target) target->release();
        AutoreleasePool::shared().drain();
        EXPECT_EQ(Target::alive, 0);
        EngineFixture::TearDown();
    }

    // A call-function that records the step it ran in under a name.
    CallFunc* mark(const std::string& name) {
        return CallFunc::create([this, name] { marks.push_back(name + "@" + std::to_string(stepNo)); });
    }
    void run(int steps, float dt) {
        for (int i = 0; i < steps; ++i) {
            // Counted before the update, so a callback in the first step reads 1.
            ++stepNo;
            manager->update(dt);
        }
    }

    ActionManager* manager = nullptr;
    Target* target = nullptr;
    // Goes on counting over several run() calls; a test that wants to count from 1 again sets it
    // to 0 itself.
    int stepNo = 0;
    std::vector<std::string> marks;
};

TEST_F(ActionTest, IntervalProgressReachesExactlyOneAndStopsOnce) {
    std::vector<float> seen;
    int stops = 0;
    manager->addAction(Progress::create(1.0f, &seen, &stops), target);
    run(6, 0.25f);
    // Four steps of 0.25 fill the second; the two further steps must add neither a value nor a
    // stop.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(target), 0u);
    // Only the fixture's reference is left, so the manager has dropped its own.
    EXPECT_EQ(target->retainCount(), 1u);

    // Float frame times that only nearly add up still end on the frame they should.
    seen.clear();
    manager->addAction(Progress::create(1.0f, &seen, &stops), target);
    run(60, 1.0f / 60.0f);
    ASSERT_EQ(seen.size(), 60u);
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(target), 0u);
}

// One step length with the marks it must give; steps is an upper limit, since the loop leaves as
// soon as the action is over.
struct TimingCase {
    float dt;
    int steps;
    std::vector<std::string> expected;
};

TEST_F(ActionTest, SequenceEndsComeWhenTheDurationsAddUp) {
    const std::vector<TimingCase> cases = {
        {0.25f, 6, {"a@2", "b@4", "end@4"}},   {0.3f, 6, {"a@2", "b@4", "end@4"}},  // 0.6 >= 0.5, 1.2 >= 1.0
        {0.1f, 12, {"a@5", "b@10", "end@10"}}, {1.0f / 60.0f, 70, {"a@30", "b@60", "end@60"}},
        {2.0f, 2, {"a@1", "b@1", "end@1"}},  // one long step runs every end in order
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt);
        marks.clear();
        stepNo = 0;
        manager->addAction(
            Sequence::create(DelayTime::create(0.5f), mark("a"), DelayTime::create(0.5f), mark("b")), target);
        // One step at a time, to note the step after which the target has no action left. For 0.1
        // the first delay fills in step 5 and the second in step 10, and the last call and the end
        // fall in that same step.
        for (int i = 0; i < c.steps; ++i) {
            run(1, c.dt);
            if (manager->numberOfRunningActionsInTarget(target) == 0) {
                marks.push_back("end@" + std::to_string(stepNo));
                break;
            }
        }
        EXPECT_EQ(marks, c.expected);
    }
}

TEST_F(ActionTest, LeftoverTimeCarriesIntoTheNextPart) {
    // Two halves stepped by 0.4: the second half ends at 1.2, not at 1.6 as it would if the
    // first half's extra 0.3 were dropped.
    manager->addAction(
        Sequence::create(DelayTime::create(0.5f), DelayTime::create(0.5f), mark("end"), nullptr), target);
    // Step 2 reaches 0.8, which ends the first half and gives 0.3 to the second; step 3 brings
    // that to 0.7, past its 0.5.
    run(4, 0.4f);
    EXPECT_EQ(marks, (std::vector<std::string>{"end@3"}));

    marks.clear();
    stepNo = 0;
    manager->addAction(Repeat::create(Sequence::create(DelayTime::create(0.3f), mark("r")), 3), target);
    run(6, 0.2f);  // ends at 0.3, 0.6, 0.9 land in steps 2, 3 and 5
    EXPECT_EQ(marks, (std::vector<std::string>{"r@2", "r@3", "r@5"}));
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(target), 0u);

    marks.clear();
    stepNo = 0;
    manager->addAction(RepeatForever::create(Sequence::create(DelayTime::create(0.3f), mark("f"))), target);
    run(8, 0.2f);  // 0.3, 0.6, 0.9, 1.2, 1.5
    EXPECT_EQ(marks, (std::vector<std::string>{"f@2", "f@3", "f@5", "f@6", "f@8"}));
    // An endless repeat is still running here and is left for TearDown to remove.
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(target), 1u);
}

TEST_F(ActionTest, SpawnEndsEachPartAtItsOwnDuration) {
    auto* spawn = Spawn::create(Sequence::create(DelayTime::create(0.5f), mark("short")),
                                Sequence::create(DelayTime::create(1.0f), mark("long")));
    // A spawn lasts as long as its longest part.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    manager->addAction(Sequence::create(spawn, mark("after")), target);
    run(5, 0.25f);
    // The call after the spawn takes no time, so it runs in step 4, right behind the long part's
    // own call.
    EXPECT_EQ(marks, (std::vector<std::string>{"short@2", "long@4", "after@4"}));
}

TEST_F(ActionTest, RepeatAndSpawnPartsEndOnTheFrameTheirTimeNearlyAddsUpTo) {
    // Tenths never add up exactly in floats; each part still ends, at exactly 1, on its own frame.
    std::vector<float> rounds, shortPart, longPart;
    // One counter for all three Progress actions, so the totals below are sums over the repeat and
    // both spawn parts.
    int stops = 0;
    manager->addAction(Repeat::create(Progress::create(0.5f, &rounds, &stops), 2), target);
    manager->addAction(Spawn::create(Progress::create(0.5f, &shortPart, &stops),
                                     Progress::create(1.0f, &longPart, &stops)),
                       target);
    run(5, 0.1f);
    // Compared with exactly 1, so a round that stopped at a value just under it would not be
    // counted.
    EXPECT_EQ(std::count(rounds.begin(), rounds.end(), 1.0f), 1);
    ASSERT_EQ(shortPart.size(), 5u);
    EXPECT_EQ(shortPart.back(), 1.0f);
    EXPECT_EQ(stops, 2);  // the repeat's first round and the spawn's short part
    run(5, 0.1f);
    EXPECT_EQ(std::count(rounds.begin(), rounds.end(), 1.0f), 2);
    EXPECT_EQ(rounds.back(), 1.0f);
    // The short part gets no further updates while the long one runs on.
    EXPECT_EQ(shortPart.size(), 5u);
    ASSERT_EQ(longPart.size(), 10u);
    EXPECT_EQ(longPart.back(), 1.0f);
    // The second round and the long part add one stop each to the two from before.
    EXPECT_EQ(stops, 4);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(target), 0u);
}

TEST_F(ActionTest, InstantBodiesRunOncePerRunAndRepeatCounts) {
    manager->addAction(Repeat::create(mark("x"), 3), target);
    manager->addAction(RepeatForever::create(Sequence::create(mark("y"))), target);
    run(2, 0.1f);
    // A counted repeat of an instant body does all three rounds in one step. The endless one does
    // a single round per step; repeating an instant body until time ran out would never return.
    EXPECT_EQ(marks, (std::vector<std::string>{"x@1", "x@1", "x@1", "y@1", "y@2"}));
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(target), 1u);
}

TEST_F(ActionTest, StoppingAnActionInsideItsOwnCallbackIsSafe) {
    Sequence* seq = nullptr;
    // The callback captures seq by reference because the pointer is only set once create has
    // returned, well before the callback runs.
    seq = Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                               marks.push_back("stop");
                               manager->removeAction(seq);
                           }),
                           mark("never"));
    manager->addAction(seq, target);
    run(4, 0.25f);
    // The removal comes in step 2, in the middle of the sequence's own update; the call behind it
    // must not run any more, in that step or later.
    EXPECT_EQ(marks, (std::vector<std::string>{"stop"}));
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(target), 0u);

    // Stopping everything of the target from a repeat's body, with other actions queued behind it.
    marks.clear();
    manager->addAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] {
                                                                  marks.push_back("all");
                                                                  manager->removeAllActionsFromTarget(target);
                                                              }))),
                       target);
    // Due in the same step as the callback above but added after it, so the removal must reach it
    // before its turn.
    manager->addAction(Sequence::create(DelayTime::create(0.25f), mark("behind")), target);
    run(3, 0.25f);
    EXPECT_EQ(marks, (std::vector<std::string>{"all"}));
}

TEST_F(ActionTest, ReleasingTheTargetInsideAnEndCallbackIsSafe) {
    Target* t = target;
    // Cleared so that TearDown does not release the same reference a second time.
    target = nullptr;  // the callback owns it now
    manager->addAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                                            t->release();
                                            marks.push_back("released");
                                            EXPECT_EQ(Target::alive, 1);  // held until the action is over
                                        }),
                                        mark("still")),
                       t);
    run(3, 0.25f);
    // The release does not cut the sequence short: the next call still runs in step 2.
    EXPECT_EQ(marks, (std::vector<std::string>{"released", "still@2"}));
    EXPECT_EQ(Target::alive, 0);
    // With the action over, the manager has let the target go and keeps no entry for it.
    EXPECT_EQ(manager->targetCount(), 0u);
}

TEST_F(ActionTest, PauseResumeAndTags) {
    auto* seq = Sequence::create(DelayTime::create(1.0f), mark("tagged"));
    seq->setTag(7);
    manager->addAction(seq, target);
    manager->addAction(Sequence::create(DelayTime::create(1.0f), mark("plain")), target);
    // A tag is looked up per target, and one that no action carries gives null.
    EXPECT_EQ(manager->getActionByTag(7, target), seq);
    EXPECT_EQ(manager->getActionByTag(8, target), nullptr);

    run(2, 0.25f);
    manager->pauseTarget(target);
    // These steps raise stepNo but must not move the paused actions.
    run(10, 0.25f);
    EXPECT_TRUE(marks.empty());
    manager->resumeTarget(target);
    // Removed halfway through its second, so only the untagged sequence can still report.
    manager->removeActionByTag(7, target);
    run(2, 0.25f);
    // 0.5 passes in steps 1 and 2, steps 3 to 12 are paused, and the other 0.5 passes in steps 13
    // and 14.
    EXPECT_EQ(marks, (std::vector<std::string>{"plain@14"}));  // the paused time did not count

    // Several with one tag go together; the others stay.
    auto* a = DelayTime::create(5.0f);
    auto* b = DelayTime::create(5.0f);
    auto* c = DelayTime::create(5.0f);
    a->setTag(3);
    b->setTag(3);
    for (Action* x : {static_cast<Action*>(a), static_cast<Action*>(b), static_cast<Action*>(c)})
        manager->addAction(x, target);
    manager->removeAllActionsByTag(3, target);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(target), 1u);
}

TEST_F(ActionTest, ActionsStartedDuringAStepBeginOnTheNext) {
    manager->addAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                                            manager->addAction(
                                                Sequence::create(DelayTime::create(0.5f), mark("inner")),
                                                target);
                                        })),
                       target);
    run(5, 0.25f);
    // The outer call comes in step 2. The inner delay gets its first 0.25 in step 3 and ends in
    // step 4; had it also been stepped in step 2, it would have ended in step 3.
    EXPECT_EQ(marks, (std::vector<std::string>{"inner@4"}));
}

TEST_F(ActionTest, ARunningActionCannotRunTwice) {
    auto* d = DelayTime::create(1.0f);
    manager->addAction(d, target);
    // The second add is refused with a log line and leaves the running action as it is.
    manager->addAction(d, target);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(target), 1u);
    EXPECT_TRUE(logContains("already running"));
}

TEST_F(ActionTest, CloneAndReverse) {
    std::vector<float> seen;
    int stops = 0;
    auto* seq = Sequence::create(mark("a"), Progress::create(0.5f, &seen, &stops), mark("b"));
    // The original only serves as a pattern and is never run itself. The reversed copy is added
    // first, so its marks come first within each step.
    manager->addAction(seq->reverse(), target);
    manager->addAction(seq->clone(), target);
    run(3, 0.25f);
    // Backward b comes at once and a after the 0.5 of progress, in step 2; the forward copy has
    // them the other way round.
    EXPECT_EQ(marks, (std::vector<std::string>{"b@1", "a@1", "a@2", "b@2"}));

    auto* spawn =
        Spawn::create(DelayTime::create(1.0f), Sequence::create(DelayTime::create(0.25f), mark("s")));
    marks.clear();
    stepNo = 0;
    // Backward the short part ends with the long one: it starts at 0.75, with its call first.
    manager->addAction(spawn->reverse(), target);
    run(4, 0.25f);
    // Three steps of 0.25 reach 0.75, where the short part begins.
    EXPECT_EQ(marks, (std::vector<std::string>{"s@3"}));
}

}  // namespace
