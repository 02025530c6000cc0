#include "host/desktop/DesktopRunner.h"

#include <cstdio>
#include <cstdlib>

#include "engine/base/Clock.h"
#include "engine/app/Director.h"
#include "engine/data/FileUtils.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/input/TouchDispatcher.h"
#include "host/java/DesktopJava.h"
#include "net/Network.h"

namespace {
constexpr int kMouseTouchId = 0;
}

DesktopRunner::DesktopRunner(DesktopOptions options)
    : options_(std::move(options)),
      pinch_([this](PinchGesture::Phase phase, int id, const engine::Point& p) { touch(phase, id, p); }) {}

bool DesktopRunner::prepareFolders() {
    DesktopJava& java = DesktopJava::getInstance();
    if (!options_.cache.empty()) java.setCacheFolder(options_.cache);
    if (!options_.cloud.empty()) java.setCloudFolder(options_.cloud);
    std::string package = options_.package.empty() ? DesktopJava::defaultPackageFolder() : options_.package;
    java.setPackageFolder(package);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setPackagePath(java.getPackageFolder());
    // The engine's writable folder, user defaults included, is the Java side's cache folder.
    files->setWritablePath(java.getCacheFolder());
    if (!options_.server.empty()) Network::sharedInstance()->setServerAddress(options_.server);
    applyServerLimits();

    java.setNoticeListener([this](DesktopJava::Notice notice, const std::string& text) {
        switch (notice) {
            case DesktopJava::Notice::Toast:
                if (overlay_) overlay_->showToast(text);
                break;
            case DesktopJava::Notice::Alert:
                if (overlay_) overlay_->showAlert(text);
                break;
            case DesktopJava::Notice::SpinnerShown:
            case DesktopJava::Notice::SpinnerHidden:
                if (overlay_) overlay_->setSpinner(notice == DesktopJava::Notice::SpinnerShown);
                break;
            case DesktopJava::Notice::StopRequested:
                engine::Director::getInstance()->end();  // after the current frame
                break;
            case DesktopJava::Notice::StoreScreen:
                // A phone's store screen sends the game to the background and back.
                storeTripPending_ = true;
                break;
        }
    });
    if (!java.install()) {
        engine::log("desktop: the cache folder %s cannot be used", java.getCacheFolder().c_str());
        return false;
    }
    return true;
}

engine::Point DesktopRunner::viewPoint(int x, int y) const {
    // Window pixels are points unless the renderer scales.
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    float scale = renderer ? renderer->contentScale() : 1.0f;
    if (scale <= 0) scale = 1;
    return engine::Point(static_cast<float>(x) / scale, static_cast<float>(y) / scale);
}

void DesktopRunner::touch(PinchGesture::Phase phase, int id, const engine::Point& p) {
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    if (!dispatcher) return;
    std::vector<int> ids{id};
    std::vector<engine::Point> points{p};
    switch (phase) {
        case PinchGesture::Phase::Began: dispatcher->touchesBegan(ids, points); break;
        case PinchGesture::Phase::Moved: dispatcher->touchesMoved(ids, points); break;
        case PinchGesture::Phase::Ended: dispatcher->touchesEnded(ids, points); break;
        case PinchGesture::Phase::Cancelled: dispatcher->touchesCancelled(ids, points); break;
    }
}

void DesktopRunner::toBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    application_->applicationDidEnterBackground();
    application_->applicationPauseSounds();
}

void DesktopRunner::toForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    application_->applicationWillEnterForeground();
    application_->applicationResumeSounds();
}

