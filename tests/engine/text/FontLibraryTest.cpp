/*
 * Checks how font names are turned into files and how opened fonts are shared. A small package
 * folder is built for a test and the shared FontLibrary is pointed at it through a path resolver.
 * Names are then looked up with fontFileFor, or opened with font, against that folder and the
 * system's DejaVu and Liberation faces.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/MediaTestFiles.h"
#include "engine/text/FontLibrary.h"

using engine::FontLibrary;

namespace {

// These faces must be installed at these paths: SetUp copies the serif one, and copy_file throws
// if it is missing.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kDejaVuSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
const std::string kLiberationSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
const std::string kLiberationBold = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

class FontLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The package: "Fonts/FOO.ttf" and "Fonts/Thonburi.ttf" (copies of a serif face), and
        // "Arial.ttf" at its top.
        std::filesystem::create_directories(files.path("Fonts"));
        std::filesystem::copy_file(kDejaVuSerif, files.path("Fonts/FOO.ttf"));
        std::filesystem::copy_file(kDejaVuSerif, files.path("Fonts/Thonburi.ttf"));
        std::filesystem::copy_file(kDejaVuSerif, files.path("Arial.ttf"));
        fonts.setPathResolver([this](const std::string& name) { return files.path(name); });
    }
    void TearDown() override {
        // The library object is still used after end(), here and by the next test, so end() must
        // leave it usable.
        FontLibrary::end();
        fonts.setPathResolver(nullptr);  // it names this test's folder
    }

    MediaTestFiles files;
    FontLibrary& fonts = FontLibrary::shared();
};

TEST_F(FontLibraryTest, NamesMapToPackageFilesThenSystemFontsThenTheFallback) {
    struct Case {
        std::string name;
        std::string file;
    };
    // Bare names are found both under Fonts/ (Thonburi) and at the package's top (Arial).
    // Helvetica has no package copy and goes to a system face. An empty name is treated like an
    // unknown one.
    const Case cases[] = {
        {"Fonts/FOO.ttf", files.path("Fonts/FOO.ttf")},
        {"Thonburi", files.path("Fonts/Thonburi.ttf")},  // the content's own copy wins
        {"Arial", files.path("Arial.ttf")},
        {"Helvetica", kLiberationSans},
        {"Helvetica-Bold", kLiberationBold},
        {"Marker Felt", kDejaVu},
        {"Fonts/MyriadPro_Regular.ttf", kDejaVu},  // not in this package: fallback
        {"Fonts/Helvetica.ttf", kLiberationSans},  // a missing file named after a system face
        {kDejaVuSerif, kDejaVuSerif},              // absolute paths are used as given
        {"No Such Face", kDejaVu},
        {"", kDejaVu},
    };
    for (const Case& c : cases) EXPECT_EQ(fonts.fontFileFor(c.name), c.file) << '"' << c.name << '"';
}

TEST_F(FontLibraryTest, AnUnknownNameLogsOnceAndStillDraws) {
    LogCapture log;
    EXPECT_EQ(fonts.fontFileFor("Papyrus"), kDejaVu);
    EXPECT_EQ(fonts.fontFileFor("Papyrus"), kDejaVu);
    EXPECT_NE(fonts.font("Papyrus", 20), nullptr);
    // Two look-ups and one opening share a single log line, so a name used on many labels does not
    // flood the log.
    EXPECT_EQ(log.countContaining("Papyrus"), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(FontLibraryTest, OpenFontsAreSharedPerFileAndSize) {
    TTF_Font* arial20 = fonts.font("Helvetica", 20);
    ASSERT_NE(arial20, nullptr);
    EXPECT_EQ(fonts.font("Helvetica", 20), arial20);
    // Fonts are shared by resolved file, not by name. Plain "Arial" would not do here, as the
    // package holds its own Arial.ttf.
    EXPECT_EQ(fonts.font("ArialMT", 20), arial20) << "same file, same size";
    EXPECT_NE(fonts.font("Helvetica", 21), arial20);
    EXPECT_NE(fonts.font("Fonts/FOO.ttf", 20), arial20);
}

TEST_F(FontLibraryTest, ABrokenPackageFontFallsBackWhenOpened) {
    files.write("Fonts/Broken.ttf", "not a font");
    LogCapture log;
    // The look-up still names the broken file; its content is judged only when font() opens it,
    // and the fallback happens there.
    EXPECT_EQ(fonts.fontFileFor("Fonts/Broken.ttf"), files.path("Fonts/Broken.ttf"));
    EXPECT_NE(fonts.font("Fonts/Broken.ttf", 18), nullptr);
    EXPECT_EQ(log.countContaining("Broken.ttf"), 1u);
}

}  // namespace
