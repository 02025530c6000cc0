/*
 * Checks how the desktop program's arguments become game server limits: good numbers are kept,
 * absent ones stay unset, and a bad or missing value makes the parse fail.
 */
#include <gtest/gtest.h>

#include "host/desktop/DesktopOptions.h"

TEST(DesktopOptions, ReadsTheGameServerLimits) {
    std::string error;
    auto o = DesktopOptions::parse({"--connect-timeout", "1500", "--stall-timeout", "0", "--request-timeout", "9000",
                                    "--max-answer", "1048576", "--max-unpacked", "4194304", "--max-entries", "12"},
                                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->connectTimeoutMs, 1500);
    EXPECT_EQ(o->stallTimeoutMs, 0);  // given as 0: no stall limit
    EXPECT_EQ(o->requestTimeoutMs, 9000);
    EXPECT_EQ(o->maxAnswerBytes, 1048576);
    EXPECT_EQ(o->maxUnpackedBytes, 4194304);
    EXPECT_EQ(o->maxArchiveEntries, 12);

    auto defaults = DesktopOptions::parse({}, error);
    ASSERT_TRUE(defaults);
    // One limit that tests true fails the whole check.
    EXPECT_FALSE(defaults->connectTimeoutMs || defaults->stallTimeoutMs || defaults->requestTimeoutMs ||
                 defaults->maxAnswerBytes || defaults->maxUnpackedBytes || defaults->maxArchiveEntries);

    // "1.5" catches a parser that stops at the point and accepts 1.
    for (const char* bad : {"-1", "soon", "1.5", ""}) {
        // Without this, the previous value's message would satisfy the check below.
        error.clear();
        EXPECT_FALSE(DesktopOptions::parse({"--request-timeout", bad}, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    // A flag at the end with no value after it.
    EXPECT_FALSE(DesktopOptions::parse({"--max-entries"}, error));
}