void DesktopRunner::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Closing the window takes the quit path: the background hook saves, then the run ends.
            if (!inBackground_) application_->applicationDidEnterBackground();
            inBackground_ = true;
            quitting_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    toBackground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    toForeground();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) {
                engine::Director::getInstance()->getKeypadDispatcher()->keyBack();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || mouseDown_ || pinch_.isActive()) break;
            if (overlay_ && overlay_->hasAlert()) {
                // A native alert is modal: the click closes it and reaches nothing else.
                overlay_->dismissAlert();
                break;
            }
            if (SDL_GetModState() & KMOD_CTRL) {
                pinch_.beginDrag(viewPoint(event.button.x, event.button.y));
            } else {
                mouseDown_ = true;
                touch(PinchGesture::Phase::Began, kMouseTouchId, viewPoint(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) {
                touch(PinchGesture::Phase::Moved, kMouseTouchId, viewPoint(event.motion.x, event.motion.y));
            } else if (pinch_.isActive()) {
                pinch_.drag(viewPoint(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            if (mouseDown_) {
                mouseDown_ = false;
                touch(PinchGesture::Phase::Ended, kMouseTouchId, viewPoint(event.button.x, event.button.y));
            } else {
                pinch_.endDrag();
            }
            break;
        case SDL_MOUSEWHEEL: {
            if (mouseDown_ || pinch_.isActive() || event.wheel.y == 0) break;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            int steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            pinch_.wheel(viewPoint(x, y), steps);
            break;
        }
        default:
            break;
    }
}

void DesktopRunner::beforeFrame() {
    if (storeTripPending_) {
        storeTripPending_ = false;
        toBackground();
        toForeground();
    }
    if (overlay_) overlay_->attach();
}

bool DesktopRunner::windowFrame() {
    if (options_.frames >= 0 && framesRun_ >= options_.frames) return false;
    beforeFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
        if (quitting_) return false;
    }
    // Frames at the director's interval, which the game changes with its screens.
    double interval = engine::Director::getInstance()->getAnimationInterval();
    std::uint64_t step = static_cast<std::uint64_t>(interval * 1000.0 + 0.5);
    std::uint64_t now = SDL_GetTicks64();
    if (nextFrameTicks_ > now) SDL_Delay(static_cast<std::uint32_t>(nextFrameTicks_ - now));
    now = SDL_GetTicks64();
    nextFrameTicks_ = (nextFrameTicks_ + step > now) ? nextFrameTicks_ + step : now + step;
    ++framesRun_;
    return true;
}

bool DesktopRunner::headlessFrame() {
    if (!headlessSource_()) return false;
    beforeFrame();
    return true;
}

int DesktopRunner::run(engine::Application& application) {
    application_ = &application;
    if (!prepareFolders()) return 1;
    // A headless run is for tests and screenshots: it must not reach for a sound card.
    if (options_.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!options_.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        // Without this SDL may fall back to a driver that shows nothing and the player sees no window.
        std::fprintf(stderr, "tembolaria: no display to open a window on (DISPLAY is not set); "
                             "run with --headless for an offscreen run\n");
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    bool ready = options_.headless ? director->initOffscreen(options_.width, options_.height)
                                   : director->initWindow("Tembolaria", options_.width, options_.height);
    if (!ready) {
        std::fprintf(stderr, "tembolaria: cannot open %s: %s\n", options_.headless ? "an offscreen target" : "a window",
                     SDL_GetError());
        return 1;
    }
    overlay_ = std::make_unique<NoticeOverlay>();
    int code = 0;
    if (options_.headless) {
        // Each frame moves the clock one frame interval on, from the start's wall time or --clock.
        std::int64_t start = options_.clockMillis ? *options_.clockMillis * 1000 : engine::Clock::nowMicros();
        engine::Clock::setManual(start);
        headlessSource_ = engine::Application::headlessFrames(options_.frames);
        code = application.run([this] { return headlessFrame(); });
    } else {
        code = application.run([this] { return windowFrame(); });
    }
    if (code == 0 && !options_.screenshot.empty()) {
        engine::Renderer* renderer = director->getRenderer();
        if (!renderer || !renderer->savePNG(options_.screenshot)) {
            std::fprintf(stderr, "tembolaria: cannot save the screenshot %s\n", options_.screenshot.c_str());
            code = 1;
        }
    }
    // A headless run ends as closing the window does: the background hook saves and uploads.
    if (code == 0 && options_.headless && !inBackground_) application.applicationDidEnterBackground();
    DesktopJava::getInstance().setNoticeListener(nullptr);
    overlay_.reset();
    return code;
}

void DesktopRunner::applyServerLimits() {
    Network* net = Network::sharedInstance();
    if (options_.connectTimeoutMs) net->setConnectTimeoutMs(static_cast<long>(*options_.connectTimeoutMs));
    if (options_.stallTimeoutMs) net->setStallTimeoutMs(static_cast<long>(*options_.stallTimeoutMs));
    if (options_.requestTimeoutMs) net->setRequestTimeoutMs(static_cast<long>(*options_.requestTimeoutMs));
    if (options_.maxAnswerBytes) net->setMaxAnswerBytes(*options_.maxAnswerBytes);
    if (options_.maxUnpackedBytes) net->setMaxUnpackedBytes(*options_.maxUnpackedBytes);
    if (options_.maxArchiveEntries) net->setMaxArchiveEntries(static_cast<long>(*options_.maxArchiveEntries));
}
