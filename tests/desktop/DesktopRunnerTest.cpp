/*
 * Drives DesktopRunner through whole runs with small probe applications and checks what the game
 * side saw: frames, clock readings, lifecycle hooks, log lines, touches and keys. A test fills in
 * the options, hangs callbacks on a ProbeApplication and calls run(), which returns only when the
 * run has ended, so the results are compared afterwards. Input for the windowed tests is queued
 * from the launch callback, ahead of the first frame. The director, DesktopJava and the log sink
 * are shared by the process, so the fixture resets them around each test.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/app/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "host/desktop/DesktopRunner.h"
#include "host/java/DesktopJava.h"
#include "net/JavaBridge.h"

namespace {

namespace fs = std::filesystem;

// An application that notes its hooks and runs a callback on every frame of its scene.
class ProbeApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        // The headless clock steps by this interval, so the expected times in the clock test
        // depend on it.
        director->setAnimationInterval(1.0 / 30.0);
        engine::Scene* scene = engine::Scene::create();
        director->runWithScene(scene);
        scene->schedule(
            [this](float) {
                // Counted before the callback, so frames are numbered from 1 and a callback that
                // stops the run at frame 3 leaves the count at 3.
                ++frames;
                if (onFrame) onFrame(frames);
            },
            "probe");
        // Called once the scene is in place but before a frame has run; events pushed here are
        // already waiting when the runner first looks at the queue.
        if (onLaunch) onLaunch();
        return true;
    }
    // The hooks are noted in call order in one list, so a test can check their sequence as well as
    // their presence.
    void applicationDidEnterBackground() override { hooks.push_back("background"); }
    void applicationWillEnterForeground() override { hooks.push_back("foreground"); }
    void applicationPauseSounds() override { hooks.push_back("pause sounds"); }
    void applicationResumeSounds() override { hooks.push_back("resume sounds"); }

    std::function<void()> onLaunch;
    std::function<void(int frame)> onFrame;
    std::vector<std::string> hooks;
    int frames = 0;
};

// Gives a test its own temporary folder for cache, cloud and package, so nothing a run writes is
// found by another test.
class DesktopRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tembolaria-runner-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place with a unique suffix, which is why it
        // needs the string's writable buffer.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // The slash belongs to the root, because paths are built by plain appending, such as root
        // + "last.png".
        root = pattern + "/";
        options.cache = root + "cache";
        options.cloud = root + "cloud";
        options.package = root + "package";
        engine::setLogSink([](const std::string&) {});
        // A run before may have ended the director or left its scene.
        engine::Director::getInstance()->reset();
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        DesktopJava::getInstance().uninstall();
        engine::setLogSink(nullptr);
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // the teardown.
        fs::remove_all(root, ec);
    }

    std::string root;
    DesktopOptions options;
};

TEST_F(DesktopRunnerTest, ForcedStopEndsTheRunAfterTheCurrentFrame) {
    options.headless = true;
    // Well above the frame that asks for the stop, so a count of 3 can only come from the request
    // and not from the frame limit.
    options.frames = 10;
    options.screenshot = root + "last.png";
    ProbeApplication app;
    app.onFrame = [](int frame) {
        if (frame == 3) {
            EXPECT_TRUE(forceCloseProcess());
        }
    };
    DesktopRunner runner(options);
    EXPECT_EQ(runner.run(app), 0);
    EXPECT_EQ(app.frames, 3);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), 3u) << "the frame that asked is finished";
    EXPECT_TRUE(DesktopJava::getInstance().isStopRequested());
    // The screenshot is written even when the run ends before its frame limit.
    EXPECT_TRUE(fs::exists(root + "last.png"));
}

TEST_F(DesktopRunnerTest, HeadlessFramesMoveTheClockOneFrameIntervalOnFromTheGivenStart) {
    options.headless = true;
    options.frames = 4;
    options.clockMillis = 1767000000000;
    ProbeApplication app;
    std::vector<std::int64_t> micros;
    app.onFrame = [&](int frame) {
        micros.push_back(engine::Clock::nowMicros());
        // From the second frame on the game runs at its circus rate: the step follows the interval.
        if (frame == 2) engine::Director::getInstance()->setAnimationInterval(1.0 / 20.0);
    };
    DesktopRunner runner(options);
    EXPECT_EQ(runner.run(app), 0);
    // The option is in milliseconds and the clock reads microseconds, hence the factor of 1000.
    const std::int64_t start = 1767000000000LL * 1000;
    // Frame 1 reads the start itself. A step of 1/30 s adds 33333; frame 2 then sets 1/20 s, so
    // frames 3 and 4 follow 50000 apart: 33333 + 50000 = 83333, then 133333.
    EXPECT_EQ(micros, (std::vector<std::int64_t>{start, start + 33333, start + 83333, start + 133333}));
}

TEST_F(DesktopRunnerTest, StorePurchaseSendsTheGameToTheBackgroundAndBackBeforeTheNextFrame) {
    options.headless = true;
    options.frames = 4;
    ProbeApplication app;
    std::vector<std::string> hooksAtFrame3;
    app.onFrame = [&](int frame) {
        if (frame == 2) {
            EXPECT_TRUE(sendRequestForInApp("com.lanternbay.bananas.small"));
        }
        // Copied at frame 3 because the purchase was made in frame 2: the copy shows that the
        // whole round trip took place between the two frames, before the end of the run adds its
        // own hook.
        if (frame == 3) hooksAtFrame3 = app.hooks;
    };
    DesktopRunner runner(options);
    EXPECT_EQ(runner.run(app), 0);
    EXPECT_EQ(app.frames, 4);
    EXPECT_EQ(hooksAtFrame3, (std::vector<std::string>{"background", "pause sounds", "foreground", "resume sounds"}));
    // The end of a headless run saves as closing the window does.
    std::vector<std::string> atEnd = hooksAtFrame3;
    atEnd.push_back("background");
    EXPECT_EQ(app.hooks, atEnd);
}

// The run's log: every line of both kinds in the cache folder's log file, the debug ones on the
// output only with --verbose; the next run in the process starts with neither.
TEST_F(DesktopRunnerTest, EveryLineGoesToTheCacheFoldersLogFileAndVerboseIsTheRunsOwn) {
    // The verbose run goes first, so the quiet one also shows that the setting was not carried
    // over. Both use the same cache folder, which lets the second pass detect leftover lines.
    for (bool verbose : {true, false}) {
        options.headless = true;
        options.frames = 3;
        options.verbose = verbose;
        ProbeApplication app;
        std::vector<bool> verboseDuringRun;
        app.onFrame = [&](int frame) {
            engine::log("state %d -> %d", frame, frame + 1);
            engine::logDebug("tick %d", frame);
            verboseDuringRun.push_back(engine::isLogVerbose());
        };
        DesktopRunner runner(options);
        EXPECT_EQ(runner.run(app), 0);
        // One reading per frame, three in all, each equal to the option of this pass.
        EXPECT_EQ(verboseDuringRun, std::vector<bool>(3, verbose));
        EXPECT_FALSE(engine::isLogVerbose());
        engine::log("after the run");
        std::ifstream in(root + "cache/" + DesktopRunner::kLogFileName);
        const std::string file((std::istreambuf_iterator<char>(in)), {});
        // The tick lines are debug lines and are expected in the file on the quiet pass too.
        for (const char* line : {"state 1 -> 2\n", "tick 1\n", "state 3 -> 4\n", "tick 3\n"}) {
            EXPECT_NE(file.find(line), std::string::npos) << line << " in\n" << file;
        }
        EXPECT_EQ(file.find("after the run"), std::string::npos) << "the file is closed with the run";
        // Looks for a second "tick 1" after the first. With three frames there is no "tick 10" to
        // match by accident, so a second hit could only be left from the earlier pass.
        EXPECT_EQ(file.find("tick 1", file.find("tick 1") + 1), std::string::npos) << "each run starts it afresh";
    }
}

// Window events as the window system sends them, on SDL's dummy video driver.
TEST_F(DesktopRunnerTest, WindowEventsReachTheApplicationsHooksAndClosingTakesTheQuitPath) {
    // No frame limit is set here; the queued SDL_QUIT is what ends the run.
    options.headless = false;
    ProbeApplication app;
    app.onLaunch = [] {
        auto push = [](Uint8 windowEvent) {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = windowEvent;
            // SDL copies the event into its queue, so a local variable is enough. A failed ASSERT
            // leaves only this lambda, not the test.
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        };
        push(SDL_WINDOWEVENT_FOCUS_GAINED);  // already in front: nothing to do
        push(SDL_WINDOWEVENT_MINIMIZED);
        push(SDL_WINDOWEVENT_FOCUS_LOST);  // already in the background
        push(SDL_WINDOWEVENT_RESTORED);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    };
    DesktopRunner runner(options);
    EXPECT_EQ(runner.run(app), 0);
    // Minimizing gives the first pair, restoring the second, and quitting the last "background".
    // The focus events add nothing, since the application is already in the state they would lead
    // to.
    EXPECT_EQ(app.hooks, (std::vector<std::string>{"background", "pause sounds", "foreground", "resume sounds",
                                                   "background"}));
    EXPECT_EQ(app.frames, 0) << "the quit came before the first frame";
}

// Notes what reaches the game from the mouse and the keyboard.
struct InputProbe : engine::TargetedTouchDelegate, engine::KeypadDelegate {
    bool ccTouchBegan(engine::Touch* touch, engine::Event*) override {
        note("began", touch);
        // Claims the touch, so that its later phases are delivered here as well.
        return true;
    }
    void ccTouchMoved(engine::Touch* touch, engine::Event*) override { note("moved", touch); }
    void ccTouchEnded(engine::Touch* touch, engine::Event*) override { note("ended", touch); }
    void ccTouchCancelled(engine::Touch* touch, engine::Event*) override { note("cancelled", touch); }
    void keyBackClicked() override { events.push_back("back"); }
    // Writes a touch as phase, id and whole view coordinates, such as "began 0 100,200"; the cast
    // drops any fraction.
    void note(const char* phase, engine::Touch* touch) {
        engine::Point p = touch->getLocationInView();
        events.push_back(std::string(phase) + " " + std::to_string(touch->getID()) + " " +
                         std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
    }
    std::vector<std::string> events;
};

TEST_F(DesktopRunnerTest, MouseIsOneFingerEscapeIsTheBackKeyAndAClickClosesANativeAlertFirst) {
    options.headless = false;
    ProbeApplication app;
    InputProbe probe;
    app.onLaunch = [&] {
        engine::Director* director = engine::Director::getInstance();
        director->getTouchDispatcher()->addTargetedDelegate(&probe, 0, true);
        director->getKeypadDispatcher()->addDelegate(&probe);
        // Opened before the queue is read, so the first click meets the alert.
        EXPECT_TRUE(showDeviceAlert("Exiting Game, poor network connection."));
        auto button = [](Uint32 type, int x, int y) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
            SDL_PushEvent(&event);
        };
        button(SDL_MOUSEBUTTONDOWN, 10, 10);  // closes the alert and goes no further
        button(SDL_MOUSEBUTTONUP, 10, 10);
        button(SDL_MOUSEBUTTONDOWN, 100, 200);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = 130;
        motion.motion.y = 210;
        SDL_PushEvent(&motion);
        button(SDL_MOUSEBUTTONUP, 130, 210);
        SDL_Event escape{};
        escape.type = SDL_KEYDOWN;
        escape.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&escape);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    DesktopRunner runner(options);
    EXPECT_EQ(runner.run(app), 0);
    // Neither half of the click at 10,10 appears, so the alert took the release along with the
    // press. The second press, the motion and the release share id 0, the mouse's finger.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"began 0 100,200", "moved 0 130,210", "ended 0 130,210", "back"}));
    // The probe is a local of this test while the dispatchers belong to the shared director, so it
    // is taken off both before it goes out of scope.
    engine::Director::getInstance()->getTouchDispatcher()->removeAllDelegates();
    engine::Director::getInstance()->getKeypadDispatcher()->removeDelegate(&probe);
    engine::AutoreleasePool::shared().drain();  // the ended touch; no frame ran to drain it
}

}  // namespace
