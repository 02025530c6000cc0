#pragma once

#include <functional>
#include <string>

namespace engine {

// One diagnostic line, printf-style, to standard error (without a trailing newline in the format).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives every line instead of standard error while set; tests use it to capture the log.
// Passing an empty function restores standard error.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

}  // namespace engine
