/*
 * Covers the small helpers for turning values, points and trees into text, splitting strings,
 * checking files and sizing labels. Several of them return objects with a retain count of 1, which
 * the caller must release; the local helpers check that count, copy the content into standard
 * strings and release the object. The label tests measure with real fonts, so they compare against
 * measured sizes and not fixed pixel numbers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/text/FontLibrary.h"
#include "engine/base/String.h"
#include "engine/text/TextRasterizer.h"
#include "shell/Utility.h"

namespace {

// Splits the text and copies the pieces out before releasing the array, since the pieces may go
// with it.
std::vector<std::string> pieces(const std::string& text, const std::string& separator) {
    engine::Array* array = Utility::componentSeparedByString(text, separator);
    EXPECT_EQ(array->retainCount(), 1u);
    std::vector<std::string> out;
    for (engine::Ref* r : *array) out.push_back(static_cast<engine::String*>(r)->getString());
    array->release();
    return out;
}

// The helper under test receives only an address and a type tag, so T must be exactly the type the
// tag stands for. A mismatch would read the wrong number of bytes or misread them.
template <class T>
std::string textOf(T value, PrimitiveDataType type) {
    engine::String* s = Utility::stringFromPrimitiveDataType(&value, type);
    EXPECT_EQ(s->retainCount(), 1u);
    std::string text = s->getString();
    s->release();
    return text;
}

}  // namespace

TEST(Utility, DecimalTextOfIntegers) {
    // INT_MIN is the hard case: its positive counterpart does not fit in an int, so simply
    // negating it would overflow.
    for (int v : {-45, 0, 7, INT_MAX, INT_MIN}) EXPECT_EQ(Utility::stringFromInteger(&v), std::to_string(v));
    const int negative = -45;
    EXPECT_EQ(Utility::stringFromInteger(&negative), "-45");
}

TEST(Utility, TextOfPrimitiveValues) {
    EXPECT_EQ(textOf(7, kPrimitiveInt), "7");
    EXPECT_EQ(textOf(-12, kPrimitiveInt), "-12");
    EXPECT_EQ(textOf(true, kPrimitiveFlag), "1");
    EXPECT_EQ(textOf(false, kPrimitiveFlag), "0");
    EXPECT_EQ(textOf(9000000000L, kPrimitiveLong), "9000000000");
    struct Case {
        double value;
        const char* text;
    };
    // The expected texts have six significant digits with trailing zeros dropped. The exponent
    // form starts at a million and below 0.0001: 123456 stays plain, 1200000 becomes 1.2e+06 and
    // 0.00001 becomes 1e-05.
    for (Case c : {Case{2.5, "2.5"}, Case{3.0, "3"}, Case{1200000.0, "1.2e+06"}, Case{123456.0, "123456"},
                   Case{0.0001, "0.0001"}, Case{0.00001, "1e-05"}, Case{-0.5, "-0.5"}, Case{1.0 / 3, "0.333333"}}) {
        EXPECT_EQ(textOf(c.value, kPrimitiveDouble), c.text) << c.value;
        // The same text is expected from a float, because its rounding error lies beyond the six
        // digits shown.
        EXPECT_EQ(textOf(static_cast<float>(c.value), kPrimitiveFloat), c.text) << c.value;
    }
    EXPECT_EQ(textOf(0.1f, kPrimitiveFloat), "0.1");
    // An unknown tag still yields a string object, an empty one, which textOf() can read and
    // release.
    EXPECT_EQ(textOf(5, static_cast<PrimitiveDataType>(9)), "");
}

TEST(Utility, SplittingKeepsEmptyPieces) {
    using V = std::vector<std::string>;
    EXPECT_EQ(pieces("a,b,,c", ","), (V{"a", "b", "", "c"}));
    EXPECT_EQ(pieces(",a,", ","), (V{"", "a", ""}));
    EXPECT_EQ(pieces(",", ","), (V{"", ""}));
    // Without a separator in the text the result is empty, not one piece with the whole text.
    // Otherwise n separators give n + 1 pieces, so "1::2::" has two and yields three, the last one
    // empty.
    EXPECT_EQ(pieces("abc", ","), V{});
    EXPECT_EQ(pieces("abc", ""), V{});
    EXPECT_EQ(pieces("", ","), V{});
    EXPECT_EQ(pieces("1::2::", "::"), (V{"1", "2", ""}));
}

TEST(Utility, FileExistence) {
    TempFolder dir;
    EXPECT_FALSE(Utility::doesFileExist(dir.file("missing.png")));
    dir.write("here.png", "x");
    EXPECT_TRUE(Utility::doesFileExist(dir.file("here.png")));
    EXPECT_FALSE(Utility::doesFileExist(""));
}

TEST(Utility, WritesATreeAsPropertyListXml) {
    TempFolder dir;
    // The objects from create() are not released here; they are autoreleased and go when the pool
    // is drained.
    engine::Dictionary* root = engine::Dictionary::create();
    root->setString("(1,2)", "pos");
    engine::Array* list = engine::Array::create();
    list->addObject(engine::String::create("a & <b>"));
    engine::Dictionary* inner = engine::Dictionary::create();
    inner->setString("3", "n");
    list->addObject(inner);
    root->setObject(list, "list");

    ASSERT_TRUE(Utility::writeDictToFile(root, dir.file("levelEditor.plist")));
    const std::string xml = dir.read("levelEditor.plist");
    EXPECT_NE(xml.find("<plist version=\"1.0\">"), std::string::npos);
    EXPECT_NE(xml.find("<key>pos</key>"), std::string::npos);
    EXPECT_NE(xml.find("<string>(1,2)</string>"), std::string::npos);
    EXPECT_NE(xml.find("<string>a &amp; &lt;b&gt;</string>"), std::string::npos);
    // Keys keep the order in which they were set. Sorted by name, list would come before pos.
    EXPECT_LT(xml.find("<key>pos</key>"), xml.find("<key>list</key>"));
    EXPECT_NE(xml.find("<key>n</key>"), std::string::npos);

    // A missing parent folder makes the write fail; it is not created on the way.
    EXPECT_FALSE(Utility::writeDictToFile(root, dir.file("missing/levelEditor.plist")));
    EXPECT_FALSE(Utility::writeDictToFile(nullptr, dir.file("x.plist")));
}

TEST(Utility, PrintArrayHandsBackItsArgument) {
    engine::Array* a = engine::Array::create();
    EXPECT_EQ(Utility::printArray(a), a);
}

TEST(Utility, PointsFromText) {
    struct Case {
        const char* text;
        float x, y;
    };
    // Text before the opening bracket is ignored and only the first pair counts, so "(7,8)(9,10)"
    // gives 7 and 8. The comma ends x and the closing bracket ends y: "(12)" has no comma and
    // gives 0 for both, while "(12,30" keeps 12 but loses the unclosed 30.
    for (Case c : {Case{"(12.5,30)", 12.5f, 30}, Case{"pos(1, 2)", 1, 2}, Case{"( -3.25 , 4e1 )", -3.25f, 40},
                   Case{"(7,8)(9,10)", 7, 8}, Case{"(a,b)", 0, 0},
                   // malformed texts never fail; what is missing reads as 0
                   Case{"", 0, 0}, Case{"12,30", 0, 0}, Case{"(12)", 0, 0}, Case{"(12,30", 12, 0}}) {
        engine::String* s = engine::String::createRetained(c.text);
        engine::Point p = Utility::pointFromString(s);
        s->release();
        EXPECT_FLOAT_EQ(p.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.text;
    }
    engine::Point none = Utility::pointFromString(static_cast<const engine::String*>(nullptr));
    EXPECT_EQ(none, engine::Point(0, 0));
}

TEST(Utility, PointTextRoundTrips) {
    // These coordinates are exact in binary and short in decimal, so the round trip can be
    // compared for equality.
    for (engine::Point p : {engine::Point(12.5f, 30), engine::Point(-1, 0), engine::Point(1024, 0.25f)}) {
        engine::String* s = Utility::stringFromPoint(p);
        EXPECT_EQ(s->retainCount(), 1u);
        EXPECT_EQ(Utility::pointFromString(s), p) << s->getString();
        s->release();
    }
    engine::String* s = Utility::stringFromPoint(engine::Point(12.5f, 30));
    EXPECT_EQ(s->getString(), "(12.5,30)");
    s->release();
}

class UtilityLabelTest : public ::testing::Test {
protected:
    // Shuts the font library down after each label test, so no loaded font carries over to the
    // next one.
    void TearDown() override { engine::FontLibrary::end(); }
    static constexpr const char* kFont = "Arial";
    static constexpr const char* kText = "Build a popcorn stand next to the circus tent to sell snacks";
};

TEST_F(UtilityLabelTest, FontSizeFitsTheBox) {
    EXPECT_EQ(Utility::sizelabel(20, kFont, kText, engine::Size(2000, 500)), 20);

    // A box exactly as tall as the text wrapped at 16 points: 20 and 18 overflow, 16 fits.
    engine::TextRequest at16;
    at16.text = kText;
    at16.fontName = kFont;
    at16.fontSize = 16;
    at16.boxWidth = 300;
    // Measuring the height here, not writing a number, keeps the test independent of the metrics
    // of the font in use.
    const float height16 = engine::TextRasterizer::measure(at16).height;
    EXPECT_EQ(Utility::sizelabel(20, kFont, kText, engine::Size(300, height16)), 16);

    // Nothing fits: the countdown stops at the first size of 13 or less.
    const engine::Size tiny(300, 2);
    // The size drops by 2 at a time: 20, 18, 16, 14, 12. From 21 it passes 15 and ends at 13.
    EXPECT_EQ(Utility::sizelabel(20, kFont, kText, tiny), 12);
    EXPECT_EQ(Utility::sizelabel(21, kFont, kText, tiny), 13);
    // The limit is checked after a step down, so a start at 13 that does not fit still drops once,
    // to 11.
    EXPECT_EQ(Utility::sizelabel(13, kFont, kText, tiny), 11);
    // A size that fits is returned as it is, even below the limit.
    EXPECT_EQ(Utility::sizelabel(10, kFont, kText, engine::Size(2000, 500)), 10);
}

TEST_F(UtilityLabelTest, LabelSizeIsOneLineAndIgnoresTheBox) {
    engine::Size shortText = Utility::getLabelSize(20, kFont, "Rome");
    engine::Size longText = Utility::getLabelSize(20, kFont, kText, engine::Size(10, 10));
    EXPECT_GT(shortText.width, 0);
    // Far wider than the box of 10, so the text was not wrapped. The height equal to that of a
    // single short word confirms that it is one line.
    EXPECT_GT(longText.width, 300);
    EXPECT_FLOAT_EQ(longText.height, shortText.height);
    EXPECT_EQ(Utility::getLabelSize(20, kFont, kText), longText);
}
