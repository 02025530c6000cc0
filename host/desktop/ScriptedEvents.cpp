/*
 * Turns a script's text into a list of timed entries and hands them out frame by frame. load()
 * reads the file and passes its text to parse(), which sends each line through parseLine(), puts
 * the line number before an error, then sorts the entries by frame and lets them replace the old
 * ones. takeInput() and takeScreenshots() remove what is due from that one list, so an entry is
 * handed out once. Both rely on the list being in frame order.
 */
#include "host/desktop/ScriptedEvents.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

constexpr float kMaxCoordinate = 100000;

// Accepts a word only when strtoll uses all of it: "12x" fails on the leftover x. The empty word
// is refused first, since strtoll would give 0 for it with nothing left over. On failure out keeps
// its value.
bool readInteger(const std::string& word, long long lowest, long long highest, long long& out) {
    if (word.empty() || word.size() > 12) return false;
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < lowest || value > highest) return false;
    out = value;
    return true;
}

bool readCoordinate(const std::string& word, float& out) {
    if (word.empty() || word.size() > 16) return false;
    char* end = nullptr;
    errno = 0;
    float value = std::strtof(word.c_str(), &end);
    // isfinite() is what stops "nan": strtof accepts it, and it would slip through the range check
    // because both comparisons are false for it.
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < 0 || value > kMaxCoordinate) return false;
    out = value;
    return true;
}

// A line without its comment; a '#' starts one at the line's start or after a blank.
std::string withoutComment(const std::string& line) {
    std::string text = line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) {
            text.resize(i);
            break;
        }
    }
    // A '\r' goes too, since text read in binary keeps it from CRLF line ends. For a line of
    // blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line is erased.
    text.erase(text.find_last_not_of(" \t\r") + 1);
    return text;
}

// The words of a line (its comment gone), and what follows the first two as written.
std::vector<std::string> words(const std::string& text, std::string& rest) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) out.push_back(word);
    // What follows the first two words, as written (a file name may hold blanks).
    rest.clear();
    if (out.size() > 2) {
        std::size_t at = text.find(out[1]);
        at = text.find_first_not_of(" \t", at + out[1].size());
        rest = text.substr(at);
    }
    return out;
}

}  // namespace

bool ScriptedEvents::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Asked of the input and not of text: an empty file makes the insertion set failbit on text,
    // yet it is a valid script with no events.
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    if (!parse(text.str(), error)) {
        error = path + ":" + error;
        return false;
    }
    return true;
}

bool ScriptedEvents::parse(const std::string& text, std::string& error) {
    std::vector<Entry> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!parseLine(line, out, error)) {
            error = std::to_string(number) + ": " + error;
            return false;
        }
        // Checked after the line is added, so out can pass the limit by one line's events, at most
        // 10002 for a drag, before the script is refused.
        if (out.size() > kMaxEvents) {
            error = std::to_string(number) + ": the script holds more than " + std::to_string(kMaxEvents) + " events";
            return false;
        }
    }
    // Stable, so events of one frame keep the file's order. Even a script written in frame order
    // needs the sort: a drag's moves reach into the frames of the lines after it.
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    entries_ = std::move(out);
    return true;
}

