#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace fuzz {

// A one-thread HTTP server on 127.0.0.1 that answers every request with the answer set last:
// status 200, the given extra header lines, and the body. Each connection is closed after one answer.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool start();
    // "http://127.0.0.1:PORT"
    std::string url() const;
    // `headers` are whole lines, each ending in "\r\n".
    void answer(const std::string& headers, const std::string& body);

private:
    void serve();

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::string headers_;
    std::string body_;
};

}  // namespace fuzz
