// The local game server's reading of a request from a loopback peer: the request line and its
// target's path and query, the headers and the body (multipart uploads included), sent as raw bytes
// to a real server. Whatever comes in, the server answers or closes, never hands out a file from
// outside its content and data folders, and writes nothing outside its data folder.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "DevServer.h"
#include "support/FuzzSupport.h"

namespace {

const char* kSecret = "outside-the-folders-5e1f";

struct Served {
    std::string top;
    int port = 0;
};

// One server for the whole run: starting one a request would time the fuzzing by its start-up.
const Served& served() {
    static const Served s = [] {
        Served out;
        out.top = fuzz::root() + "devserver/";
        const std::string content = out.top + "content/";
        fuzz::makeFolder(content + "server/packs/circus");
        fuzz::writeFile(content + "server/GameInfo.json", "{\"objects\":[]}");
        fuzz::writeFile(content + "server/packs/circus/circus_0.png", "picture");
        fuzz::writeFile(content + "clown_1.png", "picture");
        // Bait beside the folders: no answer may ever carry it.
        fuzz::writeFile(out.top + "secret.txt", kSecret);
        fuzz::writeFile(fuzz::root() + "secret.txt", kSecret);
        DevServerOptions options;
        options.content = content;
        options.data = out.top + "data";
        auto* server = new DevServer(options);  // lives as long as the process
        std::string error;
        fuzz::check(server->start(error), "the server starts");
        out.port = server->port();
        std::thread([server] { server->run(); }).detach();
        return out;
    }();
    return s;
}

// A connection to the server, each from another loopback address: the server closes first, and
// the closed connections it keeps waiting would use up one address's ports within a minute.
int connectTo(int port) {
    static std::uint32_t next = 0;
    next = next % 60000 + 1;
    int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    fuzz::check(sock >= 0, "a socket");
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(0x7f010000u + next);  // 127.1.x.y
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(sock, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "connect: %s\n", std::strerror(errno));
        ::close(sock);
        return -1;
    }
    return sock;
}

// No time-out of its own: a server that never answers is libFuzzer's -timeout finding.
std::string exchange(int port, const std::uint8_t* data, std::size_t size) {
    // A loaded machine can refuse a connection now and then; a server that stopped taking them
    // fails every try.
    int sock = -1;
    for (int attempt = 0; attempt < 20 && sock < 0; ++attempt) {
        if (attempt > 0) ::usleep(10000);
        sock = connectTo(port);
    }
    fuzz::check(sock >= 0, "the server accepts");
    std::size_t sent = 0;
    while (sent < size) {
        ssize_t n = ::send(sock, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) break;  // the server may close early on a bad request
        sent += static_cast<std::size_t>(n);
    }
    // The server drops its answer to a peer that has ended its sending side, so the request stays
    // open until the answer comes; an input the server still waits on is ended after a moment.
    pollfd ready{sock, POLLIN, 0};
    if (::poll(&ready, 1, 20) == 0) ::shutdown(sock, SHUT_WR);
    std::string answer;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::recv(sock, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0 && errno != ECONNRESET) std::fprintf(stderr, "recv: %s\n", std::strerror(errno));
            fuzz::check(n == 0 || errno == ECONNRESET, "the server answers or closes");
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(sock);
    return answer;
}

bool allBelowData(const std::string& top) {
    for (const std::string& entry : fuzz::listTree(top)) {
        if (entry.rfind("data/", 0) == 0 || entry.rfind("content/", 0) == 0 || entry == "secret.txt") continue;
        return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const Served& s = served();
    const std::string answer = exchange(s.port, data, size);
    // A request that carries the bait itself may have it echoed, or kept as a session and served later.
    static bool baitSent = false;
    baitSent = baitSent || std::string(reinterpret_cast<const char*>(data), size).find(kSecret) != std::string::npos;
    fuzz::check(baitSent || answer.find(kSecret) == std::string::npos, "no answer carries a file from outside the folders");
    fuzz::check(allBelowData(s.top), "the server writes only below its data folder");
    return 0;
}
