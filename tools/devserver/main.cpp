// devserver: the local game server on loopback. See DevServerOptions.h for the switches.
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "DevServer.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::fputs(DevServerOptions::usage(), stdout);
            return 0;
        }
    }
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

    std::mutex mutex;
    std::condition_variable cv;
    bool finished = false;
    std::thread serving([&] {
        server.run();
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
        cv.notify_all();
    });
    int received = 0;
    sigwait(&signals, &received);
    // A signal that comes before the server thread has begun listening finds nothing to stop
    // yet, so stop again until the thread is done.
    std::unique_lock<std::mutex> lock(mutex);
    do {
        lock.unlock();
        server.stop();
        lock.lock();
    } while (!cv.wait_for(lock, std::chrono::milliseconds(20), [&] { return finished; }));
    lock.unlock();
    serving.join();
    return 0;
}
