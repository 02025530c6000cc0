/*
 * Turns the command line into a DevServerOptions, one argument at a time, and holds the help text.
 * parse() stops at the first bad or unknown argument with a message, and checks for the required
 * data folder once all arguments are read. Numbers are checked here, so the server can take a
 * stall, drip or size above zero as a request for that fault.
 */
#include "DevServerOptions.h"

#include <cstdlib>

namespace {

// Takes a whole decimal number from 0 to 2147483647 and leaves the output alone otherwise. "12ms"
// fails because strtol() stops at the 'm', and an empty text is refused first because strtol()
// would give 0 for it.
bool toInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < 0 || v > 2147483647L) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

// A new option needs its line here as well as its branch in parse().
const char* DevServerOptions::usage() {
    return "usage: devserver --data DIR [--content DIR] [--catalogue FILE] [--log FILE] [--port N] [--port-file FILE]\n"
           "                 [--refuse] [--stall MS] [--drip MS] [--huge BYTES] [--closed] [--unaccepting]\n"
           "                 [--garbage] [--truncated-zip] [--climbing-zip] [--help]\n"
           "The local game server; it listens on 127.0.0.1 only.\n"
           "  --data DIR        registered players and uploaded sessions (required)\n"
           "  --content DIR     the build's package (build/package): the catalogue and the image packs\n"
           "  --catalogue FILE  the catalogue to serve instead of the package's (or the source tree's)\n"
           "  --log FILE        one raw request target a line\n"
           "  --port N          the port to listen on; 0 (the default) lets the system choose\n"
           "  --port-file FILE  receives the port once the server listens\n"
           "Faults, for trying the client:\n"
           "  --refuse          answer every request 503 with \"status\" \"failure\"\n"
           "  --stall MS        hold every answer back this long\n"
           "  --drip MS         send every answer one byte every MS milliseconds\n"
           "  --huge BYTES      answer with this many bytes of filler and no declared length\n"
           "  --closed          hold the port without listening: connections are refused\n"
           "  --unaccepting     listen with the queue full: connections never complete\n"
           "  --garbage         answer bytes that are neither a property list nor a zip\n"
           "  --truncated-zip   cut zip answers in half\n"
           "  --climbing-zip    put an entry \"../escaped.txt\" in zip answers\n"
           "  --help            print this and exit\n";
}

// Fields are filled as the arguments are read, so after a false return the options may be partly
// set. An option given twice keeps its last value.
bool DevServerOptions::parse(int argc, char** argv, DevServerOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves the loop's index past it, so it is not read again as
        // an option. Whatever comes next is taken, even a word that starts with "--".
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--content") {
            if (!value(out.content)) return false;
        } else if (arg == "--catalogue") {
            if (!value(out.catalogue)) return false;
        } else if (arg == "--data") {
            if (!value(out.data)) return false;
        } else if (arg == "--log") {
            if (!value(out.log)) return false;
        } else if (arg == "--port-file") {
            if (!value(out.portFile)) return false;
        } else if (arg == "--port") {
            if (!value(text)) return false;
            // The upper limit is tested after the conversion, so a refused 70000 is still left in
            // the port field.
            if (!toInt(text, out.port) || out.port > 65535) {
                error = "bad port " + text;
                return false;
            }
        } else if (arg == "--stall") {
            if (!value(text)) return false;
            if (!toInt(text, out.stallMs)) {
                error = "bad stall " + text;
                return false;
            }
        } else if (arg == "--drip") {
            if (!value(text)) return false;
            // Zero is refused because the server reads 0 as no drip at all; a stall of 0 is
            // accepted and means no stall.
            if (!toInt(text, out.dripMs) || out.dripMs == 0) {
                error = "bad drip " + text;
                return false;
            }
        } else if (arg == "--huge") {
            if (!value(text)) return false;
            char* end = nullptr;
            // Read as long long so that sizes beyond an int, such as 5000000000, fit. For an empty
            // text the end pointer stays null, so the check below tests for that before it looks
            // through the pointer.
            out.hugeBytes = text.empty() ? 0 : std::strtoll(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || out.hugeBytes <= 0) {
                error = "bad size " + text;
                return false;
            }
        } else if (arg == "--closed") {
            out.closed = true;
        } else if (arg == "--unaccepting") {
            out.unaccepting = true;
        } else if (arg == "--refuse") {
            out.refuse = true;
        } else if (arg == "--garbage") {
            out.garbage = true;
        } else if (arg == "--truncated-zip") {
            out.truncatedZip = true;
        } else if (arg == "--climbing-zip") {
            out.climbingZip = true;
        } else {
            error = "unknown argument " + arg;
            return false;
        }
    }
    // Checked after the loop, so --data may stand anywhere; an empty value counts as missing.
    if (out.data.empty()) {
        error = "--data is required";
        return false;
    }
    return true;
}
