#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Runs the built devserver as a child process on a loopback port the system chooses. start()
// returns once the server has printed its port, so no test waits by the clock.
class DevServerProcess {
public:
    DevServerProcess() = default;
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    static std::string programPath();

    // Arguments beyond "--port 0"; false when the program exits or prints no port.
    bool start(const std::vector<std::string>& args);
    // Ends the child (SIGTERM) and waits for it; answers its exit status, or -1.
    int stop();
    // Runs the program to its end with the arguments and answers its exit status.
    static int runToEnd(const std::vector<std::string>& args);

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};