bool ScriptedEvents::parseLine(const std::string& written, std::vector<Entry>& out, std::string& error) {
    const std::string line = withoutComment(written);
    std::string rest;
    std::vector<std::string> w = words(line, rest);
    if (w.empty()) return true;
    long long frame = 0;
    if (!readInteger(w[0], 1, kMaxFrame, frame)) {
        error = "a line starts with its frame, a number from 1 to " + std::to_string(kMaxFrame);
        return false;
    }
    if (w.size() < 2) {
        error = "frame " + w[0] + " says nothing to do";
        return false;
    }
    Entry e;
    e.frame = static_cast<int>(frame);
    // w[0] is known to be a number here, so the first match of a valid event word is the word
    // itself.
    e.text = line.substr(line.find(w[1]));
    const std::string& what = w[1];
    const std::size_t values = w.size() - 2;
    auto point = [&](std::size_t at, engine::Point& p) { return readCoordinate(w[at], p.x) && readCoordinate(w[at + 1], p.y); };

    if (what == "tap" || what == "press" || what == "move" || what == "release") {
        if (values != 2 || !point(2, e.point)) {
            error = what + " wants X Y, view points from 0";
            return false;
        }
        if (what == "tap") {
            e.kind = Kind::Press;
            out.push_back(e);
            e.kind = Kind::Release;
            e.quiet = true;
        } else {
            e.kind = what == "press" ? Kind::Press : what == "move" ? Kind::Move : Kind::Release;
        }
        out.push_back(e);
        return true;
    }
    if (what == "drag") {
        engine::Point from, to;
        long long frames = kDefaultDragFrames;
        if ((values != 4 && values != 5) || !point(2, from) || !point(4, to) ||
            (values == 5 && !readInteger(w[6], 1, 10000, frames))) {
            error = "drag wants X1 Y1 X2 Y2 and, if it likes, FRAMES from 1 to 10000";
            return false;
        }
        if (frame + frames > kMaxFrame) {
            error = "the drag ends after frame " + std::to_string(kMaxFrame);
            return false;
        }
        e.kind = Kind::Press;
        e.point = from;
        out.push_back(e);
        e.quiet = true;
        // "5 drag 0 0 100 0 4" presses at frame 5 with x 0, moves at frames 6, 7, 8 and 9 to x 25,
        // 50, 75 and 100, and releases at frame 9, right after the last move.
        for (long long i = 1; i <= frames; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(frames);
            e.frame = static_cast<int>(frame + i);
            e.kind = Kind::Move;
            e.point = engine::Point(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            out.push_back(e);
        }
        e.kind = Kind::Release;
        e.point = to;
        out.push_back(e);
        return true;
    }
    if (what == "wheel") {
        long long steps = 0;
        if (values != 3 || !point(2, e.point) || !readInteger(w[4], -1000, 1000, steps) || steps == 0) {
            error = "wheel wants X Y STEPS, STEPS a non-zero number (up zooms in)";
            return false;
        }
        e.kind = Kind::Wheel;
        e.steps = static_cast<int>(steps);
        out.push_back(e);
        return true;
    }
    if (what == "ctrl" || what == "focus") {
        const bool ctrl = what == "ctrl";
        const char* first = ctrl ? "down" : "lost";
        const char* second = ctrl ? "up" : "back";
        if (values != 1 || (w[2] != first && w[2] != second)) {
            error = what + " wants " + first + " or " + second;
            return false;
        }
        bool isFirst = w[2] == first;
        e.kind = ctrl ? (isFirst ? Kind::CtrlDown : Kind::CtrlUp) : (isFirst ? Kind::FocusLost : Kind::FocusBack);
        out.push_back(e);
        return true;
    }
    if (what == "back" || what == "close") {
        if (values != 0) {
            error = what + " takes no values";
            return false;
        }
        e.kind = what == "back" ? Kind::Back : Kind::Close;
        out.push_back(e);
        return true;
    }
    if (what == "screenshot" || what == "type") {
        if (values == 0) {
            error = what == "type" ? "type wants a TEXT" : "screenshot wants a FILE";
            return false;
        }
        e.kind = what == "type" ? Kind::Type : Kind::Screenshot;
        // Taken as written, not joined from the words, so runs of blanks inside a text or a file
        // name survive.
        e.file = rest;
        out.push_back(e);
        return true;
    }
    error = "unknown event " + what;
    return false;
}

std::vector<ScriptedEvents::Entry> ScriptedEvents::take(int frame, bool screenshots) {
    std::vector<Entry> out;
    auto it = entries_.begin();
    // The list is in frame order, so the first later entry ends the search. Entries of earlier
    // frames that were never asked for are still handed out, late rather than lost. Those of the
    // other sort stay in the list for their own call.
    while (it != entries_.end() && it->frame <= frame) {
        if ((it->kind == Kind::Screenshot) == screenshots) {
            out.push_back(std::move(*it));
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

std::vector<ScriptedEvents::Entry> ScriptedEvents::takeInput(int frame) { return take(frame, false); }

std::vector<ScriptedEvents::Entry> ScriptedEvents::takeScreenshots(int frame) { return take(frame, true); }

std::vector<ScriptedEvents::Entry> ScriptedEvents::takeRest() {
    std::vector<Entry> out = std::move(entries_);
    // A moved-from vector may hold anything, so it is emptied explicitly.
    entries_.clear();
    return out;
}
