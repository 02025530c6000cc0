#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Point.h"

// Timed input for runs without a player: one event a line, "FRAME WHAT [VALUES]", so any screen can
// be reached and pictured from the command line, the same way every run. Points are view points
// (origin top-left); '#' starts a comment. What a line can say:
//   tap X Y | press X Y | move X Y | release X Y | drag X1 Y1 X2 Y2 [FRAMES] | wheel X Y STEPS
//   ctrl down | ctrl up | back | focus lost | focus back | close | screenshot FILE
//   type TEXT (keyboard text, as typed into the field that has the keyboard)
// Input of frame N reaches the game before that frame runs; a screenshot of frame N is taken after
// it is drawn. A drag presses at N, moves evenly one step a frame and lifts FRAMES (default 10) later.
class ScriptedEvents {
public:
    enum class Kind { Press, Move, Release, Wheel, CtrlDown, CtrlUp, Back, FocusLost, FocusBack, Close, Screenshot, Type };

    struct Entry {
        int frame = 0;
        Kind kind = Kind::Press;
        engine::Point point;
        int steps = 0;     // wheel: positive zooms in
        std::string file;  // screenshot; the typed text
        std::string text;  // the line as written, for the log
        bool quiet = false;  // the later parts of a tap or a drag, logged once with their first
    };

    static constexpr int kMaxFrame = 100000000;
    static constexpr int kDefaultDragFrames = 10;
    // A drag line alone can stand for ten thousand events: a script holds no more than this many.
    static constexpr std::size_t kMaxEvents = 200000;

    // Reads a whole script; on the first bad line it keeps nothing and says "FILE:LINE: why".
    bool load(const std::string& path, std::string& error);
    // The same for text in hand; the error starts with the line number.
    bool parse(const std::string& text, std::string& error);

    bool empty() const { return entries_.empty(); }
    int lastFrame() const { return entries_.empty() ? 0 : entries_.back().frame; }

    // The input entries of this frame, in the order of the file; takes them out of the script.
    std::vector<Entry> takeInput(int frame);
    // The screenshots due once this frame is drawn; takes them out of the script.
    std::vector<Entry> takeScreenshots(int frame);
    // Everything the run never reached.
    std::vector<Entry> takeRest();

private:
    bool parseLine(const std::string& line, std::vector<Entry>& out, std::string& error);
    std::vector<Entry> take(int frame, bool screenshots);

    std::vector<Entry> entries_;  // by frame, and by the file's order within a frame
};
