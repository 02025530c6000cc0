/*
 * Pins down what one director step does and in which order: timers, actions, drawing, then the
 * drain of the autorelease pool. The fixture puts a timer, an action and a draw hook on one shared
 * target, and each adds its name to a list that the tests compare. Other tests drive mainLoop
 * against the engine clock to check how the time step is measured, and use reference counts to
 * check when the scheduler and the action manager let a target go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Clock.h"
#include "engine/actions/DelayTime.h"
#include "engine/app/Director.h"
#include "engine/actions/RepeatForever.h"
#include "engine/app/Scheduler.h"
#include "engine/actions/Sequence.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Probe : Ref {
    // Counts live instances, so a test can tell that an object was destroyed without touching its
    // memory.
    static int alive;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
};
int Probe::alive = 0;

class DirectorTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        director = Director::getInstance();
        target = new Probe();
    }
    void TearDown() override {
        // The reset comes first because the timers and actions hold target and their callbacks
        // capture this fixture. Once they are gone, the release below gives up the last reference.
        director->reset();
        target->release();
        EngineFixture::TearDown();
    }

    // One timer, one action, the renderer: each notes its turn, and the pool's state at the time.
    void instrument() {
        // Interval 0 makes the timer run in every step, and the sequence below takes no time, so
        // one unpaused step gives exactly one entry from each.
        director->getScheduler()->schedule([this](float) { order.push_back("timer"); }, target, "t", 0.0f);
        director->getActionManager()->addAction(
            RepeatForever::create(Sequence::create(CallFunc::create([this] { order.push_back("action"); }))),
            target);
        director->setFrameRenderer([this] {
            order.push_back("draw");
            // Something autoreleased this frame is still alive while drawing.
            drawSawPool = AutoreleasePool::shared().contains(autoreleased);
        });
    }

    Director* director = nullptr;
    Probe* target = nullptr;
    // The pool owns this object after autorelease, so the pointer is good for an address
    // comparison during the frame but must not be followed once the step has drained the pool.
    Probe* autoreleased = nullptr;
    bool drawSawPool = false;
    std::vector<std::string> order;
};

}  // namespace

TEST_F(DirectorTest, StepRunsTimersThenActionsThenDrawingThenDrainsThePool) {
    instrument();
    // SetUp has already counted target, so zeroing here leaves the autoreleased object alone in
    // the count: it goes from 0 to 1 and back to 0 at the drain.
    Probe::alive = 0;
    autoreleased = new Probe();
    autoreleased->autorelease();
    director->step(1.0f / 60.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "action", "draw"}));
    EXPECT_TRUE(drawSawPool);
    EXPECT_EQ(Probe::alive, 0);  // drained at the end of the frame
    EXPECT_EQ(AutoreleasePool::shared().size(), 0u);
    EXPECT_EQ(director->getTotalFrames(), 1u);
}

TEST_F(DirectorTest, PausedDirectorSkipsTimersAndActionsButDrawsAndDrains) {
    instrument();
    director->pause();
    EXPECT_TRUE(director->isPaused());
    Probe::alive = 0;
    autoreleased = new Probe();
    autoreleased->autorelease();
    // A paused step still counts as a frame, but its 0.5 seconds are not added to the total time.
    // After the resume below, the total is 0.5 and not 1.0.
    director->step(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"draw"}));
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_DOUBLE_EQ(director->getTotalTime(), 0.0);
    EXPECT_EQ(director->getTotalFrames(), 1u);

    director->resume();
    order.clear();
    director->step(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "action", "draw"}));
    EXPECT_DOUBLE_EQ(director->getTotalTime(), 0.5);
}

TEST_F(DirectorTest, ActionsAdvanceOnlyThroughTheDirectorStep) {
    bool fired = false;
    director->getActionManager()->addAction(
        Sequence::create(DelayTime::create(1.0f), CallFunc::create([&] { fired = true; })), target);
    Clock::advanceSeconds(10.0);  // time passing on the clock alone moves nothing
    EXPECT_FALSE(fired);
    // 29 steps of 1/30 second come to about 0.97, short of the one-second delay; the thirtieth
    // completes it, and the call that follows in the sequence fires in that same step.
    stepFrames(29, 1.0f / 30.0f);
    EXPECT_FALSE(fired);
    stepFrames(1, 1.0f / 30.0f);
    EXPECT_TRUE(fired);
}

TEST_F(DirectorTest, FrameIntervalEndAndMainLoopTiming) {
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    director->setAnimationInterval(1.0 / 30.0);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30.0);
    director->setAnimationInterval(0);  // refused
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30.0);

    // mainLoop measures dt on the engine clock; the first frame and the first after a resume are 0.
    director->mainLoop();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.0f);
    Clock::advanceMicros(50'000);
    director->mainLoop();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.05f);
    // Half a minute passes while paused and another half after the resume. The first loop after
    // the resume has to start measuring afresh, or timers and actions would get a jump of many
    // seconds.
    director->pause();
    Clock::advanceSeconds(30.0);
    director->mainLoop();
    director->resume();
    Clock::advanceSeconds(30.0);
    director->mainLoop();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.0f);
    Clock::advanceMicros(20'000);
    director->mainLoop();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.02f);
    Clock::advanceMicros(-5'000'000);  // a clock set backwards gives no negative step
    director->mainLoop();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.0f);

    EXPECT_FALSE(director->isEnded());
    director->end();
    EXPECT_TRUE(director->isEnded());
    // Reset clears the ended state and puts the interval back to 1/60, so settings from one run do
    // not reach the next.
    director->reset();
    EXPECT_FALSE(director->isEnded());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
}

TEST_F(DirectorTest, ResetDropsTimersAndActionsAndLetsTargetsGo) {
    instrument();
    // One reference is the fixture's own, one is held by the scheduler and one by the action
    // manager.
    EXPECT_EQ(target->retainCount(), 3u);
    director->reset();
    EXPECT_EQ(target->retainCount(), 1u);
    order.clear();
    director->step(0.1f);
    // No draw entry appears either, so the reset has dropped the frame renderer along with the
    // timer and the action.
    EXPECT_TRUE(order.empty());
}

namespace {
// Does what a scene node does when it goes: drops its own timers and actions in its destructor.
struct SelfCleaning : Ref {
    static int alive;
    SelfCleaning() { ++alive; }
    // If the last reference goes while the scheduler or the action manager is dropping this
    // target, these calls enter that same object again, so it has to accept a removal for a target
    // it is already letting go.
    ~SelfCleaning() override {
        Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
        Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
        --alive;
    }
};
int SelfCleaning::alive = 0;
}  // namespace

TEST_F(DirectorTest, TargetsThatCleanUpInTheirDestructorMayGoFromInsideTheirOwnCallbacks) {
    Scheduler* scheduler = director->getScheduler();
    ActionManager* actions = director->getActionManager();
    auto* node = new SelfCleaning();
    auto* other = new SelfCleaning();
    // The owner lets go; the last timer and action end from inside their own callbacks.
    scheduler->schedule(
        [&](float) {
            // At this point the scheduler and the action manager hold the only references to node.
            // Removing both from inside the timer leads to its destruction, which must wait until
            // this callback no longer needs its timer.
            scheduler->unscheduleAllForTarget(node);
            actions->removeAllActionsFromTarget(node);
        },
        node, "end", 0.5f);
    actions->addAction(RepeatForever::create(DelayTime::create(0.1f)), node);
    actions->addAction(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] {
                                            actions->removeAllActionsFromTarget(other);
                                        })),
                       other, true);
    scheduler->schedule([](float) {}, other, "idle", 0.0f, true);
    EXPECT_TRUE(actions->isTargetPaused(other));
    EXPECT_TRUE(scheduler->isTargetPaused(other));
    // From here both objects live on the references held by their timers and actions.
    node->release();
    other->release();
    stepFrames(2, 0.25f);
    EXPECT_EQ(SelfCleaning::alive, 1);  // `other` is paused: its action has not run
    // Pausing is kept separately by the action manager and the scheduler: this resumes the action
    // of other and leaves its timer paused. The next 0.25 step completes the delay, and the action
    // removes itself from inside its own callback.
    actions->resumeTarget(other);
    stepFrames(1, 0.25f);
    EXPECT_EQ(SelfCleaning::alive, 1);  // its idle timer still holds it
    scheduler->unscheduleAll();
    EXPECT_EQ(SelfCleaning::alive, 0);
    EXPECT_EQ(scheduler->targetCount(), 0u);
    EXPECT_EQ(actions->targetCount(), 0u);
}
