#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "host/desktop/ScriptedEvents.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// scripts/gallery.sh renders whatever these files say; a typo there only shows as a missing picture
// on the page, so every file is checked here: it plays, and a size's own file has its run beside it,
// shoots the same pictures and reads the files its run's header names.
TEST(GalleryEvents, EveryFileParsesAndEachSizeVariantMatchesItsRun) {
    const fs::path folder = fs::path(TEMBOLARIA_TEST_DATA) / "gallery";
    const std::regex share(R"((\d+(\.\d+)?)%)");
    const std::regex shot(R"(^\s*\d+\s+screenshot\s+(\S+))");
    auto shotsOf = [&](const std::string& text) {
        std::set<std::string> shots;
        std::istringstream lines(text);
        std::smatch m;
        for (std::string line; std::getline(lines, line);)
            if (std::regex_search(line, m, shot)) shots.insert(m[1]);
        return shots;
    };
    int runs = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".events") continue;
        const std::string name = entry.path().stem().string();
        const std::string text = readFile(entry.path());
        SCOPED_TRACE(name);
        // A share of the window ("50%") becomes a point only in the script.
        ScriptedEvents script;
        std::string error;
        EXPECT_TRUE(script.parse(std::regex_replace(text, share, "$1"), error)) << error;
        EXPECT_FALSE(shotsOf(text).empty());
        const auto at = name.find('@');
        if (at == std::string::npos) {
            ++runs;
            EXPECT_NE(text.find("# gallery: "), std::string::npos);
            std::smatch m;
            if (std::regex_search(text, m, std::regex(R"(# rome: *(\S+))"))) {
                EXPECT_TRUE(fs::exists(folder / m[1].str())) << m[1];
            }
            continue;
        }
        const fs::path base = folder / (name.substr(0, at) + ".events");
        ASSERT_TRUE(fs::exists(base)) << base;
        const std::string width = name.substr(at + 1);
        // The widths the game lays out for besides the base file's 960 (GALLERY_SIZES picks the others).
        EXPECT_TRUE(width == "480" || width == "800" || width == "854" || width == "1024" || width == "1280") << width;
        EXPECT_EQ(shotsOf(text), shotsOf(readFile(base)));
    }
    EXPECT_GT(runs, 20);
}

}  // namespace
