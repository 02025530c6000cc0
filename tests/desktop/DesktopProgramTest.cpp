/*
 * Tests the desktop host from the inside and from the outside. Option parsing, layout sizes and
 * the pinch gesture are called directly, with the gesture's finger events collected through its
 * callback. The fixture further down starts the built program as a child process in a temporary
 * folder and judges it by exit code, output and the files it leaves. Runs that must reach the map
 * need the game server started first, since its address goes on the command line. A returning
 * player's save, where used, is also written before the launch.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/desktop/DesktopOptions.h"
#include "host/desktop/PinchGesture.h"
#include "support/DevServerProcess.h"
#include "support/ProgramRun.h"
#include "support/ReturningPlayer.h"

namespace {

namespace fs = std::filesystem;

TEST(DesktopOptions, ReadsEveryFlagAndRefusesNonsense) {
    std::string error;
    auto o = DesktopOptions::parse({"--size", "800x480", "--headless", "--frames", "10", "--screenshot", "out.png",
                                    "--cache", "/tmp/c", "--package", "/p/", "--cloud", "/a/../k", "--server",
                                    "http://127.0.0.1:8080", "--clock", "1767000000000", "--events", "e.txt",
                                    "--verbose"},
                                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->height, 480);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 10);
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_EQ(o->cache, "/tmp/c");
    EXPECT_EQ(o->package, "/p/");
    // The folder is normalised as text: "/a/../k" becomes "/k", whether or not /a exists.
    EXPECT_EQ(o->cloud, "/k");
    EXPECT_EQ(o->events, "e.txt");
    EXPECT_EQ(o->server, "http://127.0.0.1:8080");
    EXPECT_EQ(o->clockMillis, 1767000000000);
    EXPECT_TRUE(o->verbose);

    auto defaults = DesktopOptions::parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->width, 960);
    EXPECT_EQ(defaults->height, 640);
    // -1 stands for no frame limit.
    EXPECT_EQ(defaults->frames, -1);
    EXPECT_FALSE(defaults->verbose);
    EXPECT_EQ(DesktopOptions::parse({"--headless"}, error)->frames, -1) << "until the game ends or is interrupted";

    // Relative folders are taken from the working folder when the line is read.
    auto relative = DesktopOptions::parse({"--cache", "c", "--package", "./p/x/..", "--cloud", "../k"}, error);
    ASSERT_TRUE(relative) << error;
    const fs::path here = fs::current_path();
    EXPECT_EQ(relative->cache, (here / "c").string());
    // Going up from x leaves "p/": the trailing slash stays, as it does for "/p/" above.
    EXPECT_EQ(relative->package, (here / "p/").string());
    EXPECT_EQ(relative->cloud, (here.parent_path() / "k").string());

    // Covers incomplete, malformed and non-positive sizes, bad frame counts and clocks, flags
    // lacking their value, an empty folder, an unknown flag and an argument that is no flag.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "800"}, {"--size", "800x"}, {"--size", "0x480"}, {"--size", "-800x480"}, {"--frames", "0"},
        {"--frames", "ten"}, {"--frames"}, {"--cache"}, {"--cache", ""}, {"--clock", "-5"}, {"--events"},
        {"--window"}, {"800x480"}};
    for (const auto& args : bad) {
        // Cleared each time, so that a message left by the previous line cannot pass the check
        // below.
        error.clear();
        EXPECT_FALSE(DesktopOptions::parse(args, error)) << args.front();
        EXPECT_FALSE(error.empty());
    }
}

TEST(DesktopOptions, AWindowWidthWithoutALayoutTakesTheNearestOneWithTheHeightScaledAlike) {
    struct Case {
        int width, height, layoutWidth, layoutHeight;
    };
    // The height is scaled by the same factor as the width and rounded to the nearest whole
    // number: 720 is nearest to 800, and 480 * 800 / 720 = 533.3 gives 533. On a tie the wider
    // layout wins: 640 lies 160 from both 480 and 800 and takes 800, and 1152 lies 128 from both
    // 1024 and 1280 and takes 1280.
    const Case cases[] = {
        {480, 320, 480, 320},   {800, 480, 800, 480},   {854, 480, 854, 480},     {960, 640, 960, 640},
        {1024, 768, 1024, 768}, {1280, 720, 1280, 720}, {1366, 768, 1280, 720},   {1920, 1080, 1280, 720},
        {720, 480, 800, 533},   {640, 480, 800, 600},   {320, 240, 480, 360},     {900, 600, 854, 569},
        {1152, 864, 1280, 960}, {1100, 700, 1024, 652}, {16, 16, 480, 480},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        DesktopOptions::layoutSize(c.width, c.height, w, h);
        EXPECT_EQ(w, c.layoutWidth) << c.width << "x" << c.height;
        EXPECT_EQ(h, c.layoutHeight) << c.width << "x" << c.height;
    }
}

// A flat copy of one callback call, so that whole sequences can be compared. The floats are
// compared exactly, which works because the expected positions are whole numbers.
struct FingerEvent {
    PinchGesture::Phase phase;
    int id;
    float x;
    float y;
    bool operator==(const FingerEvent&) const = default;
};

TEST(PinchGesture, WheelStepsSpreadOrCloseTheFingersAndLeaveNoTap) {
    using P = PinchGesture::Phase;
    std::vector<FingerEvent> events;
    // The events arrive while wheel() runs, so the vector is complete when it returns.
    PinchGesture pinch([&](P phase, int id, const engine::Point& p) { events.push_back({phase, id, p.x, p.y}); });
    pinch.wheel(engine::Point(300, 200), 3);
    const int a = PinchGesture::kFirstId, b = PinchGesture::kSecondId;
    // The fingers start 40 points either side of x = 300. The first Moved leaves finger a at 260
    // and only gives the map a distance to measure from; then three steps of 6 points alternate
    // between the fingers: b to 346, a to 254, b to 352. At the end one finger is lifted and the
    // other cancelled.
    std::vector<FingerEvent> expected{{P::Began, a, 260, 200}, {P::Began, b, 340, 200}, {P::Moved, a, 260, 200},
                                      {P::Moved, b, 346, 200}, {P::Moved, a, 254, 200}, {P::Moved, b, 352, 200},
                                      {P::Ended, a, 254, 200},  {P::Cancelled, b, 352, 200}};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(pinch.isActive());

    // Closing stops before the fingers meet.
    events.clear();
    // Forty steps of 6 points would take 240 off a gap of 80, so the gesture has to stop early.
    pinch.wheel(engine::Point(300, 200), -40);
    float left = 0, right = 0;
    for (const FingerEvent& e : events) {
        (e.id == a ? left : right) = e.x;
        if (e.id == a) {
            // Checked at every event, not just the last, so the fingers may not even cross for a
            // moment.
            EXPECT_LT(left, 300);
        } else {
            EXPECT_GT(right, 300);
        }
    }
    EXPECT_GE(right - left, PinchGesture::kStepPoints);
    EXPECT_EQ(events.back().phase, P::Cancelled);
}

// The map reads a pinch from alternating events of two fingers: each event of the other finger
// is a pinch step, the first only measuring, and a step zooms when the distance moved by more
// than 5 points. Every wheel step must come out as one zoom step.
TEST(PinchGesture, EveryWheelStepIsOneZoomStepOfTheMap) {
    using P = PinchGesture::Phase;
    // The finger and position of the last event taken in. A pinch distance is measured from here
    // to the next event of the other finger.
    int storedId = -1;
    engine::Point stored;
    double lastDistance = 0;
    int zoomIn = 0, zoomOut = 0, taps = 0;
    bool dragged = false;
    // A small model of the map's touch handling. With the fingers at 440 and 520, the first move
    // measures 80, and moving b to 526 gives 86, more than 5 above it: one zoom in.
    PinchGesture pinch([&](P phase, int id, const engine::Point& p) {
        if (phase == P::Began) {
            storedId = id;
            stored = p;
            dragged = false;
            // Zero means nothing is measured yet, so each new gesture spends its first pair of
            // events on measuring.
            lastDistance = 0;
        } else if (phase == P::Moved) {
            // Until a drag has begun, a move of at most 5 points on both axes counts as a still
            // finger and is ignored.
            if (!dragged && std::fabs(p.x - stored.x) <= 5 && std::fabs(p.y - stored.y) <= 5) return;
            dragged = true;
            // Two moves in a row by the same finger give no pinch step, which is why the gesture
            // has to alternate its fingers.
            if (id != storedId) {
                double d = p.distance(stored);
                if (lastDistance != 0 && d > lastDistance + 5) ++zoomIn;
                if (lastDistance != 0 && d + 5 < lastDistance) ++zoomOut;
                lastDistance = d;
            }
            storedId = id;
            // A lifted finger that never dragged is a tap. The cancelled finger does not get here,
            // and the lifted one has dragged by then.
            stored = p;
        } else if (phase == P::Ended && !dragged) {
            ++taps;
        }
    });
    for (int steps : {1, 2, 5}) {
        // Both counters restart for each step count; the closing wheel then undoes the spreading
        // one with a gesture of its own.
        zoomIn = zoomOut = 0;
        pinch.wheel(engine::Point(480, 320), steps);
        EXPECT_EQ(zoomIn, steps);
        pinch.wheel(engine::Point(480, 320), -steps);
        EXPECT_EQ(zoomOut, steps);
    }
    EXPECT_EQ(taps, 0);
}

TEST(PinchGesture, CtrlDragUpSpreadsDownCloses) {
    using P = PinchGesture::Phase;
    std::vector<FingerEvent> events;
    PinchGesture pinch([&](P phase, int id, const engine::Point& p) { events.push_back({phase, id, p.x, p.y}); });
    pinch.beginDrag(engine::Point(100, 100));
    pinch.drag(engine::Point(100, 87));  // 13 points up: two steps out
    // Two Began, one measuring move and two steps make five. Fatal, because the lines below index
    // into the vector.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[2], (FingerEvent{P::Moved, PinchGesture::kFirstId, 60, 100}));
    EXPECT_EQ(events[3], (FingerEvent{P::Moved, PinchGesture::kSecondId, 146, 100}));
    EXPECT_EQ(events[4], (FingerEvent{P::Moved, PinchGesture::kFirstId, 54, 100}));
    pinch.drag(engine::Point(100, 100));  // back down: two steps in
    ASSERT_EQ(events.size(), 7u);
    // Finger a moved last on the way up, so b moves first on the way down and the alternation
    // holds across the change of direction. Both fingers end where they started, at 60 and 140.
    EXPECT_EQ(events[5], (FingerEvent{P::Moved, PinchGesture::kSecondId, 140, 100}));
    EXPECT_EQ(events[6], (FingerEvent{P::Moved, PinchGesture::kFirstId, 60, 100}));
    // Between drags the fingers stay down; the ending events come only now.
    pinch.endDrag();
    EXPECT_EQ(events[7].phase, P::Ended);
    EXPECT_EQ(events[8].phase, P::Cancelled);
}

// The program itself, started as a player would.
class DesktopProgramTest : public ::testing::Test {
protected:
    // mkdtemp replaces the X's in place, so it needs a writable string. The trailing slash lets
    // the tests append file names directly to root.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tembolaria-desktop-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern + "/";
    }
    // With the error code, a failed removal is ignored instead of throwing out of the teardown.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    struct Launch {
        std::string output;  // standard output and error go here; empty: inherited
        std::string folder;  // working folder; empty: this process's
        // Removes the variables that lead to a display, so that a run without --headless cannot
        // open a window.
        bool withoutDisplay = false;
    };

    // Returns the child's pid, or -1 if the pipe or the fork fails. The child must be collected
    // with waitFor(). If outputPipe is given, it receives the read end of a pipe carrying the
    // child's output, and the caller has to close it.
    pid_t startProgram(std::vector<std::string> args, const Launch& launch, int* outputPipe = nullptr) {
        std::string program = std::string(TEMBOLARIA_BINARY_DIR) + "/tembolaria";
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change from here on. execv needs
        // the closing null pointer.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2] = {-1, -1};
        if (outputPipe && ::pipe(fds) != 0) return -1;
        pid_t pid = ::fork();
        if (pid == 0) {
            // The child leaves through _exit, so it neither runs the test program's exit handlers
            // nor flushes its buffers a second time. 126 means the working folder could not be
            // entered, and 127 below that the program could not be started.
            if (!launch.folder.empty() && ::chdir(launch.folder.c_str()) != 0) ::_exit(126);
            if (launch.withoutDisplay) {
                ::unsetenv("DISPLAY");
                ::unsetenv("WAYLAND_DISPLAY");
                ::unsetenv("SDL_VIDEODRIVER");
            }
            // The pipe takes precedence over the output file; -1 leaves the inherited output
            // alone.
            int out = outputPipe ? fds[1]
                      : launch.output.empty() ? -1
                                              : ::open(launch.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out >= 0) {
                ::dup2(out, STDOUT_FILENO);
                ::dup2(out, STDERR_FILENO);
            }
            if (outputPipe) ::close(fds[0]);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        // The parent must give up its copy of the write end, or its reads would never reach the
        // end of the output after the child exits.
        if (outputPipe) {
            ::close(fds[1]);
            *outputPipe = fds[0];
        }
        return pid;
    }

    // -1 covers a failed start, a failed wait and death by a signal, none of which can be mistaken
    // for an exit code, as those run from 0 to 255.
    static int waitFor(pid_t pid) {
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    int runProgram(std::vector<std::string> args, const Launch& launch = Launch{"", "", false}) {
        return waitFor(startProgram(std::move(args), launch));
    }

    // A file that cannot be opened reads as an empty string.
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    static void writeFile(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

    // Reads only the first 24 bytes. The 8-byte PNG signature is followed by the IHDR chunk's
    // length and type, 4 bytes each, so the width starts at byte 16 and the height at 20. False
    // for a short or missing file or another format.
    static bool pngSize(const std::string& path, unsigned& width, unsigned& height) {
        std::ifstream in(path, std::ios::binary);
        std::string head(24, '\0');
        if (!in.read(head.data(), 24) || head.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
        // PNG stores numbers with the high byte first: 00 00 03 20 is 3 * 256 + 32 = 800. Going
        // through unsigned char keeps bytes from 0x80 up from being sign-extended.
        auto be32 = [&](int at) {
            return (unsigned(static_cast<unsigned char>(head[at])) << 24) |
                   (unsigned(static_cast<unsigned char>(head[at + 1])) << 16) |
                   (unsigned(static_cast<unsigned char>(head[at + 2])) << 8) |
                   unsigned(static_cast<unsigned char>(head[at + 3]));
        };
        width = be32(16);
        height = be32(20);
        return true;
    }

    // The order is relied on: a test that needs the real package replaces element 5, the value of
    // --package.
    std::vector<std::string> folders() const {
        return {"--cache", root + "cache", "--cloud", root + "cloud", "--package", root + "package"};
    }

    std::string root;
};

TEST_F(DesktopProgramTest, HeadlessRunWritesTheScreenshotAndTheDeviceIdentity) {
    auto args = folders();
    for (const char* a : {"--headless", "--size", "800x480", "--frames", "10", "--clock", "1767000000000"}) {
        args.push_back(a);
    }
    args.push_back("--screenshot");
    args.push_back(root + "out.png");
    ASSERT_EQ(runProgram(args), 0);
    unsigned width = 0, height = 0;
    ASSERT_TRUE(pngSize(root + "out.png", width, height));
    EXPECT_EQ(width, 800u);
    EXPECT_EQ(height, 480u);
    EXPECT_TRUE(fs::exists(root + "cache/DeviceId.txt"));

    // A second run keeps the identity.
    std::ifstream first(root + "cache/DeviceId.txt");
    // Read before the second run, which uses the same cache folder and could otherwise have
    // overwritten it.
    std::string identity((std::istreambuf_iterator<char>(first)), {});
    ASSERT_EQ(runProgram(args), 0);
    std::ifstream second(root + "cache/DeviceId.txt");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(second)), {}), identity);
}

TEST_F(DesktopProgramTest, BadFlagsAndUnwritableScreenshotFail) {
    // Exit code 2 means that the command line itself is refused; 1, as below, that a well-formed
    // one cannot be carried out.
    EXPECT_EQ(runProgram({"--headless", "--size", "huge"}), 2);
    EXPECT_EQ(runProgram({"--frobnicate"}), 2);
    auto args = folders();
    // No --frames here: without a limit the run would not end by itself, so the bad path has to be
    // noticed without waiting for a last frame.
    for (const char* a : {"--headless", "--screenshot"}) args.push_back(a);
    args.push_back(root + "missing/folder/out.png");
    EXPECT_EQ(runProgram(args), 1);
}

TEST_F(DesktopProgramTest, HelpPrintsTheUsageAndExitsZero) {
    ASSERT_EQ(runProgram({"--help"}, Launch{root + "help.txt", "", false}), 0);
    const std::string help = readFile(root + "help.txt");
    // The whole captured output, standard error included, must be the usage text and nothing else.
    EXPECT_EQ(help, DesktopOptions::kUsage);
    for (const char* flag : {"--size", "--headless", "--frames", "--screenshot", "--events", "--clock", "--cache",
                             "--package", "--cloud", "--server", "--verbose", "--help"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
    // The game server's too, which a newcomer starts first.
    EXPECT_EQ(DevServerProcess::runToEnd({"--help"}), 0);
}

// A run refused before it starts leaves no trace: no cache folder, no device identity.
TEST_F(DesktopProgramTest, ARunRefusedBeforeItStartsCreatesNoIdentity) {
    writeFile(root + "events.txt", "10 tap 100 100\n20 wheel 100 100\n");
    auto args = folders();
    for (const char* a : {"--headless", "--frames", "30", "--events"}) args.push_back(a);
    args.push_back(root + "events.txt");
    EXPECT_EQ(runProgram(args, Launch{root + "events.log", "", false}), 2);
    EXPECT_NE(readFile(root + "events.log").find(root + "events.txt:2: wheel wants X Y STEPS"), std::string::npos)
        << readFile(root + "events.log");

    args = folders();
    for (const char* a : {"--headless", "--screenshot"}) args.push_back(a);
    args.push_back(root + "missing/folder/out.png");
    EXPECT_EQ(runProgram(args), 1);

    // A windowed run with no display to open. Its message must offer the headless command instead.
    EXPECT_EQ(runProgram(folders(), Launch{root + "display.log", "", true}), 1);
    EXPECT_NE(readFile(root + "display.log").find("tembolaria --headless --frames 600 --screenshot map.png"),
              std::string::npos);

    // Checked once after all three refusals, as they share this cache folder.
    EXPECT_FALSE(fs::exists(root + "cache"));
}

// The newcomer's run: relative folders from the working folder, a script that taps, drags, turns the
// wheel, presses the back key and takes pictures, against the local game server.
TEST_F(DesktopProgramTest, AScriptedRunWithRelativeFoldersReachesTheMapAndSavesItsPictures) {
    DevServerProcess server;
    ASSERT_TRUE(server.start({"--content", std::string(TEMBOLARIA_BINARY_DIR) + "/package", "--data", root + "server"}));
    // Each line is a frame number, a command and its arguments, with # starting a comment. A
    // picture is taken before and after the drag and after the wheel, so that each action can be
    // judged by comparing two neighbours.
    writeFile(root + "events.txt",
              "# the circus map by frame 300, its ship tutorial over\n"
              "300 screenshot map.png\n"
              "310 drag 480 320 380 300\n"
              "330 screenshot panned.png\n"
              "340 wheel 480 320 10\n"
              "341 screenshot zoomed.png\n"
              "350 tap 480 320  # a locked square below the circus: the expansion dialog\n"
              "360 back\n");
    // A returning player: a saved Rome past its tutorial with today's reward taken, so neither the
    // tutorial nor a greeting stands between the script and the map.
    const long long clock = 1767000000000LL;
    // Written before the launch and with the same clock as the run gets; otherwise today's reward
    // would not count as taken.
    ASSERT_TRUE(ReturningPlayer::writeSave(root + "cache", clock));
    // "cache", "cloud" and "events.txt" are relative on purpose. The run's working folder is root,
    // so they meet the save and the script written there. 400 frames leave room after the last
    // event at 360.
    std::vector<std::string> args{"--headless", "--frames",   "400",  "--clock",  std::to_string(clock),
                                  "--cache",    "cache",      "--cloud", "cloud", "--package",
                                  std::string(TEMBOLARIA_BINARY_DIR) + "/package", "--server", server.url(),
                                  "--events",   "events.txt"};
    ASSERT_EQ(runProgram(args, Launch{root + "run.log", root, false}), 0) << readFile(root + "run.log");
    const std::string log = readFile(root + "run.log");
    EXPECT_TRUE(fs::exists(root + "cache/DeviceId.txt")) << "the relative cache is the working folder's";
    for (const char* line : {"state 1 -> 2", "events: frame 300: saved map.png", "events: frame 310: drag 480 320 380 300",
                             "events: frame 340: wheel 480 320 10", "events: frame 341: saved zoomed.png",
                             "events: frame 350: tap 480 320", "events: frame 360: back"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    // The map has to be reached before the first event, or the script would play to another
    // screen.
    EXPECT_LT(log.find("state 1 -> 2"), log.find("events: frame 300"));
    // The output stays quiet; the game's per-second debug lines are in the cache folder's log.
    const std::string logFile = readFile(root + "cache/tembolaria.log");
    for (const char* tick : {"updateObjectStatusOnEverySecond", "QuestsController::updateQuestWithGameObjects"}) {
        EXPECT_EQ(log.find(tick), std::string::npos) << tick;
        EXPECT_NE(logFile.find(tick), std::string::npos) << tick;
    }
    EXPECT_NE(logFile.find("events: frame 360: back"), std::string::npos);
    // Start-up traces too: every line of the output is one a player or a check reads.
    EXPECT_NE(logFile.find("BaseEntity init for object"), std::string::npos);
    EXPECT_EQ(ProgramRun::tracesIn(log), std::vector<std::string>{});
    // The inner find makes the search start at the tap, so an earlier switch of state cannot
    // count. If the tap was never logged, the outer search starts past the end and fails as well.
    EXPECT_NE(log.find("state 2 -> 5", log.find("events: frame 350")), std::string::npos) << "the tap reaches the map";
    for (const char* shot : {"map.png", "panned.png", "zoomed.png"}) {
        unsigned width = 0, height = 0;
        ASSERT_TRUE(pngSize(root + shot, width, height)) << shot;
        // No --size was given, so this is the default width.
        EXPECT_EQ(width, 960u);
    }
    // Compared inside EXPECT_TRUE, because EXPECT_NE would print both pictures' bytes on a
    // failure.
    EXPECT_TRUE(readFile(root + "map.png") != readFile(root + "panned.png")) << "the drag pans";
    EXPECT_TRUE(readFile(root + "panned.png") != readFile(root + "zoomed.png")) << "the wheel zooms";
}

// An interrupt ends a run as closing the window does: the background hook saves, the run ends well.
TEST_F(DesktopProgramTest, AnInterruptTakesTheQuitPath) {
    DevServerProcess server;
    ASSERT_TRUE(server.start({"--content", std::string(TEMBOLARIA_BINARY_DIR) + "/package", "--data", root + "server"}));
    auto args = folders();
    // Puts the built package in place of the folder from folders(), which no test creates.
    args[5] = std::string(TEMBOLARIA_BINARY_DIR) + "/package";
    // Far more frames than the test waits for, so that the interrupt is what ends the run.
    for (const char* a : {"--headless", "--frames", "100000000", "--server"}) args.push_back(a);
    args.push_back(server.url());
    int output = -1;
    pid_t pid = startProgram(args, Launch{"", "", false}, &output);
    ASSERT_GT(pid, 0);
    std::string log;
    char buffer[4096];
    bool interrupted = false;
    // Reads until the child closes its output, even after the signal: the quit messages come
    // later, and a full pipe would block the child.
    for (ssize_t n; (n = ::read(output, buffer, sizeof buffer)) > 0;) {
        log.append(buffer, static_cast<std::size_t>(n));
        // Searches the collected log and not just the latest buffer, since the line may be split
        // between two reads. The flag makes sure the signal is sent once.
        if (!interrupted && log.find("state 1 -> 2") != std::string::npos) {
            interrupted = true;
            ::kill(pid, SIGTERM);
        }
    }
    ::close(output);
    // Zero shows that the program handled the signal and exited by itself; being killed by it
    // would give -1. The child is collected before the fatal checks below, which could leave the
    // test early.
    EXPECT_EQ(waitFor(pid), 0) << log;
    ASSERT_TRUE(interrupted) << log;
    const std::size_t quit = log.find("interrupted; quitting as a closed window does");
    ASSERT_NE(quit, std::string::npos) << log;
    // Searched from the quit message on, because the save has to follow it.
    EXPECT_NE(log.find("session saved", quit), std::string::npos) << log;
}

}  // namespace
