/*
 * Drives one libcurl easy handle through a private multi handle, so that the waiting loop gets
 * control back between steps and can apply limits of its own. perform sets the options, pumps the
 * transfer, then turns either its own verdict or libcurl's result code into an Outcome. The write
 * callback shares a Sink on perform's stack and notes there why it stopped, because libcurl
 * reports both reasons as the same write error. The call blocks until the transfer ends, and the
 * easy handle stays with its owner.
 */
#include "net/NetworkTransfer.h"

#include <algorithm>
#include <chrono>

#include <curl/curl.h>


namespace {

using Clock = std::chrono::steady_clock;

// How long one wait for the socket may last, so the limits are checked often enough.
constexpr long kPollSliceMs = 25;

// State shared by perform and writeBody for one transfer. The two flags tell apart the reasons for
// a refused chunk; a limit of 0 means no cap, and a null file drops the body while still counting
// it.
struct Sink {
    FILE* file = nullptr;
    std::int64_t limit = 0;
    std::int64_t received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
};

// Returning 0 for a non-empty chunk makes libcurl end the transfer with a write error. The chunk
// is counted before it is written: with a limit of 1000 and 900 bytes received, a chunk of 200
// makes 1100 and none of it reaches the file.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    sink->received += static_cast<std::int64_t>(bytes);
    if (sink->limit > 0 && sink->received > sink->limit) {
        sink->tooLarge = true;
        return 0;
    }
    if (sink->file && std::fwrite(data, 1, bytes, sink->file) != bytes) {
        sink->writeFailed = true;
        return 0;
    }
    return bytes;
}

long elapsedMs(Clock::time_point since) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// Bytes moved so far either way, headers included: any change is progress.
curl_off_t movedBytes(CURL* curl) {
    curl_off_t down = 0, up = 0;
    long headers = 0;
    curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &down);
    curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &up);
    curl_easy_getinfo(curl, CURLINFO_HEADER_SIZE, &headers);
    return down + up + headers;
}

// Groups libcurl's codes by what a caller can act on; a code without a case of its own, a write
// error among them, becomes Failed.
NetworkTransfer::Outcome fromCode(CURLcode rc) {
    switch (rc) {
        case CURLE_OK: return NetworkTransfer::Outcome::Done;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT: return NetworkTransfer::Outcome::CouldNotConnect;
        case CURLE_OPERATION_TIMEDOUT: return NetworkTransfer::Outcome::TimedOut;
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE: return NetworkTransfer::Outcome::ConnectionLost;
        case CURLE_FILESIZE_EXCEEDED: return NetworkTransfer::Outcome::TooLarge;
        default: return NetworkTransfer::Outcome::Failed;
    }
}

}  // namespace

