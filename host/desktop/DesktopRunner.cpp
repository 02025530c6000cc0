#include "host/desktop/DesktopRunner.h"
#include "host/desktop/TextInputRelay.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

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

// Set by SIGINT or SIGTERM; the next frame takes the quit path, as closing the window does.
volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int) { interrupted = 1; }

// Our handlers for the length of a run, the previous ones back afterwards.
class InterruptHandlers {
public:
    InterruptHandlers() {
        interrupted = 0;
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    ~InterruptHandlers() {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
        interrupted = 0;
    }
    InterruptHandlers(const InterruptHandlers&) = delete;
    InterruptHandlers& operator=(const InterruptHandlers&) = delete;

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

bool isCtrl(SDL_Keycode key) { return key == SDLK_LCTRL || key == SDLK_RCTRL; }
}  // namespace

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
        // The game's loader tells the player in its own alert, in the window.
        engine::log("desktop: the cache folder %s cannot be used", java.getCacheFolder().c_str());
    }
    const std::string logFile = java.getCacheFolder() + kLogFileName;
    if (!engine::setLogFile(logFile)) engine::log("desktop: cannot write the log file %s", logFile.c_str());
    return true;
}

engine::Point DesktopRunner::viewPoint(int x, int y) const {
    // Window pixels are points unless the renderer scales.
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    float scale = renderer ? renderer->contentScale() : 1.0f;
    if (scale <= 0) scale = 1;
    return engine::Point(static_cast<float>(x) / scale, static_cast<float>(y) / scale);
}

void DesktopRunner::windowPixel(const engine::Point& p, int& x, int& y) const {
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    float scale = renderer ? renderer->contentScale() : 1.0f;
    if (scale <= 0) scale = 1;
    x = static_cast<int>(std::lround(p.x * scale));
    y = static_cast<int>(std::lround(p.y * scale));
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
                    ctrlHeld_ = false;  // its release goes to another window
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
        case SDL_TEXTINPUT:
            TextInputRelay::relay(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (TextInputRelay::relay(event)) break;
            if (isCtrl(event.key.keysym.sym)) {
                ctrlHeld_ = event.type == SDL_KEYDOWN;
            } else if (event.key.keysym.mod & KMOD_CTRL) {
                ctrlHeld_ = true;
            }
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) {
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
            if (ctrlHeld_ || (SDL_GetModState() & KMOD_CTRL)) {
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
            // The pointer as the event saw it: the mouse may have moved on since.
            int steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            pinch_.wheel(viewPoint(event.wheel.mouseX, event.wheel.mouseY), steps);
            break;
        }
        default:
            break;
    }
}

void DesktopRunner::play(const ScriptedEvents::Entry& entry) {
    using Kind = ScriptedEvents::Kind;
    if (!entry.quiet) engine::log("events: frame %d: %s", entry.frame, entry.text.c_str());
    SDL_Event event{};
    int x = 0, y = 0;
    windowPixel(entry.point, x, y);
    switch (entry.kind) {
        case Kind::Press:
        case Kind::Release:
            event.type = entry.kind == Kind::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = entry.kind == Kind::Press ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
            break;
        case Kind::Move:
            event.type = SDL_MOUSEMOTION;
            event.motion.state = mouseDown_ || pinch_.isActive() ? SDL_BUTTON_LMASK : 0;
            event.motion.x = x;
            event.motion.y = y;
            break;
        case Kind::Wheel:
            event.type = SDL_MOUSEWHEEL;
            event.wheel.y = entry.steps;
            event.wheel.preciseY = static_cast<float>(entry.steps);
            event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            event.wheel.mouseX = x;
            event.wheel.mouseY = y;
            break;
        case Kind::CtrlDown:
        case Kind::CtrlUp:
            event.type = entry.kind == Kind::CtrlDown ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.state = entry.kind == Kind::CtrlDown ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = SDLK_LCTRL;
            event.key.keysym.scancode = SDL_SCANCODE_LCTRL;
            event.key.keysym.mod = entry.kind == Kind::CtrlDown ? KMOD_LCTRL : KMOD_NONE;
            break;
        case Kind::Back:
            event.type = SDL_KEYDOWN;
            event.key.state = SDL_PRESSED;
            event.key.keysym.sym = SDLK_ESCAPE;
            event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            event.key.keysym.mod = ctrlHeld_ ? KMOD_LCTRL : KMOD_NONE;
            break;
        case Kind::FocusLost:
        case Kind::FocusBack:
            event.type = SDL_WINDOWEVENT;
            event.window.event = entry.kind == Kind::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        case Kind::Close:
            event.type = SDL_QUIT;
            break;
        case Kind::Screenshot:
            return;
        case Kind::Type:
            // The window's text events carry a few bytes each: a longer text comes as several,
            // never split inside a character.
            for (std::size_t at = 0; at < entry.file.size();) {
                std::size_t end = std::min(entry.file.size(), at + sizeof event.text.text - 1);
                while (end > at + 1 && end < entry.file.size() &&
                       (static_cast<unsigned char>(entry.file[end]) & 0xC0) == 0x80)
                    --end;
                SDL_Event text{};
                text.type = SDL_TEXTINPUT;
                entry.file.copy(text.text.text, end - at, at);
                handleEvent(text);
                at = end;
            }
            return;
    }
    handleEvent(event);
}

