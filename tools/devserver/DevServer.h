#pragma once

#include <condition_variable>
#include <cstddef>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "DevServerOptions.h"
#include "PlayerStore.h"
#include "ServerContent.h"
#include "ZipBuilder.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

struct RequestTarget;

// The local game server: answers the game's requests on 127.0.0.1 the way the game server does.
class DevServer {
public:
    static constexpr const char* kBasePath = "/api/v1/tembolaria-dev-sandbox";
    static constexpr std::size_t kMaxRequestBytes = 64u << 20;

    explicit DevServer(DevServerOptions options);
    ~DevServer();

    // Loads the players, opens the log and binds the port; writes the port file.
    bool start(std::string& error);
    int port() const { return port_; }
    // Serves until stop() is called from another thread.
    void run();
    void stop();

private:
    void handle(const httplib::Request& req, httplib::Response& res);
    void answerNormally(const httplib::Request& req, httplib::Response& res);
    // Waits, or less when the server stops meanwhile; false when it stopped.
    bool pause(int ms);
    bool holdClosedPort();
    void answer(const std::string& route, const RequestTarget& target, const httplib::Request& req,
                httplib::Response& res);
    void answerZip(const ServerContent::Files& files, httplib::Response& res);
    void logTarget(const std::string& target);
    // Waits the stall time, or less when the server stops meanwhile.
    void stall();
    std::string sessionFile(const std::string& user) const;

    DevServerOptions options_;
    PlayerStore players_;
    ServerContent content_;
    ZipBuilder zips_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::ofstream log_;
    std::mutex logMutex_;
    std::mutex stopMutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    int closedSocket_ = -1;
    int fillerSocket_ = -1;
};
