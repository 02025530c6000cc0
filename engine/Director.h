#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class ActionManager;
class Scheduler;

// The one director of the run: owns the scheduler and the action manager and advances the game
// one frame at a time. Headless runs and tests call step(dt) themselves; the run loop calls
// mainLoop(), which takes dt from the engine clock.
class Director {
  public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }

    // Seconds between frames the run loop aims for; 1/60 until set.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    // A paused director skips timers and actions but still draws and drains the pool.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Asks the run loop to stop after the current frame.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    // One frame: timers, then actions, then drawing, then the autorelease pool.
    void step(float dt);
    // One frame with dt measured on the engine clock since the previous one.
    void mainLoop();

    // Called once per frame after timers and actions; the scene graph draws here.
    using FrameRenderer = std::function<void()>;
    void setFrameRenderer(FrameRenderer renderer) { renderer_ = std::move(renderer); }

    uint64_t getTotalFrames() const { return totalFrames_; }
    // Seconds of steps that ran timers and actions (paused frames do not count).
    double getTotalTime() const { return totalTime_; }
    float getDeltaTime() const { return deltaTime_; }

    // Back to the state of a fresh start: no timers, no actions, defaults everywhere.
    void reset();

  private:
    Director();
    ~Director();

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    FrameRenderer renderer_;
    double animationInterval_ = 1.0 / 60.0;
    bool paused_ = false;
    bool ended_ = false;
    bool nextDeltaTimeZero_ = true;
    int64_t lastFrameMicros_ = 0;
    uint64_t totalFrames_ = 0;
    double totalTime_ = 0;
    float deltaTime_ = 0;
};

}  // namespace engine
