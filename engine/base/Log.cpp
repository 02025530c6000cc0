/*
 * Formats each message into one line and passes it to the log file, if one is open, and then to
 * either the sink or standard error. The settings sit in one shared state, read and changed under
 * its mutex.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    LogSink sink;
    bool verbose = false;
    std::FILE* file = nullptr;
};

// Built on first use, so logging also works while other static objects are being initialised.
LogState& state() {
    static LogState s;
    return s;
}

std::string format(const char* format, va_list args) {
    // Measuring consumes an argument list, so it runs on a copy and leaves args for the real
    // formatting.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), static_cast<size_t>(n));
    }
    while (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

void emit(const std::string& line, bool debug) {
    LogState& s = state();
    LogSink sink;
    bool toStandardError = false;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.file) {
            // Flushed line by line: the file is what is left to read after a crash.
            std::fprintf(s.file, "%s\n", line.c_str());
            std::fflush(s.file);
        }
        // Copied: a sink may replace itself while running.
        sink = s.sink;
        // Verbosity matters only here: the file and the sink get debug lines either way.
        toStandardError = !sink && (!debug || s.verbose);
    }
    // Called after the lock is released, since a sink that logs or changes a setting would
    // otherwise deadlock on the mutex.
    if (sink) {
        sink(line);
    } else if (toStandardError) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}
}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = format(fmt, args);
    va_end(args);
    emit(line, false);
}

void logDebug(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = format(fmt, args);
    va_end(args);
    emit(line, true);
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().sink = std::move(sink);
}

void setLogVerbose(bool verbose) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().verbose = verbose;
}

bool isLogVerbose() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().verbose;
}

bool setLogFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(state().mutex);
    LogState& s = state();
    // The old file is closed before the new one is tried, so a failed open leaves no log file at
    // all.
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
    return path.empty() || s.file;
}

}  // namespace engine
