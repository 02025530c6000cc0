#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/desktop/DesktopOptions.h"
#include "host/desktop/DesktopRunner.h"

#if __has_include("shell/GameApplication.h")
#include "shell/GameApplication.h"
using RunApplication = GameApplication;
#else
#include "host/desktop/PlaceholderApplication.h"
using RunApplication = PlaceholderApplication;
#endif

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
    auto application = std::make_unique<RunApplication>();
    DesktopRunner runner(*options);
    return runner.run(*application);
}
