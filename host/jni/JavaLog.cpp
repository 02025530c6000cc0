/*
 * Formats diagnostic lines and passes each to standard error, unless quiet, and then to the sink.
 * The sink and the quiet flag are process-wide function-local statics, created at first use.
 */
#include "host/jni/JavaLog.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace jni {

namespace {

JavaLog::Sink& sink() {
    static JavaLog::Sink s;
    return s;
}

bool& quiet() {
    static bool q = false;
    return q;
}

}  // namespace

void JavaLog::write(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass measures the text and uses up its argument list, hence the copy. A failed or
    // empty format still writes an empty line.
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        // One more char for the terminator vsnprintf writes.
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);
    writeLine(line);
}

void JavaLog::writeLine(const std::string& line) {
    if (!quiet()) std::fprintf(stderr, "%s\n", line.c_str());
    // Copied first so a sink that replaces itself stays alive for this line.
    Sink current = sink();
    if (current) current(line);
}

void JavaLog::setSink(Sink s) { sink() = std::move(s); }

void JavaLog::setQuiet(bool q) { quiet() = q; }

}  // namespace jni
