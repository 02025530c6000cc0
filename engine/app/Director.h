#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Point.h"
#include "engine/base/Size.h"

namespace engine {

class ActionManager;
class KeypadDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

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

    // Called once per frame after timers, actions and the scene's drawing; whatever it draws
    // lies over the scene.
    using FrameRenderer = std::function<void()>;
    void setFrameRenderer(FrameRenderer renderer) { renderer_ = std::move(renderer); }

    uint64_t getTotalFrames() const { return totalFrames_; }
    // Seconds of steps that ran timers and actions (paused frames do not count).
    double getTotalTime() const { return totalTime_; }
    float getDeltaTime() const { return deltaTime_; }

    // Back to the state of a fresh start: no timers, no actions, no scenes, defaults everywhere.
    void reset();

    // Scenes. The first scene starts at once; a replaced, pushed or popped scene changes at the
    // start of the next step, so the scene that asked finishes its callback first.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return runningScene_; }
    std::size_t sceneCount() const { return scenes_.size(); }

    // Drawing target: a window or an offscreen surface. The director owns what initWindow and
    // initOffscreen make; setRenderer takes one the caller keeps. Without a target nothing draws.
    bool initOffscreen(int widthPixels, int heightPixels);
    bool initWindow(const char* title, int widthPixels, int heightPixels);
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return target_; }
    // Draws the running scene into the target (step() does it once a frame, before the frame
    // hook, and shows a window's picture after the hook).
    void drawScene();

    // The window in points. A design size, when set, is the window's size in points and the
    // target is scaled to show it; otherwise a point is a pixel. 960 x 640 with no target.
    void setDesignResolutionSize(float width, float height);
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const { return getWinSize(); }
    Point getVisibleOrigin() const { return Point(); }
    // The asset scale the game picks its pictures by; it does not change drawing.
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return contentScaleFactor_; }
    // View coordinates (origin top-left) to GL coordinates (origin bottom-left) and back.
    Point convertToGL(const Point& viewPoint) const;
    Point convertToUI(const Point& glPoint) const;

    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_.get(); }

  private:
    Director();
    ~Director();

    void applyPendingScene();
    void setScene(Scene* scene);
    void applyDesignScale();

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    FrameRenderer renderer_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;
    std::vector<Scene*> scenes_;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool popPending_ = false;
    bool replacePending_ = false;
    Renderer* target_ = nullptr;
    std::unique_ptr<Renderer> ownedTarget_;
    Size designSize_;
    float contentScaleFactor_ = 1;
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
