/*
 * Runs ZipArchive on real archives built in a temporary folder, first extracting, then writing.
 * The extraction tests build an archive, pass it to unzip() and compare the target folder with its
 * earlier state. The rule behind them is all or nothing: a refused name, a clash between entries,
 * an exceeded cap or damaged data fails the whole archive and leaves the folder unchanged.
 * Archives that a normal writer would not produce come from makeZipWithLink() or from patching
 * bytes of a finished file. The writing tests show that a new archive appears at its path only
 * once CloseZipFile2() succeeds.
 */
#include <gtest/gtest.h>

#include <minizip/zip.h>

#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "net/ZipArchive.h"
#include "support/NetTestFiles.h"

using nettest::Entries;

namespace {

// Opens, extracts and closes, as the server client does.
bool unzip(const std::string& zipPath, const std::string& folder, bool overwrite = true,
           std::int64_t maxBytes = ZipArchive::kDefaultMaxUnpackedBytes,
           long maxEntries = ZipArchive::kDefaultMaxEntries) {
    // A fresh object for each call, so the caps set here cannot affect another extraction.
    ZipArchive* zip = ZipArchive::create();
    zip->setMaxUnpackedBytes(maxBytes);
    zip->setMaxEntries(maxEntries);
    // A failed open skips the extraction through the short circuit.
    bool ok = zip->UnzipOpenFile(zipPath) && zip->UnzipFileTo(folder, overwrite);
    // The close stands on the left of && so that it runs even when ok is already false; swapping
    // the operands would leave the archive open after a failure.
    ok = zip->UnzipCloseFile() && ok;
    zip->release();
    return ok;
}

// Every file, folder and link below the folder (folders end in "/"), sorted; empty when missing.
std::vector<std::string> folderTree(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // The error_code overloads keep a missing folder from throwing: ec is set, the loop body never
    // runs and the result is empty.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::string name = std::filesystem::relative(it->path(), folder).string();
        // is_directory() follows links, so a link to a folder would pass for a folder without the
        // second test. As it is, a link is listed without the slash.
        if (it->is_directory() && !it->is_symlink()) name += "/";
        out.push_back(name);
    }
    // The iterator gives no fixed order; sorting lets two listings be compared directly.
    std::sort(out.begin(), out.end());
    return out;
}

