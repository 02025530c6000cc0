// The desktop program's scripted events file (--events FILE), a file the user names. A script is
// taken whole or refused with the number of its first bad line; what is taken stays in its bounds.

#include <algorithm>
#include <cstdint>
#include <string>

#include "host/desktop/ScriptedEvents.h"
#include "support/FuzzSupport.h"

namespace {

bool startsWithLineNumber(const std::string& error, std::size_t lines) {
    std::size_t digits = 0;
    while (digits < error.size() && digits < 10 && error[digits] >= '0' && error[digits] <= '9') ++digits;
    if (digits == 0 || error.compare(digits, 2, ": ") != 0) return false;
    const unsigned long long number = std::stoull(error.substr(0, digits));
    return number >= 1 && number <= lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;

    ScriptedEvents script;
    std::string error;
    if (!script.parse(text, error)) {
        fuzz::check(startsWithLineNumber(error, lines), "a refused script names its bad line");
        fuzz::check(script.empty(), "a refused script keeps nothing");
    } else {
        const int last = script.lastFrame();
        fuzz::check(last >= 0 && last <= ScriptedEvents::kMaxFrame, "the last frame is in bounds");
        std::vector<ScriptedEvents::Entry> all = script.takeRest();
        fuzz::check(std::is_sorted(all.begin(), all.end(),
                                   [](const auto& a, const auto& b) { return a.frame < b.frame; }),
                    "entries come by frame");
        for (const ScriptedEvents::Entry& e : all) {
            fuzz::check(e.frame >= 1 && e.frame <= ScriptedEvents::kMaxFrame, "every frame is in bounds");
            fuzz::check(e.point.x >= 0 && e.point.x <= 100000 && e.point.y >= 0 && e.point.y <= 100000,
                        "every point is in bounds");
            fuzz::check(e.kind != ScriptedEvents::Kind::Screenshot || !e.file.empty(), "a screenshot names its file");
        }
    }

    // The same text read from a file the user names; the long scripts only parse, which is what
    // they test, and keep the target quick.
    if (size > 4096) return 0;
    const std::string path = fuzz::root() + "run.events";
    fuzz::writeFile(path, data, size);
    ScriptedEvents fromFile;
    std::string fileError;
    const bool loaded = fromFile.load(path, fileError);
    fuzz::check(loaded == error.empty(), "the file reads as the text does");
    fuzz::check(loaded || fileError == path + ":" + error, "the file's error names the file and the line");
    return 0;
}
