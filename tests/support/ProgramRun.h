#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The real program, started as a player would, in a folder of its own: what the program tests of
// whole runs share.
class ProgramRun {
public:
    // The program's path in the build tree.
    static std::string program();
    // Starts it with these arguments (the program's own path first) from `folder`, standard
    // output and error both into the file `output`; the child's id, or -1.
    static pid_t start(std::vector<std::string> args, const std::string& folder, const std::string& output);
    // Its exit status, or -1 when it did not exit by itself.
    static int waitFor(pid_t pid);

    static std::string readFile(const std::string& path);
    // Width and height from a PNG's header; false when the file is no PNG.
    static bool pngSize(const std::string& path, unsigned& width, unsigned& height);
    // The lines of a run's default output that no player or check reads: developer's traces,
    // which belong in the cache folder's log only.
    static std::vector<std::string> tracesIn(const std::string& output);
    // The lines in this order in the log, each after the one before.
    static void expectInOrder(const std::string& log, const std::vector<std::string>& lines);
};
