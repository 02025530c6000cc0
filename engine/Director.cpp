/*
 * Advances the game one frame per call. mainLoop turns clock readings into a delta and hands it to
 * step, which runs timers, actions, the renderer and the pool drain in that order. A flag makes
 * the first mainLoop frame after a reset or a resume from pause count as zero time.
 */
#include "engine/Director.h"

#include <algorithm>

#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/Scheduler.h"

namespace engine {

Director* Director::getInstance() {
    static Director* director = new Director();  // lives for the whole process
    return director;
}

Director::Director() : scheduler_(new Scheduler()), actionManager_(new ActionManager()) {}

Director::~Director() {
    delete actionManager_;
    delete scheduler_;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) animationInterval_ = seconds;
}

void Director::pause() { paused_ = true; }

void Director::resume() {
    // Without this check, resuming a director that is not paused would lose one frame's time.
    if (!paused_) return;
    paused_ = false;
    // The time spent paused is not a frame's worth of progress.
    nextDeltaTimeZero_ = true;
}

void Director::step(float dt) {
    deltaTime_ = std::max(0.0f, dt);
    ++totalFrames_;
    if (!paused_) {
        totalTime_ += deltaTime_;
        scheduler_->update(deltaTime_);
        actionManager_->update(deltaTime_);
    }
    if (renderer_) {
        // Called through a copy, so a renderer that replaces or clears renderer_ does not destroy
        // the function while it runs.
        FrameRenderer renderer = renderer_;
        renderer();
    }
    AutoreleasePool::shared().drain();
}

void Director::mainLoop() {
    const int64_t now = Clock::nowMicros();
    float dt = 0;
    // A clock that went backwards gives 0; 16667 microseconds give about 0.0167 s.
    if (!nextDeltaTimeZero_) dt = static_cast<float>(std::max<int64_t>(0, now - lastFrameMicros_) / 1e6);
    nextDeltaTimeZero_ = false;
    lastFrameMicros_ = now;
    step(dt);
}

void Director::reset() {
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    AutoreleasePool::shared().drain();
    renderer_ = nullptr;
    animationInterval_ = 1.0 / 60.0;
    paused_ = false;
    ended_ = false;
    nextDeltaTimeZero_ = true;
    lastFrameMicros_ = 0;
    totalFrames_ = 0;
    totalTime_ = 0;
    deltaTime_ = 0;
}

}  // namespace engine
