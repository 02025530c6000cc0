#pragma once

#include <functional>
#include <string>

namespace jni {

// Diagnostic lines of the Java side and the bridge. They go to standard error; a sink can watch
// them too (the desktop program and tests use it).
class JavaLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void write(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void writeLine(const std::string& line);
    // Replaces the sink; an empty one removes it. Lines still reach standard error.
    static void setSink(Sink sink);
    static void setQuiet(bool quiet);  // keeps standard error clean (benchmarks)
};

}  // namespace jni
