#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

using LogTest = EngineFixture;

TEST_F(LogTest, FormatsLinesAndHandsThemToTheSink) {
    log("state %d -> %d", 1, 2);
    log("%s", std::string(5000, 'x').c_str());  // longer than any fixed buffer
    log("trailing newline dropped\n");
    ASSERT_EQ(logLines().size(), 3u);
    EXPECT_EQ(logLines()[0], "state 1 -> 2");
    EXPECT_EQ(logLines()[1].size(), 5000u);
    EXPECT_EQ(logLines()[2], "trailing newline dropped");
}

TEST_F(LogTest, WithoutASinkLinesGoToStandardError) {
    setLogSink(nullptr);
    testing::internal::CaptureStderr();
    log("toast: %s", "Game Continuing in offline mode.");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "toast: Game Continuing in offline mode.\n");
}
