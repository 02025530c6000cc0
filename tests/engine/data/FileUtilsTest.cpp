/*
 * Checks path resolution, whole-file reading and writing, folder handling and the file name
 * filter, all against real files in the fixture's scratch folder. Relative names are looked up
 * under the package path, while absolute ones are used as they are. Failures are reported through
 * return values and empty results, so the tests check both the answer and what is left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/FileUtils.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class FileUtilsTest : public EngineFixture {
  protected:
    FileUtils* files = FileUtils::getInstance();

    // Sorted because directory_iterator promises no order.
    std::vector<std::string> entries(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FileUtilsTest, FixtureFoldersAndPathResolution) {
    EXPECT_EQ(files->getWritablePath(), cacheDir());
    EXPECT_EQ(files->getPackagePath(), TEMBOLARIA_BINARY_DIR "/package/");

    files->setPackagePath(scratchDir() + "pkg");  // the slash is added
    EXPECT_EQ(files->getPackagePath(), scratchDir() + "pkg/");
    // Resolution only joins strings: the file does not exist yet. An absolute path passes
    // unchanged, and an empty name stays empty instead of turning into the package folder.
    EXPECT_EQ(files->fullPathForFilename("LoadingScreen/a1.png"), scratchDir() + "pkg/LoadingScreen/a1.png");
    EXPECT_EQ(files->fullPathForFilename("/abs/file.png"), "/abs/file.png");
    EXPECT_EQ(files->fullPathForFilename(""), "");

    ASSERT_TRUE(FileUtils::createDirectory(scratchDir() + "pkg/LoadingScreen"));
    ASSERT_TRUE(FileUtils::writeFileWhole(scratchDir() + "pkg/LoadingScreen/a1.png", "png"));
    EXPECT_TRUE(files->isFileExist("LoadingScreen/a1.png"));
    EXPECT_TRUE(files->isFileExist(scratchDir() + "pkg/LoadingScreen/a1.png"));
    EXPECT_FALSE(files->isFileExist("LoadingScreen/a2.png"));
    EXPECT_FALSE(files->isFileExist("LoadingScreen"));  // a folder is not a file
    EXPECT_TRUE(files->isDirectoryExist("LoadingScreen"));
    EXPECT_FALSE(files->isFileExist(""));
    EXPECT_EQ(files->getStringFromFile("LoadingScreen/a1.png"), "png");
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndFailsWithEmptyResults) {
    // The length is given because the text holds a zero byte, at which a plain literal would end
    // after "a".
    const std::string bytes("a\0b\xff\n", 5);
    ASSERT_TRUE(FileUtils::writeFileWhole(scratchDir() + "bin", bytes));
    std::string text;
    EXPECT_TRUE(files->readFile(scratchDir() + "bin", text));
    EXPECT_EQ(text, bytes);
    EXPECT_EQ(files->getDataFromFile(scratchDir() + "bin"), (std::vector<uint8_t>{'a', 0, 'b', 0xff, '\n'}));

    ASSERT_TRUE(FileUtils::writeFileWhole(scratchDir() + "empty", ""));
    // An empty file and an absent one both leave the text empty; the return value alone tells them
    // apart.
    EXPECT_TRUE(files->readFile(scratchDir() + "empty", text));  // empty but present
    EXPECT_EQ(text, "");

    // Filled beforehand to show that a failed read clears the output instead of leaving the old
    // text.
    text = "stale";
    EXPECT_FALSE(files->readFile(scratchDir() + "missing", text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(files->readFile(scratchDir(), text));  // a folder
    EXPECT_TRUE(files->getDataFromFile(scratchDir() + "missing").empty());
}

TEST_F(FileUtilsTest, WritesWholeReplacingTheOldFileAndLeavesNoTemporaryFiles) {
    const std::string path = scratchDir() + "save.json";
    // Longer than the second text, so any tail left from the first write would show in the result.
    ASSERT_TRUE(FileUtils::writeFileWhole(path, "first version, longer than the second"));
    ASSERT_TRUE(FileUtils::writeFileWhole(path, "second"));
    EXPECT_EQ(files->getStringFromFile(path), "second");
    // The full listing would reveal a temporary file left beside the target.
    EXPECT_EQ(entries(scratchDir()), (std::vector<std::string>{"save.json"}));

    // Into a missing folder, or over a folder: refused, nothing left behind, the old file kept.
    EXPECT_FALSE(FileUtils::writeFileWhole(scratchDir() + "no/such/folder/file", "x"));
    ASSERT_TRUE(FileUtils::createDirectory(scratchDir() + "dir"));
    // The folder keeps its place: the listing below still shows "dir".
    EXPECT_FALSE(FileUtils::writeFileWhole(scratchDir() + "dir", "x"));
    EXPECT_FALSE(FileUtils::writeFileWhole(scratchDir() + "trailing/", "x"));
    EXPECT_EQ(entries(scratchDir()), (std::vector<std::string>{"dir", "save.json"}));
    EXPECT_EQ(files->getStringFromFile(path), "second");
    EXPECT_TRUE(logContains("cannot write"));
}

TEST_F(FileUtilsTest, CreatesAndRemovesFolders) {
    const std::string deep = scratchDir() + "a/b/c";
    // Creates all three levels in one call.
    EXPECT_TRUE(FileUtils::createDirectory(deep));
    EXPECT_TRUE(FileUtils::createDirectory(deep));  // already there
    EXPECT_TRUE(files->isDirectoryExist(deep));
    ASSERT_TRUE(FileUtils::writeFileWhole(deep + "/f", "x"));
    // An existing folder counts as success, an existing file at that path does not.
    EXPECT_FALSE(FileUtils::createDirectory(deep + "/f"));  // a file is in the way
    EXPECT_TRUE(FileUtils::removeFile(deep + "/f"));
    // Nothing is left to remove the second time, and that is reported as failure.
    EXPECT_FALSE(FileUtils::removeFile(deep + "/f"));
    // Goes although it still holds b/c, so the removal is recursive.
    EXPECT_TRUE(FileUtils::removeDirectory(scratchDir() + "a"));
    EXPECT_FALSE(files->isDirectoryExist(scratchDir() + "a"));
}

TEST_F(FileUtilsTest, SafeFileNames) {
    for (const char* ok : {"o27_object_sprite.plist", "Images", "a-b.c", "X"})
        EXPECT_TRUE(FileUtils::isSafeFileName(ok)) << ok;
    // Besides separators, spaces, line breaks and bytes outside ASCII, two dots in a row are
    // refused anywhere, so "a..b" fails although it names no parent folder.
    for (const char* bad :
         {"", ".", "..", "a..b", "../etc", "a/b", "/abs", "a b", "a\\b", "caf\xc3\xa9", "a\nb"})
        EXPECT_FALSE(FileUtils::isSafeFileName(bad)) << bad;
}

}  // namespace
