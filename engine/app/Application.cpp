#include "engine/app/Application.h"

#include <cmath>
#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
Application* current = nullptr;
}  // namespace

Application::Application() {
    if (current) log("Application: a second application replaces the first");
    current = this;
}

Application::~Application() {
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
    // An end asked for between frames (the exit dialog's Yes) skips the frame whose end would have
    // let go of what its input dropped.
    AutoreleasePool::shared().drain();
    return 0;
}

Application::FrameSource Application::headlessFrames(int frames) {
    struct State {
        int left;
        int done = 0;
        int64_t origin = 0;
        double elapsed = 0;  // seconds since the first frame, kept exact so whole microseconds never drift
    };
    auto state = std::make_shared<State>(State{frames});
    return [state]() {
        if (state->left <= 0) return false;
        --state->left;
        if (!Clock::isManual()) Clock::setManual(Clock::nowMicros());
        // The first frame only sets the origin: it has no previous frame to measure from.
        if (state->done++ == 0) {
            state->origin = Clock::nowMicros();
        } else {
            state->elapsed += Director::getInstance()->getAnimationInterval();
            Clock::setManual(state->origin + static_cast<int64_t>(std::llround(state->elapsed * 1e6)));
        }
        return true;
    };
}

}  // namespace engine
