/*
 * Spawns the devserver with its standard output on a pipe and reads the chosen port from the first
 * line it prints. start() keeps the child in pid_, and stop() signals it, reaps it and sets pid_
 * back to -1, so a second stop(), such as the destructor's, does nothing. runToEnd() leaves that
 * state alone and waits for a child of its own.
 */
#include "support/DevServerProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

// The pointers borrow from args and from the static string, so args must outlive the spawn, and
// the next call overwrites the program's name.
std::vector<char*> argv(const std::vector<std::string>& args) {
    static std::string program;
    program = DevServerProcess::programPath();
    std::vector<char*> out{program.data()};
    for (const std::string& a : args) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

int waitFor(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait, which is then taken up again. A child that was killed by a
    // signal has no exit status and gives -1.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string DevServerProcess::programPath() { return std::string(TEMBOLARIA_BINARY_DIR) + "/tools/devserver/devserver"; }

DevServerProcess::~DevServerProcess() { stop(); }

bool DevServerProcess::start(const std::vector<std::string>& args) {
    stop();
    int fds[2];
    if (::pipe(fds) != 0) return false;
    std::vector<std::string> all = args;
    all.insert(all.end(), {"--port", "0"});
    std::vector<char*> list = argv(all);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, list[0], &actions, nullptr, list.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return false;
    }
    pid_ = pid;
    // Blocks until the server has bound its port and says so, or exits.
    FILE* out = ::fdopen(fds[0], "r");
    // The parent's write end is already closed, so a child that exits without printing gives end
    // of file here rather than a wait without end.
    char line[256] = {0};
    bool got = out && std::fgets(line, sizeof line, out) != nullptr;
    if (out) std::fclose(out);
    const char* colon = got ? std::strrchr(line, ':') : nullptr;
    port_ = colon ? std::atoi(colon + 1) : 0;
    if (port_ <= 0) {
        stop();
        return false;
    }
    return true;
}

int DevServerProcess::stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = waitFor(pid_);
    pid_ = -1;
    return status;
}

int DevServerProcess::runToEnd(const std::vector<std::string>& args) {
    std::vector<char*> list = argv(args);
    pid_t pid = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawn(&pid, list[0], &actions, nullptr, list.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? waitFor(pid) : -1;
}
