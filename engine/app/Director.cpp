/*
 * Drives the frames and keeps the scene stack. mainLoop measures the time since the last frame and
 * hands it to step, which applies a waiting scene switch, advances timers and then actions unless
 * paused, draws, runs the hook, presents and drains the autorelease pool. Scene changes are
 * recorded and take effect at the start of the next step, except that a first scene starts at
 * once. The stack holds the references to its scenes, while runningScene_ is a plain pointer.
 */
#include "engine/app/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Color.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Scene.h"
#include "engine/app/Scheduler.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

Director* Director::getInstance() {
    static Director* director = new Director();  // lives for the whole process
    return director;
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      touchDispatcher_(new TouchDispatcher()),
      keypadDispatcher_(new KeypadDispatcher()) {}

Director::~Director() {
    delete actionManager_;
    delete scheduler_;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) animationInterval_ = seconds;
}

void Director::pause() { paused_ = true; }

void Director::resume() {
    if (!paused_) return;
    paused_ = false;
    // The time spent paused is not a frame's worth of progress.
    nextDeltaTimeZero_ = true;
}

void Director::step(float dt) {
    deltaTime_ = std::max(0.0f, dt);
    ++totalFrames_;
    // Switching here, before anything updates, keeps a scene from being replaced in the middle of
    // its own update or drawing.
    applyPendingScene();
    // Paused frames still switch scenes, draw and count; timers, actions and totalTime_ stand
    // still.
    if (!paused_) {
        totalTime_ += deltaTime_;
        scheduler_->update(deltaTime_);
        actionManager_->update(deltaTime_);
    }
    drawScene();
    if (renderer_) {
        // Called through a copy, so the hook may replace renderer_ while it runs.
        FrameRenderer renderer = renderer_;
        renderer();
    }
    // Shown after the hook, so that what it draws (toasts, alerts) lies over the scene.
    if (target_ && !target_->isOffscreen()) target_->present();
    AutoreleasePool::shared().drain();
}

void Director::mainLoop() {
    const int64_t now = Clock::nowMicros();
    float dt = 0;
    // A clock that went backward gives 0; 16667 microseconds give about 0.0167 seconds.
    if (!nextDeltaTimeZero_) dt = static_cast<float>(std::max<int64_t>(0, now - lastFrameMicros_) / 1e6);
    nextDeltaTimeZero_ = false;
    lastFrameMicros_ = now;
    step(dt);
}

void Director::reset() {
    // Scenes leave first, so their exit callbacks still find timers and dispatchers in place.
    Scene* running = runningScene_;
    // Cleared before the callbacks, so they find no running scene.
    runningScene_ = nullptr;
    if (running) {
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
    }
    for (Scene* s : scenes_) s->release();
    scenes_.clear();
    safeRelease(nextScene_);
    popPending_ = false;
    touchDispatcher_ = std::make_unique<TouchDispatcher>();
    keypadDispatcher_ = std::make_unique<KeypadDispatcher>();
    designSize_ = Size();
    contentScaleFactor_ = 1;
    // Must come before the owned target is destroyed, or the current renderer would dangle.
    if (Renderer::current() == target_) Renderer::setCurrent(nullptr);
    target_ = nullptr;
    ownedTarget_.reset();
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

// Swaps the running scene without touching reference counts; callers keep both scenes alive until
// it returns. The old scene leaves before the new one enters.
void Director::setScene(Scene* scene) {
    if (scene == runningScene_) return;
    Scene* old = runningScene_;
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    runningScene_ = scene;
    if (scene) {
        scene->onEnter();
        scene->onEnterTransitionDidFinish();
    }
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_ || !scenes_.empty()) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    scenes_.push_back(scene);
    setScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (scenes_.empty()) {
        runWithScene(scene);
        return;
    }
    // The scene being replaced goes with cleanup when the switch happens.
    assignRetained(nextScene_, scene);
    // The latest request wins: this drops a pending pop, as popScene drops a pending scene.
    popPending_ = false;
    replacePending_ = true;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    if (scenes_.empty()) {
        runWithScene(scene);
        return;
    }
    assignRetained(nextScene_, scene);
    popPending_ = false;
    // The current scene stays on the stack below the new one, so no cleanup follows.
    replacePending_ = false;
}