// An archive whose first entry is marked, the way Unix zip tools mark it, as a symbolic link.
bool makeZipWithLink(const std::string& path, const std::string& linkName, const std::string& linkTarget,
                     const Entries& rest) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    zip_fileinfo info;
    std::memset(&info, 0, sizeof info);
    // The upper 16 bits of the external attributes hold the Unix mode: 0120000 marks a symbolic
    // link and 0777 is its permissions.
    info.external_fa = 0120777ul << 16;
    // The high byte 3 names Unix as the host system, which gives the mode bits above their
    // meaning; the low byte 20 stands for version 2.0 of the format.
    const uLong madeOnUnix = 3ul << 8 | 20;
    // Method 0 stores the data uncompressed, so the entry's bytes are the link target itself.
    bool ok = zipOpenNewFileInZip4_64(zip, linkName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0,
                                      -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, madeOnUnix, 0,
                                      0) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(zip, linkTarget.data(), static_cast<unsigned>(linkTarget.size())) == ZIP_OK;
    ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    for (const auto& [name, content] : rest) {
        // Clears the link mode again, so the remaining entries are ordinary files.
        std::memset(&info, 0, sizeof info);
        ok = ok && zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                         Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose() comes first so that the handle is released even after a failed step; the result
    // is true only if every step worked.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// Collects the engine's log while it lives.
class EngineLogCapture {
public:
    EngineLogCapture() {
        // The sink holds a pointer to this object, so it must not outlive it; the destructor
        // removes it.
        engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    ~EngineLogCapture() { engine::setLogSink(nullptr); }
    bool contains(const std::string& text) const {
        for (const std::string& line : lines_) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

private:
    std::vector<std::string> lines_;
};

}  // namespace

TEST(ZipArchive, ExtractsEveryEntryCreatingSubFoldersAndOverwriting) {
    NetTestFolder dir;
    // An older file under a name that the archive also holds, to show that it is overwritten.
    ASSERT_TRUE(nettest::writeFile(dir / "out/o12_1.png", "old"));
    // The other entries need two levels of new folders, use backslashes as separators, or are a
    // bare folder.
    ASSERT_TRUE(nettest::makeZip(dir / "pack.zip", {{"o12_1.png", "new picture"},
                                                    {"sheets/deep/o12_object_sprite.plist", "<plist/>"},
                                                    {"win\\o12_2.png", "two"},
                                                    {"empty/", ""}}));
    EXPECT_TRUE(unzip(dir / "pack.zip", dir / "out/"));
    EXPECT_EQ(nettest::readFile(dir / "out/o12_1.png"), "new picture");
    EXPECT_EQ(nettest::readFile(dir / "out/sheets/deep/o12_object_sprite.plist"), "<plist/>");
    EXPECT_EQ(nettest::readFile(dir / "out/win/o12_2.png"), "two");
    EXPECT_TRUE(nettest::exists(dir / "out/empty"));
    // The three are the two pictures and the plist; the folder "empty" adds no file.
    EXPECT_EQ(nettest::listFiles(dir / "out").size(), 3u);  // no temporary files left
}

TEST(ZipArchive, WithoutOverwriteKeepsExistingFiles) {
    NetTestFolder dir;
    ASSERT_TRUE(nettest::writeFile(dir / "out/a.txt", "mine"));
    ASSERT_TRUE(nettest::makeZip(dir / "a.zip", {{"a.txt", "theirs"}, {"b.txt", "b"}}));
    // An existing file is skipped without counting as a failure, and the entry after it is still
    // extracted.
    EXPECT_TRUE(unzip(dir / "a.zip", dir / "out", false));
    EXPECT_EQ(nettest::readFile(dir / "out/a.txt"), "mine");
    EXPECT_EQ(nettest::readFile(dir / "out/b.txt"), "b");
}

// Entry names: only those that would leave the folder or cannot name a file are refused; a
// refused name fails the whole archive, so the entry beside it is not written either.
TEST(ZipArchive, EntryNamesAreRefusedOnlyWhenTheyLeaveTheFolderOrNameNoFile) {
    // extractedAs is read for accepted names alone, so the refused ones leave it null.
    struct Case {
        const char* name;
        bool accepted;
        const char* extractedAs;  // relative to the target folder
    };
    // Backslashes count as slashes before a name is judged. Refused are absolute names and names
    // with an empty, "." or ".." part; dots inside a longer part, as in "x..y.png", are fine. A
    // colon is refused as the second character, where it looks like a drive letter: "a:b.png"
    // fails, "note:1.png" passes.
    const Case cases[] = {
        {"my pic.png", true, "my pic.png"},
        {"icon@2x.png", true, "icon@2x.png"},
        {"x..y.png", true, "x..y.png"},
        {"..png", true, "..png"},
        {"Caf\xc3\xa9 #1 (big) & co's.png", true, "Caf\xc3\xa9 #1 (big) & co's.png"},
        {"deep/er/.hidden", true, "deep/er/.hidden"},
        {"note:1.png", true, "note:1.png"},
        {"win\\sub\\pic.png", true, "win/sub/pic.png"},
        {"../escaped.txt", false, nullptr},
        {"a/../../escaped.txt", false, nullptr},
        {"a/..", false, nullptr},
        {"..\\escaped.txt", false, nullptr},
        {"/tmp/escaped.txt", false, nullptr},
        {"\\tmp\\escaped.txt", false, nullptr},
        {"C:/escaped.txt", false, nullptr},
        {"c:escaped.txt", false, nullptr},
        {"a:b.png", false, nullptr},
        {"a//b.txt", false, nullptr},
        {"./a.txt", false, nullptr},
        {"a/./b.txt", false, nullptr},
        {".", false, nullptr},
        {"//", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetTestFolder dir;
        ASSERT_TRUE(nettest::writeFile(dir / "out/GameInfo.json", "good"));
        // The good entry stands first, so an extraction that wrote files as it went would have
        // replaced GameInfo.json before reaching the bad name.
        ASSERT_TRUE(nettest::makeZip(dir / "pack.zip", {{"GameInfo.json", "replaced"}, {c.name, "x"}}));
        EXPECT_EQ(unzip(dir / "pack.zip", dir / "out/"), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(nettest::readFile(dir / "out/GameInfo.json"), "replaced");
            EXPECT_EQ(nettest::readFile(dir / "out/" + c.extractedAs), "x");
        } else {
            EXPECT_EQ(nettest::readFile(dir / "out/GameInfo.json"), "good");
            // Lists the whole temporary root and not just "out", to catch a file written one level
            // up.
            EXPECT_EQ(nettest::listFiles(dir.path()), (std::vector<std::string>{"out/GameInfo.json", "pack.zip"}));
            // Folders show up in this listing too, so one created for a refused entry, such as
            // "a", would be noticed.
            EXPECT_EQ(folderTree(dir / "out"), (std::vector<std::string>{"GameInfo.json"}));
        }
    }
}

TEST(ZipArchive, NameWithANulByteIsRefused) {
    NetTestFolder dir;
    // The name is first written with "_" and patched afterwards, because a C string would end at
    // the NUL.
    ASSERT_TRUE(nettest::makeZip(dir / "nul.zip", {{"ok.png", "fine"}, {"a_b.png", "x"}}));
    std::string bytes = nettest::readFile(dir / "nul.zip");
    // The name appears in the local header and in the central directory.
    for (std::size_t at = bytes.find("a_b.png"); at != std::string::npos; at = bytes.find("a_b.png", at + 1)) {
        // Replaces the "_" with one byte of the same size, so the name lengths and offsets
        // recorded in the archive stay right.
        bytes[at + 1] = '\0';
    }
    ASSERT_TRUE(nettest::writeFile(dir / "nul.zip", bytes));
    EXPECT_FALSE(unzip(dir / "nul.zip", dir / "out"));
    // The entry "ok.png" was not written either, and not even the target folder was made.
    EXPECT_FALSE(nettest::exists(dir / "out"));
}

// A failed archive leaves the target folder exactly as it was: no new folders, no replaced files,
// whatever order the clashing entries come in.
TEST(ZipArchive, FailedArchiveLeavesTheFolderExactlyAsItWas) {
    struct Case {
        const char* what;
        nettest::Entries entries;
    };
    // The entries under "new/" would create a folder that must not remain. The first four cases
    // clash inside the archive, in both orders: "new/a" cannot be a file and the folder of
    // "new/a/b" at once. The next two clash with keep.txt and sub, which are already in the
    // target.
    const Case cases[] = {
        {"file under a name that a later file takes", {{"new/a/b", "1"}, {"new/a", "2"}}},
        {"file where an earlier file is", {{"new/a", "1"}, {"new/a/b", "2"}}},
        {"folder entry beside a file of the same name", {{"new/ok.png", "1"}, {"new/ok.png/", ""}}},
        {"file beside a folder entry of the same name", {{"new/ok.png/", ""}, {"new/ok.png", "1"}}},
        {"file under an existing file", {{"new/b.png", "1"}, {"keep.txt/x.png", "2"}}},
        {"file over an existing folder", {{"new/b.png", "1"}, {"sub", "2"}}},
        {"damaged entry after good ones", {{"new/deep/b.png", "1"}, {"new/c.png", "2"}, {"../bad", "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NetTestFolder dir;
        ASSERT_TRUE(nettest::writeFile(dir / "out/keep.txt", "old"));
        ASSERT_TRUE(nettest::writeFile(dir / "out/sub/inner.txt", "old inner"));
        const std::vector<std::string> before = folderTree(dir / "out");
        nettest::Entries entries = c.entries;
        // Put in front so that each archive also tries to replace an existing file before its
        // clash comes up.
        entries.insert(entries.begin(), {"keep.txt", "replaced"});
        ASSERT_TRUE(nettest::makeZip(dir / "pack.zip", entries));
        EXPECT_FALSE(unzip(dir / "pack.zip", dir / "out"));
        // The tree compares names alone, so the content of keep.txt is checked separately.
        EXPECT_EQ(folderTree(dir / "out"), before);
        EXPECT_EQ(nettest::readFile(dir / "out/keep.txt"), "old");
    }
    // A target folder that did not exist is not left behind either, nor its missing parents.
    NetTestFolder dir;
    ASSERT_TRUE(nettest::makeZip(dir / "pack.zip", {{"a/b", "1"}, {"a", "2"}}));
    EXPECT_FALSE(unzip(dir / "pack.zip", dir / "made/for/it"));
    EXPECT_FALSE(nettest::exists(dir / "made"));
}

// An entry that the archive marks as a symbolic link is written as a plain file, never a link,
// so nothing later in the archive can reach through it.
TEST(ZipArchive, LinksNeverLeadOutOfTheFolder) {
    NetTestFolder dir;
    ASSERT_TRUE(nettest::writeFile(dir / "outside/secret.txt", "secret"));
    // The second entry needs "link" to be a folder, but the first one made it a plain file, so the
    // two clash and the archive fails.
    ASSERT_TRUE(makeZipWithLink(dir / "link.zip", "link", "../outside", {{"link/x.txt", "through the link"}}));
    EXPECT_FALSE(unzip(dir / "link.zip", dir / "out/"));
    // A missing folder and an empty one look the same in this listing.
    EXPECT_EQ(folderTree(dir / "out"), std::vector<std::string>{});

    // A link already in the folder is not followed: the archive fails before anything moves.
    ASSERT_TRUE(nettest::writeFile(dir / "out/keep.txt", "old"));
    std::filesystem::create_directory_symlink(dir / "outside", dir / "out/pics");
    // keep.txt comes before the entry that goes through the link, so its old content below shows
    // that nothing had been moved into place.
    ASSERT_TRUE(nettest::makeZip(dir / "into.zip", {{"keep.txt", "new"}, {"pics/x.txt", "x"}}));
    EXPECT_FALSE(unzip(dir / "into.zip", dir / "out/"));
    EXPECT_EQ(nettest::readFile(dir / "out/keep.txt"), "old");
    EXPECT_EQ(nettest::listFiles(dir / "outside"), std::vector<std::string>{"secret.txt"});

    // The target folder itself may be reached through a link: that path is the game's own.
    std::filesystem::create_directory_symlink(dir / "out", dir / "via");
    // Here the link is in the target path given by the caller and not in an entry name, and
    // extraction goes through it.
    ASSERT_TRUE(nettest::makeZip(dir / "plain.zip", {{"plain.txt", "plain"}}));
    EXPECT_TRUE(unzip(dir / "plain.zip", dir / "via/"));
    EXPECT_EQ(nettest::readFile(dir / "out/plain.txt"), "plain");

    // The link entry on its own is a small file holding the link's target.
    ASSERT_TRUE(makeZipWithLink(dir / "alone.zip", "alone", "../outside", {}));
    EXPECT_TRUE(unzip(dir / "alone.zip", dir / "out/"));
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "out/alone"));
    EXPECT_EQ(nettest::readFile(dir / "out/alone"), "../outside");
}

TEST(ZipArchive, CapsOnUnpackedSizeAndEntryCountFailTheWholeArchive) {
    NetTestFolder dir;
    ASSERT_TRUE(nettest::writeFile(dir / "out/keep.txt", "old"));
    // A small archive that unpacks to far more than it weighs.
    ASSERT_TRUE(nettest::makeZip(dir / "bomb.zip", {{"keep.txt", "new"}, {"zeros.bin", std::string(4 << 20, '\0')}}));
    // Makes sure the file itself is far below the 1 MiB cap used below, so that case can only fail
    // on the unpacked size.
    EXPECT_LT(nettest::readFile(dir / "bomb.zip").size(), 20000u);
    ASSERT_TRUE(nettest::makeZip(dir / "many.zip", {{"keep.txt", "new"}, {"b", "b"}, {"c/", ""}, {"d", "d"}}));

    struct Case {
        const char* what;
        const char* zip;
        std::int64_t maxBytes;
        long maxEntries;
        bool ok;
    };
    // The cap applies to the sum over all entries: 4 << 20 is 4194304 zeros, and the 3 bytes of
    // "new" bring it to 4194307, which is still allowed. A cap of 0 means no limit. The folder
    // "c/" counts as an entry, so many.zip has four.
    const Case cases[] = {
        {"unpacked size past the cap", "bomb.zip", 1 << 20, 0, false},
        {"unpacked size exactly at the cap", "bomb.zip", (4 << 20) + 3, 0, true},
        {"one entry more than allowed", "many.zip", 0, 3, false},
        {"entry count at the cap", "many.zip", 0, 4, true},
        {"no caps", "many.zip", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh "out" holding the old file, because a successful case
        // leaves extracted files behind; the removal at the end of the loop clears them.
        ASSERT_TRUE(nettest::writeFile(dir / "out/keep.txt", "old"));
        EXPECT_EQ(unzip(dir / c.zip, dir / "out/", true, c.maxBytes, c.maxEntries), c.ok);
        EXPECT_EQ(nettest::readFile(dir / "out/keep.txt"), c.ok ? "new" : "old");
        if (!c.ok) {
            EXPECT_EQ(folderTree(dir / "out"), std::vector<std::string>{"keep.txt"});
        }
        std::filesystem::remove_all(dir / "out");
    }
}

// A central directory that declares 4 GiB for a small entry: refused before anything is written.
TEST(ZipArchive, EntryDeclaringMoreThanTheCapIsRefusedBeforeWriting) {
    NetTestFolder dir;
    ASSERT_TRUE(nettest::makeZip(dir / "huge.zip", {{"huge.bin", "tiny"}}));
    std::string bytes = nettest::readFile(dir / "huge.zip");
    const std::string central("PK\x01\x02", 4);
    // The archive has one entry, so the first signature found is that entry's central header.
    std::size_t at = bytes.find(central);
    ASSERT_NE(at, std::string::npos);
    // The unpacked size sits 24 bytes into the central header, lowest byte first: fe ff ff ff
    // reads as 4294967294. The value ff ff ff ff is avoided because it tells a reader to look for
    // a ZIP64 size instead.
    for (int i = 0; i < 4; ++i) bytes[at + 24 + i] = static_cast<char>(i == 0 ? 0xfe : 0xff);  // 4 GiB - 2
    ASSERT_TRUE(nettest::writeFile(dir / "huge.zip", bytes));
    // Has to exist before the extraction, or the message would be missed.
    EngineLogCapture log;
    EXPECT_FALSE(unzip(dir / "huge.zip", dir / "out", true, 1 << 20, 0));
    // The logged number shows that the declared size caused the refusal, not the four real bytes
    // of data.
    EXPECT_TRUE(log.contains("huge.bin declares 4294967294 bytes"));
    EXPECT_FALSE(nettest::exists(dir / "out"));
}

TEST(ZipArchive, DamagedArchivesFailAndLeaveTheOldFilesInPlace) {
    NetTestFolder dir;
    ASSERT_TRUE(nettest::writeFile(dir / "out/GameInfo.json", "good"));
    std::string payload(20000, 'x');
    // Gives a repeatable text of mixed letters: 7919 leaves 15 when divided by 26, so it starts a,
    // p, e, t.
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>('a' + (i * 7919) % 26);
    ASSERT_TRUE(nettest::makeZip(dir / "whole.zip", {{"GameInfo.json", payload}}));
    std::string whole = nettest::readFile(dir / "whole.zip");

    // Cut short: the central directory is gone.
    ASSERT_TRUE(nettest::writeFile(dir / "cut.zip", whole.substr(0, whole.size() / 2)));
    // A reader finds its entries through the central directory at the end, which the first half of
    // the file lacks.
    EXPECT_FALSE(unzip(dir / "cut.zip", dir / "out"));
    // A flipped byte inside the compressed data: inflate or the CRC check catches it.
    std::string flipped = whole;
    // A local header takes 30 bytes and the name GameInfo.json 13, so without extra fields the
    // data starts at 43 and byte 60 lies inside it.
    flipped[60] = static_cast<char>(flipped[60] ^ 0x55);
    ASSERT_TRUE(nettest::writeFile(dir / "flipped.zip", flipped));
    EXPECT_FALSE(unzip(dir / "flipped.zip", dir / "out"));
    // Not a zip at all, and an archive without entries.
    ASSERT_TRUE(nettest::writeFile(dir / "text.zip", "<html>error</html>"));
    EXPECT_FALSE(unzip(dir / "text.zip", dir / "out"));
    ASSERT_TRUE(nettest::makeZip(dir / "empty.zip", {}));
    // An archive with no entries counts as a failure, not as an extraction with nothing to do.
    EXPECT_FALSE(unzip(dir / "empty.zip", dir / "out"));

    // Checked once after all the attempts: the cut and flipped archives carry this same file name,
    // so a partial write from either would show here.
    EXPECT_EQ(nettest::readFile(dir / "out/GameInfo.json"), "good");
    EXPECT_EQ(nettest::listFiles(dir / "out"), std::vector<std::string>{"GameInfo.json"});
}

TEST(ZipArchive, UnopenedArchiveExtractsNothingAndClosesCleanly) {
    NetTestFolder dir;
    ZipArchive* zip = ZipArchive::create();
    EXPECT_FALSE(zip->UnzipOpenFile(dir / "missing.zip"));
    EXPECT_FALSE(zip->UnzipFileTo(dir / "out", true));
    // Closing with nothing open reports success, so the failed open has to be remembered by the
    // caller, as unzip() does with ok.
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
    // The second argument is the name inside the archive, and it may add a folder that the source
    // path does not have.
    EXPECT_TRUE(zip->addFileToZip(dir / "romeSession.json", "city/romeSession.json"));
    EXPECT_FALSE(nettest::exists(dir / "Session.zip"));  // appears only when closed
    EXPECT_TRUE(zip->CloseZipFile2());
    // The first close ended the archive, so a second one has nothing to finish and returns false.
    EXPECT_FALSE(zip->CloseZipFile2());
    zip->release();

    EXPECT_TRUE(unzip(dir / "Session.zip", dir / "back"));
    EXPECT_EQ(nettest::readFile(dir / "back/SessionInfo.json"), "{\"level\":\"3\"}");
    EXPECT_EQ(nettest::readFile(dir / "back/city/romeSession.json"), std::string(10000, 'r'));

    // Packs a single file in one static call, with no object to create or release; the entry takes
    // the given name and not the source's.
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
    // One failed add spoils the whole archive: the close reports failure even though a.txt was
    // added without trouble.
    EXPECT_FALSE(zip->CloseZipFile2());
    zip->release();
    // Neither out.zip nor a temporary file is left beside the source.
    EXPECT_EQ(nettest::listFiles(dir.path()), std::vector<std::string>{"a.txt"});
}