void DesktopRunner::playScripted(int frame) {
    for (const ScriptedEvents::Entry& entry : script_.takeInput(frame)) {
        play(entry);
        if (quitting_) return;
    }
}

bool DesktopRunner::saveScreenshot(const std::string& path) {
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (renderer && renderer->savePNG(path)) return true;
    std::fprintf(stderr, "tembolaria: cannot save the screenshot %s\n", path.c_str());
    screenshotFailed_ = true;
    return false;
}

void DesktopRunner::saveScreenshots(int frame) {
    for (const ScriptedEvents::Entry& entry : script_.takeScreenshots(frame)) {
        if (saveScreenshot(entry.file)) engine::log("events: frame %d: saved %s", frame, entry.file.c_str());
    }
}

// Runs before every frame: what the last frame showed is pictured, then the input of the next one
// arrives. False ends the run.
bool DesktopRunner::beforeFrame() {
    if (framesRun_ > 0) saveScreenshots(framesRun_);
    if (interrupted) {
        interrupted = 0;
        engine::log("desktop: interrupted; quitting as a closed window does");
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        handleEvent(quit);
        return false;
    }
    if (storeTripPending_) {
        storeTripPending_ = false;
        toBackground();
        toForeground();
    }
    if (overlay_) overlay_->attach();
    return true;
}

// Frames at the director's interval, which the game changes with its screens.
void DesktopRunner::pace() {
    double interval = engine::Director::getInstance()->getAnimationInterval();
    std::uint64_t step = static_cast<std::uint64_t>(interval * 1000.0 + 0.5);
    std::uint64_t now = SDL_GetTicks64();
    if (nextFrameTicks_ > now) SDL_Delay(static_cast<std::uint32_t>(nextFrameTicks_ - now));
    now = SDL_GetTicks64();
    nextFrameTicks_ = (nextFrameTicks_ + step > now) ? nextFrameTicks_ + step : now + step;
}

bool DesktopRunner::windowFrame() {
    if (!beforeFrame()) return false;
    if (options_.frames >= 0 && framesRun_ >= options_.frames) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
        if (quitting_) return false;
    }
    playScripted(framesRun_ + 1);
    if (quitting_) return false;
    pace();
    ++framesRun_;
    return true;
}

bool DesktopRunner::headlessFrame() {
    if (!beforeFrame()) return false;
    if (!headlessSource_()) return false;
    // Counted frames run faster than a pass of the image packs fetches: each frame waits for a
    // running pass, so a run shows the shop's and stalls' pictures at the same frame every time.
    if (options_.frames >= 0) DesktopJava::getInstance().getImagePacks().wait();
    // No window sends anything, but events pushed to SDL's queue arrive as in a window.
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
        if (quitting_) return false;
    }
    playScripted(framesRun_ + 1);
    if (quitting_) return false;
    // Without a frame count the run is an open-ended one: it keeps to the wall clock like a window.
    if (options_.frames < 0) pace();
    ++framesRun_;
    return true;
}