void Director::popScene() {
    if (scenes_.empty()) return;
    safeRelease(nextScene_);
    // A flag, not a count: two calls before the next step pop one scene.
    popPending_ = true;
}

void Director::applyPendingScene() {
    if (popPending_) {
        popPending_ = false;
        Scene* top = scenes_.back();
        scenes_.pop_back();
        if (scenes_.empty()) {
            // Popping the last scene ends the run, as on a phone.
            setScene(nullptr);
            top->cleanup();
            top->release();
            end();
            return;
        }
        // The popped scene is released only after this, since setScene still calls its exit
        // methods.
        setScene(scenes_.back());
        top->cleanup();
        top->release();
        return;
    }
    if (!nextScene_) return;
    Scene* next = nextScene_;
    nextScene_ = nullptr;  // our reference moves into the stack
    if (replacePending_) {
        replacePending_ = false;
        Scene* old = scenes_.back();
        scenes_.back() = next;
        setScene(next);
        old->cleanup();
        old->release();
    } else {
        scenes_.push_back(next);
        setScene(next);
    }
}

bool Director::initOffscreen(int w, int h) {
    std::unique_ptr<Renderer> r(Renderer::createOffscreen(w, h));
    if (!r) return false;
    // Ownership is taken after this call, because setRenderer resets ownedTarget_ and would
    // destroy the new renderer if it were already there.
    setRenderer(r.get());
    ownedTarget_ = std::move(r);
    return true;
}

bool Director::initWindow(const char* title, int w, int h) {
    std::unique_ptr<Renderer> r(Renderer::createWindow(title, w, h));
    if (!r) return false;
    setRenderer(r.get());
    ownedTarget_ = std::move(r);
    return true;
}

void Director::setRenderer(Renderer* renderer) {
    if (renderer == target_) return;
    target_ = renderer;
    Renderer::setCurrent(renderer);
    ownedTarget_.reset();
    applyDesignScale();
}

void Director::setDesignResolutionSize(float w, float h) {
    designSize_ = (w > 0 && h > 0) ? Size(w, h) : Size();
    applyDesignScale();
}

// Runs when either the renderer or the design size changes, so they can be set in any order.
void Director::applyDesignScale() {
    if (!target_) return;
    if (designSize_.width > 0) {
        // Fits the width alone: 1920 pixels over a design width of 960 give a scale of 2.
        target_->setContentScale(static_cast<float>(target_->pixelWidth()) / designSize_.width);
    } else {
        target_->setContentScale(1);
    }
}

Size Director::getWinSize() const {
    if (designSize_.width > 0) return designSize_;
    if (target_) return target_->sizeInPoints();
    return Size(960, 640);
}

Size Director::getWinSizeInPixels() const {
    if (target_) return Size(static_cast<float>(target_->pixelWidth()), static_cast<float>(target_->pixelHeight()));
    return getWinSize();
}

void Director::setContentScaleFactor(float scale) {
    if (scale > 0) contentScaleFactor_ = scale;
}

// Flips y between a bottom and a top origin; with height 640, 100 becomes 540. convertToUI is the
// same sum, as the flip undoes itself.
Point Director::convertToGL(const Point& p) const { return Point(p.x, getWinSize().height - p.y); }

Point Director::convertToUI(const Point& p) const { return Point(p.x, getWinSize().height - p.y); }

void Director::drawScene() {
    if (!target_) return;
    target_->clear(Color4B(0, 0, 0, 255));
    target_->loadIdentity();
    if (!runningScene_) return;
    if (target_->wantsProbe()) {
        // Where the opaque pictures fall first, so that what they hide is not drawn.
        target_->beginProbe();
        runningScene_->visit(*target_);
        target_->endProbe();
        // The probe pass may have changed the transform, so the real pass starts again from
        // identity.
        target_->loadIdentity();
    }
    runningScene_->visit(*target_);
}

}  // namespace engine
