#pragma once

#include <functional>

namespace engine {

// The game's application derives from this and overrides the five hooks; the desktop program
// (or a test) then calls run() with a frame source.
class Application {
  public:
    // Called before every frame; returns false to stop the loop. It is where the desktop program
    // handles window events and paces frames, and where headless runs advance the clock.
    using FrameSource = std::function<bool()>;

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application being run, or null.
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void applicationResumeSounds() {}
    virtual void applicationPauseSounds() {}

    // Calls the launch hook, then runs one director frame per call of the source until the source
    // says stop or the director is ended. Returns 0, or 1 when launching failed.
    int run(const FrameSource& frames);

    // A source for headless runs: `frames` frames, setting the manual clock one director frame
    // interval further before each frame after the first.
    static FrameSource headlessFrames(int frames);
};

}  // namespace engine
