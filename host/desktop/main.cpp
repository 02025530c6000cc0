#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "host/desktop/DesktopOptions.h"
#include "host/desktop/DesktopRunner.h"

#include "shell/GameApplication.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = DesktopOptions::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "tembolaria: %s\n%s", error.c_str(), DesktopOptions::kUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(DesktopOptions::kUsage, stdout);
        return 0;
    }
    auto application = std::make_unique<GameApplication>();
    DesktopRunner runner(*options);
    int code = runner.run(*application);
    // What the last frame (or the quit path after it) handed to the pool is freed before exit.
    engine::AutoreleasePool::shared().drain();
    return code;
}
