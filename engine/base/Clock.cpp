/*
 * Gives the current time from the system clock or, in manual mode, from a stored value that moves
 * only on request.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
bool manual = false;
int64_t manualMicros = Clock::kDefaultManualMicros;
}  // namespace

int64_t Clock::nowMicros() {
    if (manual) return manualMicros;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

void Clock::setManual(int64_t micros) {
    manual = true;
    manualMicros = micros;
}

void Clock::advanceMicros(int64_t micros) {
    // Advancing a real clock first freezes it at the present moment, then moves on from there.
    if (!manual) setManual(nowMicros());
    manualMicros += micros;
}

void Clock::advanceSeconds(double seconds) {
    advanceMicros(static_cast<int64_t>(std::llround(seconds * 1e6)));
}

void Clock::setReal() { manual = false; }

bool Clock::isManual() { return manual; }

}  // namespace engine
