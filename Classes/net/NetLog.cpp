/*
 * Puts "net: " before each printf-style message and a newline after it, so callers supply neither.
 */
#include "net/NetLog.h"

#include <cstdarg>
#include <cstdio>

void NetLog::log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::fputs("net: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
}
