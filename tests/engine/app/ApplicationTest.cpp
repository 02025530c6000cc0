/*
 * Checks the application life cycle: run calls the launch hook, then drives director steps for as
 * long as a frame source answers true and the director has not ended. A test subclass writes each
 * hook to a list and counts a timer, so both the order of calls and the number of frames can be
 * compared. The director is shared state, so the tests that run frames reset it before their app
 * goes out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/base/AutoreleasePool.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Owner : Ref {};

class RecordingApp : public Application {
  public:
    bool applicationDidFinishLaunching() override {
        hooks.push_back("launch");
        if (launchOk) {
            Director::getInstance()->setAnimationInterval(1.0 / 30.0);
            // The lambda captures this and the target is a member of the app, so the timer has to
            // be dropped while the app still exists; the tests do that with the director's reset.
            Director::getInstance()->getScheduler()->schedule([this](float) { ++ticks; }, &owner, "tick",
                                                              1.0f);
        }
        return launchOk;
    }
    void applicationDidEnterBackground() override { hooks.push_back("background"); }
    void applicationWillEnterForeground() override { hooks.push_back("foreground"); }
    void applicationPauseSounds() override { hooks.push_back("pauseSounds"); }
    void applicationResumeSounds() override { hooks.push_back("resumeSounds"); }

    bool launchOk = true;
    int ticks = 0;
    std::vector<std::string> hooks;
    Owner owner;
};

using ApplicationTest = EngineFixture;

TEST_F(ApplicationTest, RunLaunchesThenDrivesFramesOnTheClock) {
    RecordingApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    // The first frame only starts the clock; 30 more frames of 1/30 s make the one-second tick.
    EXPECT_EQ(app.run(Application::headlessFrames(31)), 0);
    EXPECT_EQ(app.hooks, (std::vector<std::string>{"launch"}));
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 31u);
    EXPECT_EQ(app.ticks, 1);
    Director::getInstance()->reset();
}

TEST_F(ApplicationTest, FailedLaunchRunsNoFrameAndEndStopsTheLoop) {
    {
        RecordingApp app;
        app.launchOk = false;
        // A refused launch gives exit code 1 without a single step. The hook also returned before
        // scheduling its timer, so this app can go out of scope without a reset.
        EXPECT_EQ(app.run(Application::headlessFrames(10)), 1);
        EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);

    RecordingApp app;
    int frames = 0;
    Application::FrameSource source = [&] {
        // The third call ends the director yet still returns true, since 3 is below 100. The loop
        // therefore has to look at the ended state after asking the source: two frames have run by
        // then and a third must not.
        if (++frames == 3) Director::getInstance()->end();
        return frames < 100;
    };
    EXPECT_EQ(app.run(source), 0);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 2u);
    Director::getInstance()->reset();
}

// Input between frames may drop the last reference to a node and end the run (the exit dialog's
// Yes): the frame that would have let go of it never comes, so the run lets go on its way out.
TEST_F(ApplicationTest, AnEndBetweenFramesStillLetsGoOfWhatTheInputDropped) {
    struct Watched : Ref {
        explicit Watched(bool& gone) : gone(gone) {}
        ~Watched() override { gone = true; }
        bool& gone;
    };
    bool gone = false;
    RecordingApp app;
    int frames = 0;
    Application::FrameSource source = [&] {
        if (++frames == 2) {
            (new Watched(gone))->autorelease();
            Director::getInstance()->end();
        }
        return true;
    };
    EXPECT_EQ(app.run(source), 0);
    EXPECT_TRUE(gone);
    Director::getInstance()->reset();
}

TEST_F(ApplicationTest, HooksAreVirtualThroughTheBase) {
    RecordingApp app;
    Application* base = &app;
    base->applicationDidEnterBackground();
    base->applicationPauseSounds();
    base->applicationWillEnterForeground();
    base->applicationResumeSounds();
    EXPECT_EQ(app.hooks,
              (std::vector<std::string>{"background", "pauseSounds", "foreground", "resumeSounds"}));
}

}  // namespace
