#include <gtest/gtest.h>

#include "net/ZipArchive.h"
#include "support/NetTestFiles.h"

using nettest::Entries;

namespace {

// Opens, extracts and closes, as the server client does.
bool unzip(const std::string& zipPath, const std::string& folder, bool overwrite = true) {
    ZipArchive* zip = ZipArchive::create();
    bool ok = zip->UnzipOpenFile(zipPath) && zip->UnzipFileTo(folder, overwrite);
    ok = zip->UnzipCloseFile() && ok;
    zip->release();
    return ok;
}

}  // namespace

TEST(ZipArchive, ExtractsEveryEntryCreatingSubFoldersAndOverwriting) {
    NetTestFolder dir;
    ASSERT_TRUE(nettest::writeFile(dir / "out/o12_1.png", "old"));
    ASSERT_TRUE(nettest::makeZip(dir / "pack.zip", {{"o12_1.png", "new picture"},
                                                    {"sheets/deep/o12_object_sprite.plist", "<plist/>"},
                                                    {"win\\o12_2.png", "two"},
                                                    {"empty/", ""}}));
    EXPECT_TRUE(unzip(dir / "pack.zip", dir / "out/"));
    EXPECT_EQ(nettest::readFile(dir / "out/o12_1.png"), "new picture");
    EXPECT_EQ(nettest::readFile(dir / "out/sheets/deep/o12_object_sprite.plist"), "<plist/>");
    EXPECT_EQ(nettest::readFile(dir / "out/win/o12_2.png"), "two");
    EXPECT_TRUE(nettest::exists(dir / "out/empty"));
    EXPECT_EQ(nettest::listFiles(dir / "out").size(), 3u);  // no temporary files left
}

TEST(ZipArchive, WithoutOverwriteKeepsExistingFiles) {
    NetTestFolder dir;
    ASSERT_TRUE(nettest::writeFile(dir / "out/a.txt", "mine"));
    ASSERT_TRUE(nettest::makeZip(dir / "a.zip", {{"a.txt", "theirs"}, {"b.txt", "b"}}));
    EXPECT_TRUE(unzip(dir / "a.zip", dir / "out", false));
    EXPECT_EQ(nettest::readFile(dir / "out/a.txt"), "mine");
    EXPECT_EQ(nettest::readFile(dir / "out/b.txt"), "b");
}

TEST(ZipArchive, RefusesEntriesThatLeaveTheFolderAndWritesNothing) {
    const char* names[] = {"../escaped.txt", "a/../../escaped.txt", "/tmp/escaped.txt", "..\\escaped.txt",
                           "a//b.txt", "bad name.txt"};
    for (const char* bad : names) {
        SCOPED_TRACE(bad);
        NetTestFolder dir;
        ASSERT_TRUE(nettest::writeFile(dir / "out/GameInfo.json", "good"));
        ASSERT_TRUE(nettest::makeZip(dir / "evil.zip", {{"GameInfo.json", "replaced"}, {bad, "x"}}));
        EXPECT_FALSE(unzip(dir / "evil.zip", dir / "out/"));
        EXPECT_EQ(nettest::readFile(dir / "out/GameInfo.json"), "good");
        EXPECT_EQ(nettest::listFiles(dir.path()), (std::vector<std::string>{"evil.zip", "out/GameInfo.json"}));
    }
}