NetworkTransfer::Outcome NetworkTransfer::perform(void* easyHandle, const Limits& limits, FILE* body, int* resultCode) {
    // Stays CURLE_OK when the loop below ends the transfer itself, so success has to be read from
    // the Outcome and not from this code.
    if (resultCode) *resultCode = CURLE_OK;
    CURL* curl = static_cast<CURL*>(easyHandle);
    Sink sink;
    sink.file = body;
    sink.limit = limits.maxAnswerBytes;
    // Keeps libcurl from using signals for its time-outs, which do not mix with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    if (limits.connectTimeoutMs > 0) curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    if (limits.totalTimeoutMs > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    const bool lowSpeed = limits.minBytesPerSecond > 0 && limits.slowWindowMs > 0;
    if (lowSpeed) {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.minBytesPerSecond);
        // The option takes whole seconds, so the window is rounded up: 1500 ms gives (1500 + 999)
        // / 1000 = 2.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, (limits.slowWindowMs + 999) / 1000));
    }
    // A declared length above the cap is refused before anything is written.
    if (limits.maxAnswerBytes > 0) {
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxAnswerBytes));
    }

    CURLM* multi = curl_multi_init();
    if (!multi) return Outcome::Failed;
    if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
        curl_multi_cleanup(multi);
        return Outcome::Failed;
    }
    const Clock::time_point start = Clock::now();
    Clock::time_point lastProgress = start;
    curl_off_t moved = 0;
    Outcome ours = Outcome::Done;  // a limit this loop enforced itself
    int running = 1;
    for (;;) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            ours = Outcome::Failed;
            break;
        }
        // Checked before the limits, so a transfer that completes in the same round as its
        // deadline still counts as complete.
        if (!running) break;
        const curl_off_t now = movedBytes(curl);
        if (now != moved) {
            moved = now;
            lastProgress = Clock::now();
        }
        // Shortened below to the nearest limit: with 10 ms left before a stall the wait drops from
        // 25 to 10, so the limit is noticed on time.
        long wait = kPollSliceMs;
        if (limits.totalTimeoutMs > 0) {
            const long left = limits.totalTimeoutMs - elapsedMs(start);
            if (left <= 0) {
                ours = Outcome::TimedOut;
                break;
            }
            wait = std::min(wait, left);
        }
        if (limits.stallTimeoutMs > 0) {
            const long left = limits.stallTimeoutMs - elapsedMs(lastProgress);
            if (left <= 0) {
                ours = Outcome::Stalled;
                break;
            }
            wait = std::min(wait, left);
        }
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(std::max(1L, wait)), nullptr);
    }

    Outcome outcome = ours;
    if (outcome == Outcome::Done) {
        // Stands if no finished message turns up, and fromCode then gives Failed. The messages
        // have to be read before the handle is removed, since removal invalidates them.
        CURLcode rc = CURLE_FAILED_INIT;
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == curl) rc = msg->data.result;
        }
        outcome = fromCode(rc);
        // libcurl gives one code for both deadlines; a time-out before the connection stood is
        // the connect limit's.
        curl_off_t connected = 0;
        if (outcome == Outcome::TimedOut && curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected) == CURLE_OK &&
            connected == 0) {
            outcome = Outcome::ConnectTimedOut;
        }
        // libcurl's code is the same for the low-speed limit: before the deadline it was that.
        if (outcome == Outcome::TimedOut && lowSpeed &&
            (limits.totalTimeoutMs <= 0 || elapsedMs(start) < limits.totalTimeoutMs)) {
            outcome = Outcome::TooSlow;
        }
        // The flags outrank the code, because rc shows a chunk refused by writeBody as a plain
        // write error.
        if (sink.tooLarge) outcome = Outcome::TooLarge;
        if (sink.writeFailed) outcome = Outcome::Failed;
        if (resultCode) *resultCode = rc;
    }
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    // The handle may be used again by its owner: leave no pointer to this frame's sink behind.
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    return outcome;
}

// Done, TooLarge and Failed give false: none of them says that the server is out of reach.
bool NetworkTransfer::isUnreachable(Outcome outcome) {
    switch (outcome) {
        case Outcome::CouldNotConnect:
        case Outcome::ConnectTimedOut:
        case Outcome::ConnectionLost:
        case Outcome::TimedOut:
        case Outcome::Stalled:
        case Outcome::TooSlow: return true;
        default: return false;
    }
}

const char* NetworkTransfer::describe(Outcome outcome) {
    switch (outcome) {
        case Outcome::Done: return "done";
        case Outcome::CouldNotConnect: return "could not connect";
        case Outcome::ConnectTimedOut: return "connect time-out";
        case Outcome::ConnectionLost: return "connection lost";
        case Outcome::TimedOut: return "overall time-out";
        case Outcome::Stalled: return "stalled";
        case Outcome::TooSlow: return "too slow";
        case Outcome::TooLarge: return "answer too large";
        case Outcome::Failed: return "failed";
    }
    // Reached only by a value outside the enumeration; the switch has no default.
    return "failed";
}
