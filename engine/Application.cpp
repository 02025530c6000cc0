/*
 * Runs the director's frames from launch until the director has ended or the frame source returns
 * false. The source is asked before each frame, so it can move the clock that mainLoop then reads.
 * The application constructed last is the current one.
 */
#include "engine/Application.h"

#include <cmath>
#include <memory>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {

namespace {
Application* current = nullptr;
}  // namespace

Application::Application() {
    if (current) log("Application: a second application replaces the first");
    current = this;
}

Application::~Application() {
    // An older application destroyed after its replacement must not clear the newer one.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

int Application::run(const FrameSource& frames) {
    if (!applicationDidFinishLaunching()) {
        log("Application: launch failed");
        return 1;
    }
    Director* director = Director::getInstance();
    while (!director->isEnded()) {
        if (frames && !frames()) break;
        if (director->isEnded()) break;
        director->mainLoop();
    }
    return 0;
}

Application::FrameSource Application::headlessFrames(int frames) {
    auto left = std::make_shared<int>(frames);
    auto first = std::make_shared<bool>(true);
    return [left, first]() {
        if (*left <= 0) return false;
        --*left;
        if (!Clock::isManual()) Clock::setManual(Clock::nowMicros());
        // The first frame only sets the clock's origin: it has no previous frame to measure from.
        if (!*first) {
            const double interval = Director::getInstance()->getAnimationInterval();
            // At an interval of 1/60 s this adds 16667 microseconds, so three frames see steps of
            // 0, 16667 and 16667.
            Clock::advanceMicros(static_cast<int64_t>(std::llround(interval * 1e6)));
        }
        *first = false;
        return true;
    };
}

}  // namespace engine
