#pragma once

#include <cstdint>

namespace engine {

// The one source of wall time, in microseconds since the epoch. The director and the game clock
// read it; tests and headless runs switch it to manual mode and move it by hand.
class Clock {
  public:
    static int64_t nowMicros();
    static double nowSeconds() { return static_cast<double>(nowMicros()) / 1e6; }

    // Manual mode: time stands still until set or advanced.
    static void setManual(int64_t micros);
    static void advanceMicros(int64_t micros);
    static void advanceSeconds(double seconds);
    // Real mode: time follows the system clock.
    static void setReal();
    static bool isManual();

    // A fixed instant manual mode starts from when nothing else is given (2023-11-14 22:13:20 UTC).
    static constexpr int64_t kDefaultManualMicros = 1'700'000'000'000'000;
};

}  // namespace engine
