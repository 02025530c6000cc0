/*
 * Feeds small event scripts to ScriptedEvents and compares what comes out: the parsed entries in
 * frame order, or the error of a refused text. A script is filled by parse or load, then emptied
 * by takeInput and takeScreenshots up to a frame, or by takeRest for what is left. The helpers
 * turn entries into short strings so that a whole script can be compared as one list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/desktop/ScriptedEvents.h"

namespace {

using Kind = ScriptedEvents::Kind;

// Coordinates are cut to whole numbers, so a wheel at 400.5 reads back as 400 and the fraction is
// not checked here.
std::string describe(const ScriptedEvents::Entry& e) {
    static const char* names[] = {"press", "move", "release", "wheel", "ctrl-down", "ctrl-up", "back",
                                  "focus-lost", "focus-back", "close", "screenshot", "type"};
    // The kind's number indexes the table above, so the names must stay in the order of the Kind
    // values; a new kind needs its name at the same place.
    std::string s = std::to_string(e.frame) + " " + names[static_cast<int>(e.kind)];
    if (e.kind == Kind::Press || e.kind == Kind::Move || e.kind == Kind::Release || e.kind == Kind::Wheel) {
        s += " " + std::to_string(static_cast<int>(e.point.x)) + "," + std::to_string(static_cast<int>(e.point.y));
    }
    if (e.kind == Kind::Wheel) s += " " + std::to_string(e.steps);
    if (e.kind == Kind::Screenshot || e.kind == Kind::Type) s += " [" + e.file + "]";
    return s;
}

// Takes the entries out of the script, so a test can describe a script only once.
std::vector<std::string> describeAll(ScriptedEvents& script) {
    std::vector<std::string> out;
    for (const auto& e : script.takeRest()) out.push_back(describe(e));
    return out;
}

TEST(ScriptedEvents, ReadsEveryEventInFrameOrderAndExpandsTapsAndDrags) {
    ScriptedEvents script;
    std::string error;
    // The lines are out of order on purpose: frame 20 comes before 10. The text also holds a blank
    // line, trailing spaces, a file name with a space in it, end-of-line remarks and a carriage
    // return before the last newline.
    ASSERT_TRUE(script.parse("# a comment\n"
                             "\n"
                             "20 screenshot shots/my map.png   \n"
                             "10 tap 480 320  # the tent\n"
                             "12 drag 100 200 130 260 3\n"
                             "30 wheel 400.5 300 -2\n"
                             "31 ctrl down\n"
                             "31 ctrl up\n"
                             "40 back\n"
                             "41 focus lost\n"
                             "42 focus back\n"
                             "50 press 1 2\n"
                             "51 move 3 4\n"
                             "52 release 3 4\n"
                             "55 type alice@example.com  # the e-mail\n"
                             "60 close\r\n",
                             error))
        << error;
    EXPECT_EQ(script.lastFrame(), 60);
    // A tap gives a press and a release in one frame. The drag over 3 frames moves by a third of
    // (30, 60) each time, so 100,200 goes to 110,220, 120,240 and 130,260 in frames 13 to 15, with
    // the release in the frame of the last move.
    EXPECT_EQ(describeAll(script),
              (std::vector<std::string>{"10 press 480,320", "10 release 480,320", "12 press 100,200", "13 move 110,220",
                                        "14 move 120,240", "15 move 130,260", "15 release 130,260",
                                        "20 screenshot [shots/my map.png]", "30 wheel 400,300 -2", "31 ctrl-down",
                                        "31 ctrl-up", "40 back", "41 focus-lost", "42 focus-back", "50 press 1,2",
                                        "51 move 3,4", "52 release 3,4", "55 type [alice@example.com]", "60 close"}));
}

TEST(ScriptedEvents, InputAndScreenshotsAreTakenByFrame) {
    ScriptedEvents script;
    std::string error;
    ASSERT_TRUE(script.parse("5 screenshot a.png # after the tap\n5 tap 1 1\n3 back  # first\n9 close\n", error))
        << error;
    // Nothing is due by frame 2, and asking takes nothing away from the later calls.
    EXPECT_EQ(script.takeInput(2).size(), 0u);
    auto upTo5 = script.takeInput(5);
    // Back at frame 3 and the tap's press and release at frame 5; the screenshot of frame 5 is
    // left for takeScreenshots.
    ASSERT_EQ(upTo5.size(), 3u);
    EXPECT_EQ(upTo5[0].kind, Kind::Back);
    EXPECT_EQ(upTo5[0].text, "back");
    EXPECT_FALSE(upTo5[1].quiet);
    EXPECT_TRUE(upTo5[2].quiet) << "a tap is logged once";
    auto shots = script.takeScreenshots(5);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].file, "a.png");
    EXPECT_TRUE(script.takeScreenshots(5).empty());
    // Only the close of frame 9 is still there.
    EXPECT_EQ(script.takeRest().size(), 1u);
    EXPECT_TRUE(script.empty());
}

TEST(ScriptedEvents, ABadLineIsRefusedWithItsNumberAndNothingIsKept) {
    // The cases cover missing, surplus, negative, non-numeric and out-of-range values. The last
    // one starts at a frame below the refused 100000001, but its five moves would end at
    // 100000004.
    const std::vector<std::string> bad = {
        "tap 1 2",      "0 tap 1 2",           "-3 tap 1 2",        "100000001 back",   "x back",
        "5",            "5 tap",               "5 tap 1",           "5 tap 1 2 3",      "5 tap -1 2",
        "5 tap 1 y",    "5 tap nan 2",         "5 press 1e9 2",     "5 drag 1 2 3",     "5 drag 1 2 3 4 0",
        "5 drag 1 2 3 4 x", "5 wheel 1 2",     "5 wheel 1 2 0",     "5 wheel 1 2 1.5",  "5 ctrl",
        "5 ctrl left",  "5 focus gone",        "5 back now",        "5 close 1",        "5 screenshot",     "5 type",
        "5 jump 1 2",   "99999999 drag 1 2 3 4 5"};
    for (const std::string& line : bad) {
        ScriptedEvents script;
        std::string error;
        // The bad line stands third, after a good event and a remark, so the number in the error
        // shows that remarks are counted, and the empty script shows that the good event before it
        // was dropped too.
        EXPECT_FALSE(script.parse("1 back\n# fine so far\n" + line + "\n9 close\n", error)) << line;
        EXPECT_EQ(error.rfind("3: ", 0), 0u) << line << " -> " << error;
        EXPECT_TRUE(script.empty()) << line;
    }
}

TEST(ScriptedEvents, AScriptOfTooManyEventsIsRefusedAtTheLineThatPassesTheBound) {
    // Each line is a drag of 10002 events: nineteen fit, the twentieth passes the bound.
    std::string text;
    // Each drag starts one frame after the last one ended. Nineteen make 190038 events and twenty
    // make 200040, which is over 200000.
    for (int i = 0; i < 20; ++i) text += std::to_string(1 + i * 10001) + " drag 0 0 9 9 10000\n";
    ScriptedEvents script;
    std::string error;
    EXPECT_FALSE(script.parse(text, error));
    EXPECT_EQ(error, "20: the script holds more than 200000 events");
    EXPECT_TRUE(script.empty());
}

TEST(ScriptedEvents, AFileThatCannotBeReadIsNamed) {
    ScriptedEvents script;
    std::string error;
    EXPECT_FALSE(script.load("/nonexistent/events.txt", error));
    // A file that fails to open is reported by its path, where a parse error starts with a line
    // number.
    EXPECT_EQ(error, "/nonexistent/events.txt: cannot be read");
}

}  // namespace
