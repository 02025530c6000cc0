/*
 * Checks how log lines are formatted and where they go: to a sink if one is set, otherwise to
 * standard error, and also to a log file when one is open. Tests that look at standard error clear
 * the sink first, since a sink takes its place. The last test covers output that never passed
 * through the log calls but is captured and turned into debug lines.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/StandardErrorCapture.h"
#include "engine/data/FileUtils.h"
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

namespace {
// Reads in binary so that line ends are compared exactly as written. A file that cannot be opened
// gives an empty string.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}
}  // namespace

// The default output keeps the lines players and checks read; the debug lines reach it only when
// verbose; the log file takes both kinds, sink or not.
TEST_F(LogTest, DebugLinesReachStandardErrorOnlyWhenVerboseAndTheFileAlways) {
    const std::string file = scratchDir() + "run.log";
    // The folder has to exist before the log file is opened; a path in an absent folder is
    // refused, as the end of this test shows.
    ASSERT_TRUE(FileUtils::createDirectory(scratchDir()));
    ASSERT_TRUE(setLogFile(file));
    setLogSink(nullptr);
    struct Case {
        bool verbose;
        const char* expected;
    };
    for (const Case& c : {Case{false, "state 1 -> 2\n"}, Case{true, "state 1 -> 2\nupdateObjectStatusOnEverySecond\n"}}) {
        setLogVerbose(c.verbose);
        testing::internal::CaptureStderr();
        log("state %d -> %d", 1, 2);
        logDebug("%s", "updateObjectStatusOnEverySecond");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << "verbose " << c.verbose;
    }
    // Verbose is a global setting, so it is put back before the rest of the test.
    setLogVerbose(false);
    // Both rounds wrote both lines here, although the debug line reached standard error only in
    // the second.
    EXPECT_EQ(fileText(file), "state 1 -> 2\nupdateObjectStatusOnEverySecond\nstate 1 -> 2\nupdateObjectStatusOnEverySecond\n");

    // A sink takes both kinds in place of standard error; the file still gets them.
    std::vector<std::string> seen;
    setLogSink([&](const std::string& line) { seen.push_back(line); });
    logDebug("tick");
    EXPECT_EQ(seen, std::vector<std::string>{"tick"});
    EXPECT_NE(fileText(file).find("tick\n"), std::string::npos);

    // An empty path closes the log file and counts as success.
    ASSERT_TRUE(setLogFile(""));
    log("after closing");
    EXPECT_EQ(fileText(file).find("after closing"), std::string::npos);
    EXPECT_FALSE(setLogFile(scratchDir() + "no/such/folder/run.log"));
    log("nowhere to write");  // no file, no crash
}

// What a library prints straight to standard error during a capture becomes debug lines.
TEST_F(LogTest, ACapturedLibrarysComplaintsBecomeDebugLines) {
    setLogSink(nullptr);
    const std::string file = scratchDir() + "run.log";
    ASSERT_TRUE(FileUtils::createDirectory(scratchDir()));
    ASSERT_TRUE(setLogFile(file));
    // This outer capture sees just what the inner one lets through, so the library's text must not
    // appear in it.
    testing::internal::CaptureStderr();
    {
        // The block ends this capture before the log call below, whose line has to reach standard
        // error as usual.
        StandardErrorCapture quiet;
        std::fprintf(stderr, "ALSA lib confmisc.c:855:(parse_card) cannot find card '0'\n");
        // Holds an empty line and an unterminated end: the first leaves no line in the log, the
        // second becomes a line of its own.
        const char raw[] = "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n\nno newline";
        // Writes to the descriptor, past the stdio buffer that fprintf uses, so the capture has to
        // work at descriptor level. The - 1 leaves out the terminating zero.
        ASSERT_EQ(::write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
    }
    log("sound: no audio device; the game runs silent");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "sound: no audio device; the game runs silent\n");
    EXPECT_EQ(fileText(file),
              "ALSA lib confmisc.c:855:(parse_card) cannot find card '0'\n"
              "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n"
              "no newline\n"
              "sound: no audio device; the game runs silent\n");
    // Closes the file so that later tests do not go on writing to it.
    setLogFile("");
}
