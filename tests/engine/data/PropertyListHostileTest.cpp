// Lists made to break the reader: each must answer null (or read) without ending the process.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/MediaTestFiles.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/data/PropertyList.h"

using engine::PropertyList;

namespace {

// Puts the most significant byte first, as binary lists require: 0x0102 in two bytes gives 01 02.
// Higher bits that do not fit in the given number of bytes are dropped, so the width must suit the
// value.
void appendBigEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A binary list of the given encoded objects, object 0 the root, references and offsets of
// `width` bytes.
std::string binaryList(const std::vector<std::string>& objects, int width = 1) {
    // The header takes 8 bytes, so object 0 starts at offset 8.
    std::string out = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (const std::string& o : objects) {
        // Taken before the object is appended, so that it marks the object's first byte.
        offsets.push_back(out.size());
        out += o;
    }
    const std::uint64_t table = out.size();
    for (std::uint64_t offset : offsets) appendBigEndian(out, offset, width);
    // Starts the 32-byte trailer: six zero bytes, the offset width, the reference width, then the
    // object count, the root index and the table position in 8 bytes each.
    out += std::string(6, '\0');
    out += static_cast<char>(width);
    out += static_cast<char>(width);
    appendBigEndian(out, objects.size(), 8);
    appendBigEndian(out, 0, 8);
    appendBigEndian(out, table, 8);
    return out;
}

// The width has to match the one given to binaryList, or the reader would split the references
// wrongly.
std::string ref(std::uint64_t index, int width = 1) {
    std::string out;
    appendBigEndian(out, index, width);
    return out;
}

// {key: 1} with the key as a UTF-16 string.
std::string dictionaryWithUtf16Key(const std::u16string& key) {
    // 0x60 marks a UTF-16 string and the low four bits hold its length in code units, so two units
    // give 0x62. Keys must stay below 15 units, since 15 announces a separate length.
    std::string k(1, static_cast<char>(0x60 | key.size()));
    for (char16_t c : key) appendBigEndian(k, c, 2);
    // 0xD1 is a dictionary of one pair, here key object 1 and value object 2. The value is the
    // integer 1 in one byte.
    return binaryList({"\xD1" + ref(1) + ref(2), k, std::string("\x10\x01", 2)});
}

std::string nestedXmlArrays(int depth) {
    std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i) text += "<array>";
    for (int i = 0; i < depth; ++i) text += "</array>";
    return text + "</plist>";
}

// Array i holds array i + 1; the last is empty.
std::string nestedBinaryArrays(int depth) {
    std::vector<std::string> objects;
    // 0xA1 is an array of one element. References take 4 bytes because the deep test has 100000
    // objects, more than two bytes can number.
    for (int i = 0; i + 1 < depth; ++i) objects.push_back("\xA1" + ref(i + 1, 4));
    objects.push_back("\xA0");
    return binaryList(objects, 4);
}

// Follows the first element down and counts each array, including the empty one at the end. A null
// root gives 0, so a refused list cannot pass for a deep one.
int depthOf(engine::Ref* root) {
    int depth = 0;
    while (auto* array = dynamic_cast<engine::Array*>(root)) {
        ++depth;
        root = array->empty() ? nullptr : array->objectAtIndex(0);
    }
    return depth;
}

TEST(PropertyListHostile, KeyHoldingUPlus0000IsRefusedNotAborted) {
    const std::string nulKey = dictionaryWithUtf16Key(std::u16string(u"a\0", 2));
    // Confirms the builder's layout: 8 for the header, 3 + 5 + 2 for the objects, 3 for the
    // offsets and 32 for the trailer make 53.
    ASSERT_EQ(nulKey.size(), 53u);
    EXPECT_EQ(PropertyList::createWithData(nulKey.data(), nulKey.size()), nullptr);
    // The zero is also tried alone and in front, where the key would look empty if read as a C
    // string.
    for (const std::u16string& key : {std::u16string(u"\0", 1), std::u16string(u"\0a", 2)}) {
        const std::string list = dictionaryWithUtf16Key(key);
        EXPECT_EQ(PropertyList::createWithData(list.data(), list.size()), nullptr);
    }
    MediaTestFiles files;
    EXPECT_EQ(PropertyList::dictionaryWithContentsOfFile(files.write("CheckUser.plist", nulKey)), nullptr);

    // Keys outside ASCII still read.
    const std::string good = dictionaryWithUtf16Key(u"\u00e9t\u00e9");
    engine::Dictionary* read = PropertyList::dictionaryWithData(good.data(), good.size());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->stringForKey("\xC3\xA9t\xC3\xA9"), "1");
    engine::AutoreleasePool::shared().drain();
}

