#include "DevServerOptions.h"

#include <cstdlib>

namespace {

bool toInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < 0 || v > 2147483647L) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

const char* DevServerOptions::usage() {
    return "usage: devserver --content DIR --data DIR [--catalogue FILE] [--log FILE]\n"
           "                 [--port N] [--port-file FILE]\n"
           "                 [--refuse] [--stall MS] [--garbage] [--truncated-zip] [--climbing-zip]\n"
           "                 [--drip MS] [--huge BYTES] [--closed] [--unaccepting]\n";
}

bool DevServerOptions::parse(int argc, char** argv, DevServerOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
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
            if (!toInt(text, out.dripMs) || out.dripMs == 0) {
                error = "bad drip " + text;
                return false;
            }
        } else if (arg == "--huge") {
            if (!value(text)) return false;
            char* end = nullptr;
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
    if (out.data.empty()) {
        error = "--data is required";
        return false;
    }
    return true;
}
