/*
 * Compares three texts by the switches found in them: the program's usage string, the game
 * server's help output and the README. The help texts are checked against the whole README, then
 * one README paragraph is checked back against the server's set.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "host/desktop/DesktopOptions.h"
#include "support/DevServerProcess.h"

namespace {

std::set<std::string> switchesIn(const std::string& text) {
    // The match must end in a letter, so "--data-" yields "--data"; a one-letter name never
    // matches.
    static const std::regex kSwitch("--[a-z][a-z-]*[a-z]");
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), kSwitch), end; it != end; ++it) found.insert(it->str());
    return found;
}

std::string devServerHelp() {
    std::string help;
    // Only standard output comes through the pipe.
    std::FILE* pipe = ::popen((DevServerProcess::programPath() + " --help").c_str(), "r");
    if (!pipe) return help;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) help.append(buffer, n);
    ::pclose(pipe);
    return help;
}

// The README is a newcomer's first page: it names every switch that the program's and the game
// server's --help list, and gives the game server no switch it lacks.
TEST(Readme, NamesTheSwitchesOfTheProgramAndTheGameServerAsTheirHelpDoes) {
    std::ifstream in(std::string(TEMBOLARIA_SOURCE_DIR) + "/README.md");
    const std::string readme((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(readme.empty());

    const std::string help = devServerHelp();
    const std::set<std::string> server = switchesIn(help);
    // A failed launch gives empty help, which would leave the loops below nothing to check.
    ASSERT_TRUE(server.count("--data") && server.count("--climbing-zip")) << help;
    for (const std::set<std::string>& switches : {switchesIn(DesktopOptions::kUsage), server}) {
        // Only the opening backtick is required, so an argument may follow the switch.
        for (const std::string& flag : switches) EXPECT_NE(readme.find("`" + flag), std::string::npos) << flag;
    }

    const std::size_t start = readme.find("The local game server is `");
    ASSERT_NE(start, std::string::npos);
    // Without a later blank line the count is huge and substr stops at the text's end.
    const std::string paragraph = readme.substr(start, readme.find("\n\n", start) - start);
    for (const std::string& flag : switchesIn(paragraph)) EXPECT_TRUE(server.count(flag)) << flag << " in the README";
}

}  // namespace