TEST(ZipArchive, DamagedArchivesFailAndLeaveTheOldFilesInPlace) {
    NetTestFolder dir;
    ASSERT_TRUE(nettest::writeFile(dir / "out/GameInfo.json", "good"));
    std::string payload(20000, 'x');
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>('a' + (i * 7919) % 26);
    ASSERT_TRUE(nettest::makeZip(dir / "whole.zip", {{"GameInfo.json", payload}}));
    std::string whole = nettest::readFile(dir / "whole.zip");

    // Cut short: the central directory is gone.
    ASSERT_TRUE(nettest::writeFile(dir / "cut.zip", whole.substr(0, whole.size() / 2)));
    EXPECT_FALSE(unzip(dir / "cut.zip", dir / "out"));
    // A flipped byte inside the compressed data: inflate or the CRC check catches it.
    std::string flipped = whole;
    flipped[60] = static_cast<char>(flipped[60] ^ 0x55);
    ASSERT_TRUE(nettest::writeFile(dir / "flipped.zip", flipped));
    EXPECT_FALSE(unzip(dir / "flipped.zip", dir / "out"));
    // Not a zip at all, and an archive without entries.
    ASSERT_TRUE(nettest::writeFile(dir / "text.zip", "<html>error</html>"));
    EXPECT_FALSE(unzip(dir / "text.zip", dir / "out"));
    ASSERT_TRUE(nettest::makeZip(dir / "empty.zip", {}));
    EXPECT_FALSE(unzip(dir / "empty.zip", dir / "out"));

    EXPECT_EQ(nettest::readFile(dir / "out/GameInfo.json"), "good");
    EXPECT_EQ(nettest::listFiles(dir / "out"), std::vector<std::string>{"GameInfo.json"});
}

TEST(ZipArchive, UnopenedArchiveExtractsNothingAndClosesCleanly) {
    NetTestFolder dir;
    ZipArchive* zip = ZipArchive::create();
    EXPECT_FALSE(zip->UnzipOpenFile(dir / "missing.zip"));
    EXPECT_FALSE(zip->UnzipFileTo(dir / "out", true));
    EXPECT_TRUE(zip->UnzipCloseFile());
    zip->release();
    EXPECT_FALSE(nettest::exists(dir / "out"));
}

TEST(ZipArchive, WrittenArchiveRoundTrips) {
    NetTestFolder dir;
    ASSERT_TRUE(nettest::writeFile(dir / "SessionInfo.json", "{\"level\":\"3\"}"));
    ASSERT_TRUE(nettest::writeFile(dir / "romeSession.json", std::string(10000, 'r')));
    ZipArchive* zip = ZipArchive::create();
    EXPECT_FALSE(zip->addFileToZip(dir / "SessionInfo.json", "x"));  // nothing open yet
    ASSERT_TRUE(zip->CreateZipFile2(dir / "Session.zip"));
    EXPECT_TRUE(zip->addFileToZip(dir / "SessionInfo.json", "SessionInfo.json"));
    EXPECT_TRUE(zip->addFileToZip(dir / "romeSession.json", "city/romeSession.json"));
    EXPECT_FALSE(nettest::exists(dir / "Session.zip"));  // appears only when closed
    EXPECT_TRUE(zip->CloseZipFile2());
    EXPECT_FALSE(zip->CloseZipFile2());
    zip->release();

    EXPECT_TRUE(unzip(dir / "Session.zip", dir / "back"));
    EXPECT_EQ(nettest::readFile(dir / "back/SessionInfo.json"), "{\"level\":\"3\"}");
    EXPECT_EQ(nettest::readFile(dir / "back/city/romeSession.json"), std::string(10000, 'r'));

    EXPECT_TRUE(ZipArchive::Compress(dir / "SessionInfo.json", dir / "one.zip", "info.json"));
    EXPECT_TRUE(unzip(dir / "one.zip", dir / "one"));
    EXPECT_EQ(nettest::listFiles(dir / "one"), std::vector<std::string>{"info.json"});
}

TEST(ZipArchive, ArchiveMissingASourceFileIsNotWritten) {
    NetTestFolder dir;
    ASSERT_TRUE(nettest::writeFile(dir / "a.txt", "a"));
    ZipArchive* zip = ZipArchive::create();
    ASSERT_TRUE(zip->CreateZipFile2(dir / "out.zip"));
    EXPECT_TRUE(zip->addFileToZip(dir / "a.txt", "a.txt"));
    EXPECT_FALSE(zip->addFileToZip(dir / "gone.txt", "gone.txt"));
    EXPECT_FALSE(zip->CloseZipFile2());
    zip->release();
    EXPECT_EQ(nettest::listFiles(dir.path()), std::vector<std::string>{"a.txt"});
}