TEST(PropertyListHostile, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    const std::string xml = nestedXmlArrays(200000);
    // Each level takes 15 characters, 7 to open and 8 to close, so 200000 levels come to 3000000.
    EXPECT_GT(xml.size(), 2800000u);
    EXPECT_EQ(PropertyList::createWithData(xml.data(), xml.size()), nullptr);
    const std::string binary = nestedBinaryArrays(100000);
    EXPECT_EQ(PropertyList::createWithData(binary.data(), binary.size()), nullptr);
    MediaTestFiles files;
    EXPECT_EQ(PropertyList::createWithContentsOfFile(files.write("deep.plist", xml)), nullptr);

    // Nesting at the limit reads in both forms, one level more is refused.
    for (const std::string& list : {nestedXmlArrays(257), nestedBinaryArrays(257)}) {
        // The depth is measured, not just checked for null, so a list cut short at the limit would
        // fail here.
        EXPECT_EQ(depthOf(PropertyList::createWithData(list.data(), list.size())), 257);
    }
    for (const std::string& list : {nestedXmlArrays(258), nestedBinaryArrays(258)}) {
        EXPECT_EQ(PropertyList::createWithData(list.data(), list.size()), nullptr);
    }
    engine::AutoreleasePool::shared().drain();
}

TEST(PropertyListHostile, SharedReferencesCannotMultiplyTheWork) {
    // Each array holds the next one twice: 202 bytes that libplist would expand 2^40 times.
    std::vector<std::string> objects;
    // 0xA2 is an array of two, and both references name the next object. The size is 8 + 40 * 3 +
    // 1 for header and objects, 41 for the offsets and 32 for the trailer, 202 in all.
    for (int i = 0; i < 40; ++i) objects.push_back("\xA2" + ref(i + 1) + ref(i + 1));
    objects.push_back("\xA0");
    const std::string list = binaryList(objects);
    EXPECT_EQ(PropertyList::createWithData(list.data(), list.size()), nullptr);
    // A reference cycle is refused too.
    const std::string cycle = binaryList({"\xA1" + ref(0)});
    EXPECT_EQ(PropertyList::createWithData(cycle.data(), cycle.size()), nullptr);
    // A string shared by many keys, as libplist itself writes them, still reads.
    const std::string shared =
        binaryList({"\xA2" + ref(1) + ref(2), "\xD1" + ref(3) + ref(4), "\xD1" + ref(3) + ref(4), "\x51k", "\x51v"});
    // Objects 3 and 4 are used by both dictionaries, so refusing every repeated reference would
    // break ordinary lists.
    auto* read = dynamic_cast<engine::Array*>(PropertyList::createWithData(shared.data(), shared.size()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->objectAtIndexAs<engine::Dictionary>(1)->stringForKey("k"), "v");
    engine::AutoreleasePool::shared().drain();
}

TEST(PropertyListHostile, ClosingTagsMustMatch) {
    // Stray closing tags cannot buy room for deeper nesting.
    std::string xml = "<plist>";
    // A depth counter that simply went down at each closing tag would stand at -300 here, and the
    // 300 arrays after it would bring it back only to 0.
    for (int i = 0; i < 300; ++i) xml += "</x>";
    // The opening part is cut off because the text already begins with its own plist tag.
    xml += nestedXmlArrays(300).substr(std::string("<?xml version=\"1.0\"?><plist version=\"1.0\">").size());
    EXPECT_EQ(PropertyList::createWithData(xml.data(), xml.size()), nullptr);
    // Comments, declarations and quoted '>' are no elements.
    const std::string fine =
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x \"<>\">]><!-- <array> -->"
        "<plist version=\"1.0\" note=\"a>b\"><array><string>s</string><array/></array></plist>";
    auto* read = dynamic_cast<engine::Array*>(PropertyList::createWithData(fine.data(), fine.size()));
    ASSERT_NE(read, nullptr);
    // The string and the empty array count; the array tag inside the comment does not.
    EXPECT_EQ(read->count(), 2u);
    engine::AutoreleasePool::shared().drain();
}

TEST(PropertyListHostile, FilesAboveTheCapAreRefusedUnread) {
    // The cap is shared by every reader in the process, so it is kept here and put back at the
    // end.
    const std::size_t kept = PropertyList::getMostFileSize();
    EXPECT_GE(kept, 16u << 20);
    MediaTestFiles files;
    const std::string list = "<plist version=\"1.0\"><dict><key>status</key><string>success</string></dict></plist>";
    const std::string path = files.write("answer.plist", list);
    // A file of exactly the cap's size is still read; with the cap one byte lower the same file is
    // refused.
    PropertyList::setMostFileSize(list.size());
    EXPECT_NE(PropertyList::dictionaryWithContentsOfFile(path), nullptr);
    PropertyList::setMostFileSize(list.size() - 1);
    // Starts after the accepted read, so the one line counted belongs to the refusal.
    LogCapture log;
    EXPECT_EQ(PropertyList::dictionaryWithContentsOfFile(path), nullptr);
    EXPECT_EQ(log.countContaining("refused"), 1u);
    PropertyList::setMostFileSize(kept);
    engine::AutoreleasePool::shared().drain();
}

}  // namespace
