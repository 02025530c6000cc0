#pragma once

// Diagnostic lines of the server client and the zip code, on standard error.
class NetLog {
public:
    static void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
