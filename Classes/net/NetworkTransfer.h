#pragma once

#include <cstdint>
#include <cstdio>

// Runs one prepared libcurl transfer to its end within the client's limits: a connect time-out, a
// stall time-out (nothing sent or received for that long), an overall deadline and a cap on the
// answer's size. The engine thread waits for the transfer, so every limit is enforced here rather
// than trusted to the server.
class NetworkTransfer {
public:
    struct Limits {
        long connectTimeoutMs = 0;  // 0: libcurl's own
        long stallTimeoutMs = 0;    // 0: none
        long totalTimeoutMs = 0;    // 0: none
        std::int64_t maxAnswerBytes = 0;  // 0: none
        // libcurl's low-speed limit: fewer bytes a second than this, averaged over the window,
        // ends the transfer (a server that drips never stalls). 0: none.
        long minBytesPerSecond = 0;
        long slowWindowMs = 0;
    };

    enum class Outcome {
        Done,
        CouldNotConnect,
        ConnectTimedOut,
        ConnectionLost,
        TimedOut,
        Stalled,
        TooSlow,
        TooLarge,
        Failed
    };

    // The answer's body goes to the file (not closed here), or is dropped when there is none.
    // libcurl's own result code goes to resultCode when given.
    static Outcome perform(void* easyHandle, const Limits& limits, FILE* body, int* resultCode = nullptr);
    // A time-out or a connection failure: the server cannot be reached right now.
    static bool isUnreachable(Outcome outcome);
    static const char* describe(Outcome outcome);
};