int DesktopRunner::run(engine::Application& application) {
    application_ = &application;
    // The log's file and verbosity are this run's; the next run in the process starts afresh.
    struct LogSettings {
        explicit LogSettings(bool verbose) { engine::setLogVerbose(verbose); }
        ~LogSettings() {
            engine::setLogFile("");
            engine::setLogVerbose(false);
        }
    } logSettings(options_.verbose);
    // Everything that can refuse the run does so before the cache folder (and the device identity
    // in it) is touched.
    if (!options_.events.empty()) {
        std::string error;
        if (!script_.load(options_.events, error)) {
            std::fprintf(stderr, "tembolaria: %s\n", error.c_str());
            return 2;
        }
        if (options_.frames >= 0 && script_.lastFrame() > options_.frames) {
            engine::log("desktop: events after frame %d are never played", options_.frames);
        }
    }
    // A headless run is for tests and screenshots: it must not reach for a sound card.
    if (options_.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!options_.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        // Without this SDL may fall back to a driver that shows nothing and the player sees no window.
        std::fprintf(stderr, "tembolaria: no display to open a window on (DISPLAY is not set); for an offscreen "
                             "run try: tembolaria --headless --frames 600 --screenshot map.png\n");
        return 1;
    }
    if (!options_.screenshot.empty()) {
        std::error_code ec;
        std::filesystem::path folder = std::filesystem::absolute(options_.screenshot, ec).parent_path();
        if (ec || !std::filesystem::is_directory(folder, ec)) {
            std::fprintf(stderr, "tembolaria: cannot save the screenshot %s: no folder %s\n",
                         options_.screenshot.c_str(), folder.string().c_str());
            return 1;
        }
    }
    engine::Director* director = engine::Director::getInstance();
    bool ready = options_.headless ? director->initOffscreen(options_.width, options_.height)
                                   : director->initWindow("Tembolaria", options_.width, options_.height);
    if (!ready) {
        std::fprintf(stderr, "tembolaria: cannot open %s: %s\n", options_.headless ? "an offscreen target" : "a window",
                     SDL_GetError());
        return 1;
    }
    if (!options_.headless) takeKeyboardFocus();
    if (!prepareFolders()) return 1;
    int layoutWidth = 0, layoutHeight = 0;
    DesktopOptions::layoutSize(options_.width, options_.height, layoutWidth, layoutHeight);
    if (layoutWidth != options_.width) {
        director->setDesignResolutionSize(static_cast<float>(layoutWidth), static_cast<float>(layoutHeight));
        engine::log("desktop: the game lays out a %d x %d window as %d x %d points, drawn %.3g times larger",
                    options_.width, options_.height, layoutWidth, layoutHeight,
                    static_cast<double>(options_.width) / layoutWidth);
    }
    InterruptHandlers interrupts;
    overlay_ = std::make_unique<NoticeOverlay>();
    int code = 0;
    if (options_.headless) {
        // Each frame moves the clock one frame interval on, from the start's wall time or --clock.
        std::int64_t start = options_.clockMillis ? *options_.clockMillis * 1000 : engine::Clock::nowMicros();
        engine::Clock::setManual(start);
        // The game's random draws follow the clock too, so one --clock and one events file give the
        // same frames every run.
        std::srand(static_cast<unsigned>(start / 1000));
        headlessSource_ = engine::Application::headlessFrames(
            options_.frames >= 0 ? options_.frames : std::numeric_limits<int>::max());
        code = application.run([this] { return headlessFrame(); });
    } else {
        std::srand(static_cast<unsigned>(engine::Clock::nowMicros() / 1000));
        code = application.run([this] { return windowFrame(); });
    }
    if (code == 0) {
        saveScreenshots(framesRun_);
        for (const ScriptedEvents::Entry& entry : script_.takeRest()) {
            if (!entry.quiet) engine::log("desktop: the run ended before frame %d: %s", entry.frame, entry.text.c_str());
        }
        if (!options_.screenshot.empty()) saveScreenshot(options_.screenshot);
        if (screenshotFailed_) code = 1;
    }
    // A headless run ends as closing the window does: the background hook saves and uploads.
    if (code == 0 && options_.headless && !inBackground_) application.applicationDidEnterBackground();
    DesktopJava::getInstance().setNoticeListener(nullptr);
    overlay_.reset();
    return code;
}

void DesktopRunner::takeKeyboardFocus() {
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    SDL_Window* window = renderer ? renderer->window() : nullptr;
    if (!window) return;
    // Without a window manager nobody hands a new window the keyboard: Escape would reach nothing
    // until the player clicked elsewhere and back. Where a window manager decides, it may say no.
    SDL_RaiseWindow(window);
    if (SDL_SetWindowInputFocus(window) != 0) engine::logDebug("desktop: no keyboard focus: %s", SDL_GetError());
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
