/*
 * Checks that property lists become the engine's dictionaries, arrays and strings, whether they
 * come as XML or binary, from a file or from memory. One XML sample feeds most tests, and
 * expectSample compares the result with it value by value, so each route has to give the same
 * tree. Results are autoreleased unless asked for as retained, so the tests use them before they
 * drain the pool.
 */
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <cstring>

#include "support/MediaTestFiles.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/data/PropertyList.h"
#include "engine/base/String.h"

using engine::Array;
using engine::Dictionary;
using engine::PropertyList;
using engine::String;

namespace {

// The keys are deliberately not in alphabetical order, so a reader that sorted them would be
// noticed. The value of "big" is 2^32, one more than 32 unsigned bits can hold.
const char* kXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>zeta</key><string>last letter first</string>
    <key>frames</key>
    <dict>
        <key>Hud_XpBg.png</key><dict><key>frame</key><string>{{2,2},{180,40}}</string><key>rotated</key><false/></dict>
        <key>Hud_BananaBg.png</key><dict><key>frame</key><string>{{2,44},{120,40}}</string><key>rotated</key><true/></dict>
    </dict>
    <key>alpha</key><integer>-5</integer>
    <key>big</key><integer>4294967296</integer>
    <key>ratio</key><real>0.5</real>
    <key>steps</key><array><integer>1</integer><string>two</string><array/></array>
    <key>when</key><date>2026-03-01T12:30:00Z</date>
    <key>blob</key><data>SGVsbG8=</data>
</dict>
</plist>
)";

// Scalars of every kind are expected as text, so numbers, dates and booleans are compared as
// strings. A failed ASSERT leaves only this helper, and the calling test carries on.
void expectSample(Dictionary* root) {
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->allKeys(), (std::vector<std::string>{"zeta", "frames", "alpha", "big", "ratio", "steps",
                                                          "when", "blob"}));
    EXPECT_EQ(root->stringForKey("zeta"), "last letter first");
    EXPECT_EQ(root->stringForKey("alpha"), "-5");
    EXPECT_EQ(root->stringForKey("big"), "4294967296");
    // Reals are written with six decimals, so 0.5 does not come back as "0.5".
    EXPECT_EQ(root->stringForKey("ratio"), "0.500000");
    EXPECT_EQ(root->stringForKey("when"), "2026-03-01T12:30:00Z");
    // Data stays in its base64 form.
    EXPECT_EQ(root->stringForKey("blob"), "SGVsbG8=");

    auto* frames = root->objectForKeyAs<Dictionary>("frames");
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->allKeys(), (std::vector<std::string>{"Hud_XpBg.png", "Hud_BananaBg.png"}));
    auto* banana = frames->objectForKeyAs<Dictionary>("Hud_BananaBg.png");
    ASSERT_NE(banana, nullptr);
    EXPECT_EQ(banana->stringForKey("frame"), "{{2,44},{120,40}}");
    // Booleans become "1" and "0", not "true" and "false".
    EXPECT_EQ(banana->stringForKey("rotated"), "1");
    EXPECT_EQ(frames->objectForKeyAs<Dictionary>("Hud_XpBg.png")->stringForKey("rotated"), "0");

    auto* steps = root->objectForKeyAs<Array>("steps");
    ASSERT_NE(steps, nullptr);
    ASSERT_EQ(steps->count(), 3u);
    EXPECT_EQ(steps->objectAtIndexAs<String>(0)->intValue(), 1);
    EXPECT_EQ(steps->objectAtIndexAs<String>(1)->getString(), "two");
    // An empty array must still be an array object; dropping it or answering null would lose the
    // element.
    ASSERT_NE(steps->objectAtIndexAs<Array>(2), nullptr);
    EXPECT_TRUE(steps->objectAtIndexAs<Array>(2)->empty());
}

TEST(PropertyListTest, XmlFileReadsIntoContainersInFileOrder) {
    MediaTestFiles files;
    std::string path = files.write("Hud.plist", kXml);
    expectSample(PropertyList::dictionaryWithContentsOfFile(path));
    // Comes after the last use, because the drain may free the whole tree.
    engine::AutoreleasePool::shared().drain();
}

