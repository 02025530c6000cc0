// devserver: the local game server on loopback. See DevServerOptions.h for the switches.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <thread>

#include "DevServer.h"

int main(int argc, char** argv) {
    DevServerOptions options;
    std::string error;
    if (!DevServerOptions::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "devserver: %s\n%s", error.c_str(), DevServerOptions::usage());
        return 2;
    }
    // The server's threads inherit the blocked signals; the main thread waits for them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    DevServer server(options);
    if (!server.start(error)) {
        std::fprintf(stderr, "devserver: %s\n", error.c_str());
        return 1;
    }
    std::printf("devserver listening on 127.0.0.1:%d\n", server.port());
    std::fflush(stdout);

    std::thread serving([&server] { server.run(); });
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    serving.join();
    return 0;
}
