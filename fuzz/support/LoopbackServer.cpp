/*
 * Serves a canned HTTP answer to clients in the same process. start binds a listening socket and
 * launches one thread, which accepts a connection, reads the request's head, sends the current
 * answer and closes, one connection at a time. The answer is shared between that thread and the
 * caller under a mutex, while an atomic flag tells the thread to end.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fuzz {

namespace {

// send may take only part of the data, so the loop goes on from what was sent and retries after an
// interrupting signal. MSG_NOSIGNAL turns a client that has hung up into an error return instead
// of a SIGPIPE that would end the process.
bool sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads until the blank line that ends the request's head (requests here carry no body).
void readHead(int fd) {
    std::string head;
    char buf[4096];
    // The size is tested before each read, so a head without a blank line stops growing soon after
    // 1 MiB.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < (1u << 20)) {
        pollfd p{fd, POLLIN, 0};
        // The two seconds limit each silence, not the whole request. The caller answers even when
        // the head is incomplete.
        if (::poll(&p, 1, 2000) <= 0) return;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        head.append(buf, static_cast<std::size_t>(n));
    }
}

}  // namespace

LoopbackServer::LoopbackServer() = default;

LoopbackServer::~LoopbackServer() {
    // The order matters: the thread polls the listener until it sees the flag, so the descriptor
    // may be closed only after the join.
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
}

bool LoopbackServer::start() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return false;
    int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one, for url to
    // use.
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
    if (::listen(listener_, 16) != 0) return false;
    socklen_t length = sizeof address;
    if (::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
    port_ = ntohs(address.sin_port);
    // Started last, when the listener is ready and the port known. After an earlier failure there
    // is no thread, and the destructor closes whatever socket was opened.
    thread_ = std::thread([this] { serve(); });
    return true;
}

std::string LoopbackServer::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void LoopbackServer::answer(const std::string& headers, const std::string& body) {
    // Both parts change under one lock, so a reply can't pair new headers with an old body.
    std::lock_guard<std::mutex> lock(mutex_);
    headers_ = headers;
    body_ = body;
}

void LoopbackServer::serve() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // The timeout lets an idle thread look at the stop flag about every 100 ms.
        if (::poll(&p, 1, 100) <= 0) continue;
        int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        readHead(fd);
        std::string reply;
        {
            // The reply is assembled under the lock but sent without it, so a slow client doesn't
            // block answer. The body "hi" goes out with Content-Length 2.
            std::lock_guard<std::mutex> lock(mutex_);
            reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                    "\r\nConnection: close\r\n" + headers_ + "\r\n" + body_;
        }
        sendAll(fd, reply);
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }
}

}  // namespace fuzz
