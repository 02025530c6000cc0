/*
 * Compares the direct JSON reader with the older route through JsonCpp and a converter. Each text
 * goes through both, the resulting trees are turned into plain text, and the two texts must be
 * equal; refusing a text counts as a result as well. The inputs go from a real catalogue through
 * hand-picked oddities to a small file damaged at each position. Trees from both routes are owned
 * by the caller, which releases them after rendering.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "shell/CustomDictionary.h"
#include "shell/JsonTreeReader.h"

using engine::Array;
using engine::Dictionary;
using engine::Ref;
using engine::String;

namespace {

// The way data files were read before: JsonCpp's lenient reader, then its tree converted.
class JsonCppPath {
public:
    // Loading a file that holds an empty object yields a converter object. read() then reuses its
    // parseDictionary() for each text, and the destructor releases it.
    JsonCppPath() {
        dir_.write("empty.json", "{}");
        converter_ = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(dir_.file("empty.json"));
    }
    ~JsonCppPath() {
        if (converter_) converter_->release();
    }
    // Returns a tree the caller must release, or null if the text is refused.
    Dictionary* read(const std::string& text) const {
        Json::Value root;
        Json::Reader reader;
        try {
            if (!reader.parse(text, root, true)) return nullptr;
        } catch (const std::exception&) {
            // JsonCpp throws, instead of returning false, when nesting goes past its stack limit.
            // That has to count as a refusal, or the deeply nested cases would end the test.
            return nullptr;
        }
        // A null root goes on to the converter just as an object does. Arrays, strings, numbers
        // and booleans at the root are refused.
        if (!root.isObject() && !root.isNull()) return nullptr;
        Dictionary* tree = Dictionary::createRetained();
        converter_->parseDictionary(root, tree);
        return tree;
    }

private:
    TempFolder dir_;
    CustomDictionary* converter_ = nullptr;
};

// Same contract as JsonCppPath::read(). The tree exists before reading starts, so on failure it is
// released here, along with whatever was already put into it.
Dictionary* readDirect(const std::string& text) {
    Dictionary* tree = Dictionary::createRetained();
    if (JsonTreeReader::read(text, tree)) return tree;
    tree->release();
    return nullptr;
}

// Renders a tree recursively as text for comparison, not as valid JSON: strings are not escaped
// and each item is followed by a comma. A dictionary whose key k holds an array with the string x
// becomes {"k":["x",],}. Keys are written in the order allKeys() gives, so a difference in order
// makes the texts differ.
std::string shown(const Ref* node) {
    if (auto* s = dynamic_cast<const String*>(node)) return "\"" + s->getString() + "\"";
    std::string out;
    if (auto* d = dynamic_cast<const Dictionary*>(node)) {
        out = "{";
        for (const std::string& k : d->allKeys()) out += "\"" + k + "\":" + shown(d->objectForKey(k)) + ",";
        return out + "}";
    }
    // Whatever is neither a String nor a Dictionary is taken to be an Array without a check, so a
    // new node type needs its own branch above.
    out = "[";
    for (const Ref* item : *static_cast<const Array*>(node)) out += shown(item) + ",";
    return out + "]";
}

// Both readers take or refuse the text alike and give the same tree, keys in the same order.
::testing::AssertionResult readsAlike(const JsonCppPath& before, const std::string& text) {
    Dictionary* expected = before.read(text);
    Dictionary* actual = readDirect(text);
    // No rendered tree can equal this marker, because the root is a dictionary and its text starts
    // with a brace.
    const std::string a = expected ? shown(expected) : "(refused)";
    const std::string b = actual ? shown(actual) : "(refused)";
    if (expected) expected->release();
    if (actual) actual->release();
    if (a == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "text: " << text << "\n before: " << a << "\n now:    " << b;
}

}  // namespace

TEST(JsonTreeReader, TheSampleCatalogueReadsAsBefore) {
    JsonCppPath before;
    std::ifstream in(TEMBOLARIA_SOURCE_DIR "/content/server/GameInfo.json", std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // An unopened file would give empty text, on which both readers could agree without testing
    // anything. The size and count checks rule that out.
    ASSERT_GT(text.size(), 1000u);
    Dictionary* tree = readDirect(text);
    ASSERT_NE(tree, nullptr);
    EXPECT_GT(tree->count(), 3u);
    tree->release();
    EXPECT_TRUE(readsAlike(before, text));
}

TEST(JsonTreeReader, TrickyTextReadsAsBefore) {
    JsonCppPath before;
    // Raw literals hand the backslash escapes to the readers untouched. Texts with an embedded
    // zero byte carry an explicit length, 9 and 12, since the string would otherwise end at that
    // byte. In the nesting rows, the object, 998 arrays and the number make 1000 nested values;
    // 999 arrays make 1001 with a number inside and 1000 when the innermost is empty.
    const std::vector<std::string> cases = {
        // escapes and unicode, surrogate pairs whole, lone and mismatched
        R"({"s": "a\"b\\c\/d\b\f\n\r\t", "u": "\u00e9\u20ac\ud83d\ude00\u0041"})",
        R"({"lone": "\udc00x", "odd": "\ud800\u0041", "nul": "a\u0000b"})",
        R"({"short": "\u12"})", R"({"bad": "\q"})", R"({"half": "\ud800abcdefg"})", R"({"end": "\ud800"})",
        "{\"raw\": \"tab\there\nnewline\x01\"}",
        // numbers: integers of every width, reals, odd spellings the lenient reader takes or refuses
        R"({"a": 0, "b": -0, "c": 007, "d": -, "e": 1., "f": -.5, "g": 1e2, "h": 2.5E-3, "i": 1e-400})",
        R"({"a": 9223372036854775807, "b": 9223372036854775808, "c": -9223372036854775808})",
        R"({"a": -9223372036854775809, "b": 18446744073709551615, "c": 18446744073709551616})",
        R"({"a": 123456789012345678901234567890, "b": 1e300, "c": 0.1, "d": 3.14159265358979})",
        R"({"inf": 1e400})", R"({"e": 1e})", R"({"e": 1e+})", R"({"e": -e5})", R"({"x": 1.5.3})",
        // leaves, nesting, order and repeated keys
        R"({"t": true, "f": false, "n": null, "e": {}, "a": [], "sp": [ ], "deep": {"x": [[1, {"y": [2]}], []]}})",
        R"({"b": 1, "a": 2, "B": 3, "": 4, "ab": 5, "a\u0000": 6})",
        R"({"k": 1, "k": {"x": 1}, "j": [1], "j": [2, 3], "k": "last"})",
        // comments where the lenient reader takes them, and where it does not
        "// head\n{ /* a */ \"a\" : /* b */ 1 /* c */ , \"b\": [1 /* d */, 2 // e\n] } // tail",
        "{\"a\" /* x */ : 1}", "{\"a\": 1 /* x */ \"b\" \"c\": 2}", "{\"a\": 1 /* x */ @ \"b\": 2}",
        "{\"a\": [ /* x */ ]}", "{\"a\": 1 /* open", "{\"a\": 1 /", "{\"a\": 1 //\r\n}", "/**/{}", "/*/{}",
        // trailing commas, text after the root, odd roots
        R"({"a": 1,})", R"({"": 1,})", R"({"a": [1,]})", R"({,})", "{} trailing", "{}}", "{\"a\":1} \"open",
        "null", "nul", "null{", " {}", "\xef\xbb\xbf{}", "", "[1]", "\"s\"", "12", "true", "{\"a\"}", "{\"a\":}",
        "{\"a\": tru}", "{\"a\": truex}", "{\"a\": \"b\"", "{\"a\": [1, 2", std::string("{\"a\": 1\0}", 9),
        std::string("{\"a\": \"x\0y\"}", 12), "{\"a\": [1 2]}", "{1: 2}", "{\"a\": 1 \"b\": 2}",
        // nesting at and past the most the reader takes
        "{\"a\":" + std::string(998, '[') + "1" + std::string(998, ']') + "}",
        "{\"a\":" + std::string(999, '[') + "1" + std::string(999, ']') + "}",
        "{\"a\":" + std::string(999, '[') + std::string(999, ']') + "}",
        "{\"a\":" + std::string(1000, '[') + std::string(1000, ']') + "}",
    };
    for (const std::string& text : cases) EXPECT_TRUE(readsAlike(before, text));
}

// Every cut and every dropped byte of a small file that uses most of the grammar.
TEST(JsonTreeReader, DamagedTextReadsAsBefore) {
    JsonCppPath before;
    const std::string text =
        "/* c */ {\"a\": [1, -2.5e1, \"x\\u00e9\\n\", true, null, {}], \"b\": {\"c\": false, \"c\": \"d\"}, // e\n"
        "\"e\": [[], [0]], \"\": -0}";
    // The loop includes n equal to the size, so the undamaged text is compared too.
    for (std::size_t n = 0; n <= text.size(); ++n) {
        EXPECT_TRUE(readsAlike(before, text.substr(0, n)));
        // Leaves out the byte at n. The clamp matters in the last round, where n + 1 would lie
        // past the end and substr would throw; with it, the tail is empty.
        EXPECT_TRUE(readsAlike(before, text.substr(0, n) + text.substr(std::min(n + 1, text.size()))));
    }
}
