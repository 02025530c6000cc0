/*
 * Runs the built program as a child process with its output sent to a file, then examines what the
 * run left: exit status, PNG sizes, stray output lines and the order of log lines. start() returns
 * without waiting, so waitFor() has to come before the output file can be taken as complete.
 */
#include "support/ProgramRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

std::string ProgramRun::program() { return std::string(TEMBOLARIA_BINARY_DIR) + "/tembolaria"; }

pid_t ProgramRun::start(std::vector<std::string> args, const std::string& folder, const std::string& output) {
    // The pointers lead into `args`, taken by value so that its strings are writable and still
    // alive at execv.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child leaves only by execv or _exit, so it never runs on into the test code: 126
        // means the folder could not be entered, 127 that execv failed.
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

int ProgramRun::waitFor(pid_t pid) {
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string ProgramRun::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

bool ProgramRun::pngSize(const std::string& path, unsigned& width, unsigned& height) {
    // Signature (8 bytes), chunk length (4) and chunk type (4) put the width at 16 and the height
    // at 20; bytes 00 00 04 00 read as 1024.
    const std::string head = readFile(path).substr(0, 24);
    if (head.size() < 24 || head.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
    auto be32 = [&](int at) {
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(head[at + i]);
        return v;
    };
    width = be32(16);
    height = be32(20);
    return true;
}

std::vector<std::string> ProgramRun::tracesIn(const std::string& output) {
    static const char* const kRead[] = {"state ", "events: ", "session loaded: ", "session saved: ", "session: ",
                                        "device: ", "AlertViewController: dialog ", "image packs: ", "sound: ",
                                        "font: ", "toast: ", "alert: ", "tutorial completed: ", "exit: ",
                                        "java: process stop requested", "desktop: "};
    std::vector<std::string> traces;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        bool read = false;
        for (const char* start : kRead) read = read || line.rfind(start, 0) == 0;
        if (!read) traces.push_back(line);
    }
    return traces;
}

void ProgramRun::expectInOrder(const std::string& log, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " (in order)";
        // Searching on from the end of the match means a line listed twice must occur twice.
        at = found + line.size();
    }
}
