#pragma once

#include <SDL.h>

#include <memory>

#include "engine/app/Application.h"
#include "host/desktop/DesktopOptions.h"
#include "host/desktop/NoticeOverlay.h"
#include "host/desktop/PinchGesture.h"
#include "host/desktop/ScriptedEvents.h"

// Drives one run of the game: sets up the folders and the Java side, the drawing target (window
// or offscreen), and feeds the run loop with input, lifecycle events and frame pacing.
class DesktopRunner {
public:
    // In the cache folder: every line of the run's log, the debug lines included.
    static constexpr const char* kLogFileName = "tembolaria.log";

    explicit DesktopRunner(DesktopOptions options);
    // The process's exit code.
    int run(engine::Application& application);

private:
    bool prepareFolders();
    bool windowFrame();
    bool headlessFrame();
    bool beforeFrame();
    void pace();
    void handleEvent(const SDL_Event& event);
    void playScripted(int frame);
    void play(const ScriptedEvents::Entry& entry);
    void saveScreenshots(int frame);
    bool saveScreenshot(const std::string& path);
    void toBackground();
    void toForeground();
    void touch(PinchGesture::Phase phase, int id, const engine::Point& viewPoint);
    engine::Point viewPoint(int x, int y) const;
    // The game-server limits the command line gave.
    void applyServerLimits();
    void takeKeyboardFocus();
    void windowPixel(const engine::Point& viewPoint, int& x, int& y) const;

    DesktopOptions options_;
    engine::Application* application_ = nullptr;
    PinchGesture pinch_;
    std::unique_ptr<NoticeOverlay> overlay_;
    engine::Application::FrameSource headlessSource_;
    bool inBackground_ = false;
    bool mouseDown_ = false;
    bool ctrlHeld_ = false;  // from the key events: the modifier state may lag behind a click
    bool storeTripPending_ = false;
    bool quitting_ = false;
    bool screenshotFailed_ = false;
    ScriptedEvents script_;
    int framesRun_ = 0;
    std::uint64_t nextFrameTicks_ = 0;
};
