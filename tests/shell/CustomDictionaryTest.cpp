/*
 * Reads JSON files into trees of dictionaries, arrays and strings, writes such trees back, and
 * checks the exact text, the reference counts and the behaviour on failure. Numbers, booleans and
 * nulls become strings on reading, so the first round trip changes their type and later ones
 * change nothing. The thread-safe reader hands its caller a reference to release, while the other
 * reader leaves the tree to the shared autorelease pool. The failure tests make a write break at
 * different points and expect the old file whole, with no temporary beside it.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "shell/CustomDictionary.h"

using engine::Array;
using engine::Dictionary;
using engine::String;

namespace {

// Releases the caller's reference on every way out of a test, including the early return of a
// failed ASSERT. It fits trees from the thread-safe reader; with an autoreleased tree it would
// give up a reference that belongs to the pool.
struct ReleaseOnExit {
    engine::Ref* ref;
    ~ReleaseOnExit() {
        if (ref) ref->release();
    }
};

// Builds an array in one expression so that nested trees can be written inline. An empty list
// gives an empty array.
Array* arrayOf(std::initializer_list<engine::Ref*> items) {
    Array* a = Array::create();
    for (engine::Ref* item : items) a->addObject(item);
    return a;
}

// Structural equality of two data trees, keys compared in order.
::testing::AssertionResult sameTree(const engine::Ref* a, const engine::Ref* b, const std::string& where = "root") {
    // The type of the first node decides the comparison, and the second must cast to the same
    // type, so a string never equals a container.
    if (auto* sa = dynamic_cast<const String*>(a)) {
        auto* sb = dynamic_cast<const String*>(b);
        if (!sb || sa->getString() != sb->getString()) return ::testing::AssertionFailure() << where << " differs";
        return ::testing::AssertionSuccess();
    }
    if (auto* da = dynamic_cast<const Dictionary*>(a)) {
        auto* db = dynamic_cast<const Dictionary*>(b);
        // Comparing the key lists as a whole covers count, names and order at once, so the lookups
        // below use keys that both sides have.
        if (!db || da->allKeys() != db->allKeys()) return ::testing::AssertionFailure() << where << ": keys differ";
        for (const auto& k : da->allKeys()) {
            // The path grows with the depth, so a mismatch is reported by its place, such as
            // root.levels[1].xp.
            auto r = sameTree(da->objectForKey(k), db->objectForKey(k), where + "." + k);
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    // Whatever is neither a string nor a dictionary ends here. A null node fails the cast and
    // counts as different, even against another null.
    auto* aa = dynamic_cast<const Array*>(a);
    auto* ab = dynamic_cast<const Array*>(b);
    if (!aa || !ab || aa->count() != ab->count()) return ::testing::AssertionFailure() << where << ": arrays differ";
    for (std::size_t i = 0; i < aa->count(); ++i) {
        auto r = sameTree(aa->objectAtIndex(i), ab->objectAtIndex(i), where + "[" + std::to_string(i) + "]");
        if (!r) return r;
    }
    return ::testing::AssertionSuccess();
}

// Returns the exact text the writer produces, using a folder of its own that goes away after the
// text is read. EXPECT is used because a fatal assertion cannot stand in a function that returns a
// value.
std::string written(const Dictionary* d) {
    TempFolder dir;
    EXPECT_TRUE(CustomDictionary::writeDictionaryToFile(d, dir.file("out.json")));
    return dir.read("out.json");
}

}  // namespace

// Integers keep their digits, reals get six decimals, booleans become 1 or 0, and null becomes an
// empty string. The notation decides what is a real: 1e2 has a whole value but still reads as
// "100.000000".
TEST(CustomDictionary, LeavesBecomeTextAndWriteBackSortedAndQuoted) {
    TempFolder dir;
    dir.write("in.json", R"({"n": 12, "r": 2.5, "b": true, "z": null, "s": "x", "f": false, "neg": -7, "e": 1e2})");
    CustomDictionary* tree = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(dir.file("in.json"));
    ASSERT_NE(tree, nullptr);
    ReleaseOnExit guard{tree};

    EXPECT_EQ(tree->stringForKey("n"), "12");
    EXPECT_EQ(tree->stringForKey("r"), "2.500000");
    EXPECT_EQ(tree->stringForKey("b"), "1");
    EXPECT_EQ(tree->stringForKey("f"), "0");
    EXPECT_EQ(tree->stringForKey("z"), "");
    // Empty text alone is not enough: the null has to stand in the tree as a String object, so
    // that its key is still there when the tree is written back.
    EXPECT_NE(tree->objectForKeyAs<String>("z"), nullptr);
    EXPECT_EQ(tree->stringForKey("s"), "x");
    EXPECT_EQ(tree->stringForKey("neg"), "-7");
    EXPECT_EQ(tree->stringForKey("e"), "100.000000");

    // The file starts with "n", but the text starts with "b", because a tree that was read holds
    // its keys in sorted order.
    EXPECT_EQ(written(tree),
              "{\"b\" : \"1\",\n\"e\" : \"100.000000\",\n\"f\" : \"0\",\n\"n\" : \"12\",\n\"neg\" : \"-7\",\n"
              "\"r\" : \"2.500000\",\n\"s\" : \"x\",\n\"z\" : \"\"\n } \n");
}

TEST(CustomDictionary, WriterKeepsInsertionOrderInItsExactEightLineForm) {
    Dictionary* root = Dictionary::create();
    root->setString("1", "a");
    Dictionary* b = Dictionary::create();
    b->setString("2", "c");
    root->setObject(b, "b");
    root->setObject(arrayOf({String::create("x"), String::create("y")}), "d");

    // The spacing is part of the format: a text member has a blank before its colon and a
    // container has none. A comma follows each member but the last.
    EXPECT_EQ(written(root),
              "{\"a\" : \"1\",\n"
              "\"b\": { \n"
              "\"c\" : \"2\"\n"
              " }, \n"
              "\"d\": [\"x\",\n"
              "\"y\"\n"
              "] \n"
              " } \n");
}

TEST(CustomDictionary, WriterClosesEmptyAndNestedContainers) {
    struct Case {
        const char* name;
        Dictionary* tree;
        const char* text;
    };
    auto emptyArrayLast = Dictionary::create();
    emptyArrayLast->setString("v", "a");
    emptyArrayLast->setObject(Array::create(), "k");

    // The key "k" goes in before "a" and comes out first, which shows that the writer follows
    // insertion order and does not sort.
    auto emptyDictFirst = Dictionary::create();
    emptyDictFirst->setObject(Dictionary::create(), "k");
    emptyDictFirst->setString("v", "a");

    auto threeDicts = Dictionary::create();
    // The middle dictionary stays empty, to check the separators on both sides of a container
    // without content.
    auto d1 = Dictionary::create(), d2 = Dictionary::create(), d3 = Dictionary::create();
    d1->setString("1", "i");
    d3->setString("3", "i");
    threeDicts->setObject(arrayOf({d1, d2, d3}), "list");

    auto nestedArrays = Dictionary::create();
    nestedArrays->setObject(arrayOf({arrayOf({String::create("p")}), arrayOf({})}), "m");
    nestedArrays->setString("", "t");

    for (const Case& c : {
             Case{"empty root", Dictionary::create(), "{ } \n"},
             Case{"last member empty array", emptyArrayLast, "{\"a\" : \"v\",\n\"k\": [] \n } \n"},
             Case{"inner empty dictionary", emptyDictFirst, "{\"k\": { \n }, \n\"a\" : \"v\"\n } \n"},
             Case{"array of three dictionaries", threeDicts,
                  "{\"list\": [ { \n\"i\" : \"1\"\n }, \n { \n }, \n { \n\"i\" : \"3\"\n } \n] \n } \n"},
             Case{"arrays in an array", nestedArrays, "{\"m\": [ [\"p\"\n], \n [] \n], \n\"t\" : \"\"\n } \n"},
         }) {
        EXPECT_EQ(written(c.tree), c.text) << c.name;
    }
}

TEST(CustomDictionary, EscapesSurviveTheRoundTrip) {
    TempFolder dir;
    Dictionary* root = Dictionary::create();
    // Mixes characters that need an escape with some that do not. The blank after \x01 also ends
    // that hex escape, which would otherwise take in the letters of "caf" as further hex digits.
    const std::string tricky = std::string("say \"hi\" \\ back\n\ttab\r\b\f\x01 caf\xc3\xa9 \x7f");
    root->setString(tricky, "k\"ey");
    ASSERT_TRUE(CustomDictionary::writeDictionaryToFile(root, dir.file("e.json")));
    EXPECT_EQ(dir.read("e.json"),
              "{\"k\\\"ey\" : \"say \\\"hi\\\" \\\\ back\\n\\ttab\\r\\b\\f\\u0001 caf\xc3\xa9 \x7f\"\n } \n");

    CustomDictionary* back = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(dir.file("e.json"));
    ASSERT_NE(back, nullptr);
    ReleaseOnExit guard{back};
    EXPECT_EQ(back->stringForKey("k\"ey"), tricky);
}

TEST(CustomDictionary, ReadWriteReadGivesTheSameTreeAndText) {
    TempFolder dir;
    dir.write("game.json", R"(
        // comments are allowed in data files
        {"levels": [{"id": 1, "xp": 0}, {"id": 2, "xp": 150.25}],
         "master": {"Buildingsound": 60, "flags": [true, false, null], "name": "Caf\u00e9"},
         "empty": {}, "none": [], "grid": [[1, [2]], [], ["x"]], "B": "upper sorts first"})");
    CustomDictionary* first = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(dir.file("game.json"));
    ASSERT_NE(first, nullptr);
    ReleaseOnExit g1{first};
    // Keys sort by byte value, so the capital "B" comes before the lower-case names although it
    // stands last in the file.
    EXPECT_EQ(first->allKeys(), (std::vector<std::string>{"B", "empty", "grid", "levels", "master", "none"}));
    auto* levels = first->objectForKeyAs<Array>("levels");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->objectAtIndexAs<Dictionary>(1)->stringForKey("xp"), "150.250000");
    EXPECT_EQ(first->objectForKeyAs<Dictionary>("master")->stringForKey("name"), "Caf\xc3\xa9");

    ASSERT_TRUE(CustomDictionary::writeDictionaryToFile(first, dir.file("copy.json")));
    CustomDictionary* second = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(dir.file("copy.json"));
    ASSERT_NE(second, nullptr);
    ReleaseOnExit g2{second};
    // The second reading meets quoted text where the first met numbers: 150.25 was written as
    // "150.250000" and now stays as it is. Tree and text therefore no longer change from here on.
    EXPECT_TRUE(sameTree(first, second));

    ASSERT_TRUE(CustomDictionary::writeDictionaryToFile(second, dir.file("copy2.json")));
    EXPECT_EQ(dir.read("copy.json"), dir.read("copy2.json"));
}

TEST(CustomDictionary, IntegersBeyondThirtyTwoBitsKeepEveryDigit) {
    TempFolder dir;
    // The values sit at the edges of the integer types: the signed 32-bit range and one step
    // beyond it on either side, then the lowest signed and the highest unsigned 64-bit value. "d"
    // is 2^53 + 1, which a detour through a double would turn into ...992.
    dir.write("big.json", R"({"a": 2147483647, "b": 2147483648, "c": -2147483649, "d": 9007199254740993,
                              "e": -9223372036854775808, "f": 18446744073709551615, "g": 1700000000000})");
    CustomDictionary* tree = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(dir.file("big.json"));
    ASSERT_NE(tree, nullptr);
    ReleaseOnExit guard{tree};
    EXPECT_EQ(tree->stringForKey("a"), "2147483647");
    EXPECT_EQ(tree->stringForKey("b"), "2147483648");
    EXPECT_EQ(tree->stringForKey("c"), "-2147483649");
    EXPECT_EQ(tree->stringForKey("d"), "9007199254740993");
    EXPECT_EQ(tree->stringForKey("e"), "-9223372036854775808");
    EXPECT_EQ(tree->stringForKey("f"), "18446744073709551615");
    EXPECT_EQ(tree->valueForKey("g")->int64Value(), 1700000000000LL);
}

// Both readers get each bad text, and each must answer null. A parse that fails halfway has
// already built some nodes, so the pool size is compared to show that none were left there.
TEST(CustomDictionary, UnreadableOrNonObjectFilesGiveNullAndLeaveThePoolAlone) {
    TempFolder dir;
    struct Case {
        const char* name;
        const char* text;
    };
    for (const Case& c : {
             Case{"empty", ""},
             Case{"blanks", "  \n\t "},
             Case{"malformed", "{\"a\" 1}"},
             Case{"truncated", "{\"a\": {\"b\": [1, 2"},
             Case{"unterminated string", "{\"a\": \"b"},
             Case{"root array", "[1, 2]"},
             Case{"root number", "42"},
             Case{"root string", "\"text\""},
             Case{"root boolean", "true"},
         }) {
        dir.write("bad.json", c.text);
        // Measured anew for each text, so that a leftover is reported under the case that caused
        // it.
        std::size_t pooled = engine::AutoreleasePool::shared().size();
        EXPECT_EQ(CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(dir.file("bad.json")), nullptr)
            << c.name;
        EXPECT_EQ(CustomDictionary::dictionaryWithContentsOfJsonFile(dir.file("bad.json")), nullptr) << c.name;
        EXPECT_EQ(engine::AutoreleasePool::shared().size(), pooled) << c.name;
    }
    EXPECT_EQ(CustomDictionary::dictionaryWithContentsOfJsonFile(dir.file("missing.json")), nullptr);
    // Nesting deeper than the parser takes: it throws, the reader answers null.
    dir.write("deep.json", "{\"a\": " + std::string(5000, '[') + std::string(5000, ']') + "}");
    EXPECT_EQ(CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(dir.file("deep.json")), nullptr);
    // A path that names a folder must also give null, like a missing file.
    EXPECT_EQ(CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(dir.path()), nullptr);
}

TEST(CustomDictionary, FilesAboveTheSizeCapAreRefusedUnread) {
    // The cap is shared by all readers, so the value found here is kept and put back later.
    const std::size_t kept = CustomDictionary::getMostFileSize();
    EXPECT_GE(kept, 16u << 20);
    TempFolder dir;
    const std::string text = "{\"a\": [1, 2], \"b\": \"c\"}";
    dir.write("data.json", text);
    // One byte below the file's length refuses it, and exactly its length accepts it, so the cap
    // itself is still allowed.
    CustomDictionary::setMostFileSize(text.size() - 1);
    EXPECT_EQ(CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(dir.file("data.json")), nullptr);
    CustomDictionary::setMostFileSize(text.size());
    CustomDictionary* read = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(dir.file("data.json"));
    // Restored before the assertion, because a failing ASSERT leaves the test at once and later
    // tests would run with the tiny cap.
    CustomDictionary::setMostFileSize(kept);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->stringForKey("b"), "c");
    read->release();
}

// A file holding just null counts as an empty dictionary, unlike other roots that are not objects,
// such as 42 or true, for which the readers answer null.
TEST(CustomDictionary, LiteralNullIsAnEmptyRoot) {
    TempFolder dir;
    dir.write("null.json", " null ");
    CustomDictionary* tree = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(dir.file("null.json"));
    ASSERT_NE(tree, nullptr);
    ReleaseOnExit guard{tree};
    EXPECT_EQ(tree->count(), 0u);
}

TEST(CustomDictionary, ThreadSafeReaderHandsOverOneReferenceTheOtherAutoreleases) {
    TempFolder dir;
    dir.write("t.json", R"({"a": {"b": ["c"]}})");
    engine::AutoreleasePool& pool = engine::AutoreleasePool::shared();

    CustomDictionary* owned = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(dir.file("t.json"));
    ASSERT_NE(owned, nullptr);
    // One reference and no entry in the pool mean that the caller's release is the one that ends
    // the tree.
    EXPECT_EQ(owned->retainCount(), 1u);
    EXPECT_FALSE(pool.contains(owned));
    // Nested nodes are owned by their parent alone.
    auto* inner = owned->objectForKeyAs<Dictionary>("a");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->retainCount(), 1u);
    EXPECT_EQ(inner->objectForKeyAs<Array>("b")->retainCount(), 1u);
    // Frees the nested nodes too, since their parents hold the one reference to them; inner must
    // not be used after this.
    owned->release();

    CustomDictionary* pooled = CustomDictionary::dictionaryWithContentsOfJsonFile(dir.file("t.json"));
    ASSERT_NE(pooled, nullptr);
    EXPECT_TRUE(pool.contains(pooled));
    // Lets go of the pooled tree here. The pool is shared, so this also drops whatever else the
    // test left in it, and pooled must not be used afterwards.
    pool.drain();
}

TEST(CustomDictionary, WritingReplacesALongerFileWhole) {
    TempFolder dir;
    // The old content is much longer than the new text, so a write over it that did not cut the
    // file would leave a tail of x's.
    dir.write("s.json", std::string(4096, 'x'));
    Dictionary* root = Dictionary::create();
    root->setString("1", "a");
    ASSERT_TRUE(CustomDictionary::writeDictionaryToFile(root, dir.file("s.json")));
    EXPECT_EQ(dir.read("s.json"), "{\"a\" : \"1\"\n } \n");
    // The braces stand for the end iterator, so the distance is the number of entries in the
    // folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left behind";
}

TEST(CustomDictionary, FailedWritesAnswerFalseAndKeepTheOldFile) {
    TempFolder dir;
    Dictionary* root = Dictionary::create();
    // 64 KiB is far above the 1024-byte limit set below, so the write has to fail partway and
    // cannot fit by chance.
    root->setString(std::string(64 * 1024, 'v'), "big");

    EXPECT_FALSE(CustomDictionary::writeDictionaryToFile(root, dir.file("no-such-folder/s.json")));
    // The target is the folder itself, which cannot be replaced by a file.
    EXPECT_FALSE(CustomDictionary::writeDictionaryToFile(root, dir.path()));
    EXPECT_FALSE(CustomDictionary::writeDictionaryToFile(nullptr, dir.file("s.json")));

    // A disk that fills up in the middle of the write: the file-size limit makes write() fail.
    const std::string old = "{\"old\" : \"1\"\n } \n";
    dir.write("s.json", old);
    // The default action of this signal ends the process. With it ignored, write() returns an
    // error that the writer can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    rlimit small = limit;
    // Lowers the soft limit alone. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool ok = CustomDictionary::writeDictionaryToFile(root, dir.file("s.json"));
    // The limit holds for the whole process, so it is lifted before the checks, whose output may
    // itself go to a file.
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_FALSE(ok);
    EXPECT_EQ(dir.read("s.json"), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left behind";
}

// Failures that bind root as well, so they run wherever the suite does: no temporary file can be
// made beside the target, and the file already there stays as it was.
TEST(CustomDictionary, WriteThatCannotMakeItsTemporaryFailsAndKeepsTheOldFile) {
    TempFolder dir;
    const std::string old = "{\"old\" : \"1\"\n } \n";
    dir.write("s.json", old);
    Dictionary* root = Dictionary::create();
    root->setString("new", "k");

    // The folder named in the path is a regular file.
    EXPECT_FALSE(CustomDictionary::writeDictionaryToFile(root, dir.file("s.json/inner.json")));
    EXPECT_EQ(dir.read("s.json"), old);

    // No file descriptor left for the temporary.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    rlimit few = limit;
    // A low limit keeps the loop below short: it needs at most 64 opens to use up what is left.
    few.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    std::vector<int> held;
    // Opens until the system refuses, so that not one descriptor is free when the writer asks for
    // its own.
    for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) held.push_back(fd);
    bool ok = CustomDictionary::writeDictionaryToFile(root, dir.file("s.json"));
    // The descriptors have to be closed before the checks, because reading the file and listing
    // the folder need some themselves.
    for (int fd : held) ::close(fd);
    setrlimit(RLIMIT_NOFILE, &limit);
    EXPECT_FALSE(ok);
    EXPECT_EQ(dir.read("s.json"), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left behind";
}

// Makes a folder unwritable for the test's user: permission bits, or for root (whom they do not
// bind) the file system's immutable flag. Undone on destruction.
class ReadOnlyFolder {
public:
    // Tries the permission bits first and falls back on the immutable flag if the folder is still
    // writable. If neither works, isReadOnly stays false and the caller has to skip its checks.
    explicit ReadOnlyFolder(const std::string& path) : path_(path) {
        namespace fs = std::filesystem;
        fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_exec);
        // Asks the system whether writing is allowed instead of looking at the user, so it also
        // covers a process that permission bits do not bind.
        if (::access(path_.c_str(), W_OK) != 0) {
            readOnly_ = true;
            return;
        }
        fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        // The present flags are read first, so that setting the new one keeps the others. Both
        // calls can fail, for instance on a file system without such flags.
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            immutable_ = readOnly_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    // The immutable flag has to go first, since an immutable folder refuses a change of
    // permissions too. After that the owner gets full access back, which lets the temporary folder
    // be removed.
    ~ReadOnlyFolder() {
        if (immutable_) {
            int flags = 0;
            if (::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
            }
        }
        if (fd_ >= 0) ::close(fd_);
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }
    bool isReadOnly() const { return readOnly_; }

private:
    std::string path_;
    // Stays -1 when the permission bits were enough; otherwise it is kept open so that the
    // destructor can clear the flag through it.
    int fd_ = -1;
    bool readOnly_ = false;
    // Kept apart from readOnly_, which is also true when the bits alone did the work and there is
    // no flag to clear.
    bool immutable_ = false;
};

TEST(CustomDictionary, WriteIntoReadOnlyFolderFailsAndKeepsTheOldFile) {
    TempFolder dir;
    const std::string old = "{\"old\" : \"1\"\n } \n";
    dir.write("s.json", old);
    Dictionary* root = Dictionary::create();
    root->setString("new", "k");
    {
        // The inner scope ends the lock before the folder is cleaned up. The skip below leaves
        // through the same destructor, so the permissions come back in that case as well.
        ReadOnlyFolder lock(dir.path());
        if (!lock.isReadOnly()) GTEST_SKIP() << "no way to make a folder read-only here";
        EXPECT_FALSE(CustomDictionary::writeDictionaryToFile(root, dir.file("s.json")));
    }
    // The old text must survive, and the single entry counted next shows that the refused write
    // left nothing beside it.
    EXPECT_EQ(dir.read("s.json"), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}
