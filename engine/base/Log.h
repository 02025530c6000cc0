#pragma once

#include <functional>
#include <string>

namespace engine {

// Two kinds of diagnostic line, printf-style (without a trailing newline in the format):
// log() for what players, the README and checks read on the default output (state changes,
// sessions, alerts, events played, failed downloads), logDebug() for the developer's tracing
// (per-second ticks and the like), which reaches standard error only when verbose.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives every line of both kinds instead of standard error while set; tests use it to capture
// the log. Passing an empty function restores standard error.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

// Debug lines also go to standard error.
void setLogVerbose(bool verbose);
bool isLogVerbose();

// From now on every line of both kinds is also written to this file, which is started afresh;
// "" closes it. False (and no file) when it cannot be opened.
bool setLogFile(const std::string& path);

}  // namespace engine