TEST(PropertyListTest, BinaryFileAndMemoryBufferReadTheSame) {
    // Turn the XML sample into a binary list with libplist itself.
    plist_t root = nullptr;
    plist_from_xml(kXml, static_cast<uint32_t>(std::strlen(kXml)), &root);
    ASSERT_NE(root, nullptr);
    char* bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bin, &length);
    // The binary form is in a buffer of its own, so the tree can be freed before that buffer is
    // used.
    plist_free(root);
    ASSERT_NE(bin, nullptr);
    // Copied with its length, since binary lists contain zero bytes, and before libplist's buffer
    // is freed.
    std::string binary(bin, length);
    plist_to_bin_free(bin);
    ASSERT_EQ(binary.substr(0, 6), "bplist");

    MediaTestFiles files;
    expectSample(PropertyList::dictionaryWithContentsOfFile(files.write("Hud-bin.plist", binary)));
    expectSample(PropertyList::dictionaryWithData(binary.data(), binary.size()));
    // The length leaves out the terminating zero, which is not part of the document.
    expectSample(PropertyList::dictionaryWithData(kXml, std::strlen(kXml)));
    engine::AutoreleasePool::shared().drain();
}

TEST(PropertyListTest, ResultsAreAutoreleasedOrOwned) {
    Dictionary* d = PropertyList::dictionaryWithData(kXml, std::strlen(kXml));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(engine::AutoreleasePool::shared().contains(d));
    engine::Ref* owned = PropertyList::createRetainedWithData(kXml, std::strlen(kXml));
    ASSERT_NE(owned, nullptr);
    // A retained result stays out of the pool, so the caller holds its only reference and has to
    // release it.
    EXPECT_FALSE(engine::AutoreleasePool::shared().contains(owned));
    EXPECT_EQ(owned->retainCount(), 1u);
    owned->release();
    engine::AutoreleasePool::shared().drain();
}

TEST(PropertyListTest, RootKindAndFailuresAnswerNull) {
    MediaTestFiles files;
    const std::string arrayXml =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string></array></plist>";
    std::string arrayPath = files.write("levels.plist", arrayXml);
    ASSERT_NE(PropertyList::arrayWithContentsOfFile(arrayPath), nullptr);
    EXPECT_EQ(PropertyList::arrayWithContentsOfFile(arrayPath)->count(), 1u);
    // The file is valid, but a root of the other kind answers null instead of a wrongly typed
    // pointer.
    EXPECT_EQ(PropertyList::dictionaryWithContentsOfFile(arrayPath), nullptr);

    // Starts after the kind mismatch above, so that call cannot add to the lines counted below.
    LogCapture log;
    EXPECT_EQ(PropertyList::createWithContentsOfFile(files.path("missing.plist")), nullptr);
    EXPECT_EQ(PropertyList::createWithContentsOfFile(files.write("junk.plist", "{ \"status\": 1 }")), nullptr);
    EXPECT_EQ(PropertyList::createWithContentsOfFile(files.write("empty.plist", "")), nullptr);
    // The first 200 characters end inside the first value, leaving its tags open.
    EXPECT_EQ(PropertyList::createWithContentsOfFile(files.write("cut.plist", std::string(kXml).substr(0, 200))),
              nullptr);
    // The header is right, but 15 bytes cannot even hold the 32-byte trailer.
    EXPECT_EQ(PropertyList::createWithData("bplist00garbage", 15), nullptr);
    EXPECT_EQ(PropertyList::createWithData(nullptr, 0), nullptr);
    // The absent, junk, empty and cut files give one line each; the two reads from memory add
    // none.
    EXPECT_EQ(log.lines().size(), 4u) << "one line per file";
    engine::AutoreleasePool::shared().drain();
}

TEST(PropertyListTest, AServerAnswerReadsFromMemory) {
    const std::string answer =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
        "<key>status</key><string>success</string><key>userId</key><integer>1234</integer>"
        "</dict></plist>";
    // This list has no DOCTYPE, and it is read without one.
    Dictionary* d = PropertyList::dictionaryWithData(answer.data(), answer.size());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->stringForKey("status"), "success");
    // The integer is held as text like the others and converted on request.
    EXPECT_EQ(d->intForKey("userId"), 1234);
    engine::AutoreleasePool::shared().drain();
}

}  // namespace
