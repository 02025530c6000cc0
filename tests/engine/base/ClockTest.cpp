/*
 * Checks a clock that runs in two modes: a manual time that changes when a test moves it, and a
 * real time read from the system. The first test relies on the fixture handing over a clock
 * already set to manual at its default time.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/base/Clock.h"
#include "support/EngineFixture.h"

using namespace engine;

using ClockTest = EngineFixture;

TEST_F(ClockTest, ManualTimeMovesOnlyByHand) {
    EXPECT_TRUE(Clock::isManual());
    EXPECT_EQ(Clock::nowMicros(), Clock::kDefaultManualMicros);
    EXPECT_EQ(Clock::nowMicros(), Clock::kDefaultManualMicros);
    Clock::advanceMicros(1'500'000);
    Clock::advanceSeconds(0.25);
    // 1'500'000 microseconds plus 0.25 seconds, or 250'000, make 1'750'000.
    EXPECT_EQ(Clock::nowMicros(), Clock::kDefaultManualMicros + 1'750'000);
    EXPECT_DOUBLE_EQ(Clock::nowSeconds(), Clock::kDefaultManualMicros / 1e6 + 1.75);
    Clock::setManual(42);
    EXPECT_EQ(Clock::nowMicros(), 42);
}

TEST_F(ClockTest, RealModeFollowsTheSystemClock) {
    Clock::setReal();
    EXPECT_FALSE(Clock::isManual());
    auto system = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    // 5e6 microseconds allow five seconds between the two readings.
    EXPECT_NEAR(static_cast<double>(Clock::nowMicros()), static_cast<double>(system), 5e6);

    // Advancing a real clock freezes it at the current time first, then moves it.
    Clock::advanceMicros(10);
    EXPECT_TRUE(Clock::isManual());
    EXPECT_NEAR(static_cast<double>(Clock::nowMicros()), static_cast<double>(system), 5e6);
}
