/*
 * Checks the text rasterizer: measured sizes, line breaking, alignment in a box, scaling and the
 * pixel format of the result. Requests come from a small helper and go to measure, which gives
 * sizes, or render, which also gives a surface; the two must agree. Line breaking is tested
 * directly through layoutLines. Expected heights are derived from the metrics of the same shared
 * font.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextRasterizer.h"

using engine::TextHAlignment;
using engine::TextImage;
using engine::TextRasterizer;
using engine::TextRequest;
using engine::TextVAlignment;

namespace {

struct Bounds {
    int left = -1, right = -1, top = -1, bottom = -1;  // inclusive, -1 when nothing is drawn
};

// Finds the box around the drawn pixels of an RGBA32 surface. Rows run from the top, so the first
// hit fixes top and the latest one sets bottom, while left and right have to be compared in every
// row.
Bounds inkBounds(SDL_Surface* s) {
    Bounds b;
    const auto* px = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            // Byte 3 of a pixel is its alpha; faint edge pixels under half coverage do not count
            // as ink.
            if (px[y * s->pitch + x * 4 + 3] < 128) continue;
            if (b.left < 0 || x < b.left) b.left = x;
            if (x > b.right) b.right = x;
            if (b.top < 0) b.top = y;
            b.bottom = y;
        }
    }
    return b;
}

// A width or height of 0 means no limit on that side: the text alone then decides it.
TextRequest request(const std::string& text, float size = 20, float w = 0, float h = 0) {
    TextRequest r;
    r.text = text;
    r.fontName = "Arial";
    r.fontSize = size;
    r.boxWidth = w;
    r.boxHeight = h;
    return r;
}

int lineHeight(float size) {
    TTF_Font* f = engine::FontLibrary::shared().font("Arial", static_cast<int>(size));
    // Some fonts have a line skip smaller than their height; taking the larger keeps lines from
    // overlapping, and the expected heights below rest on it. The size is cut to a whole number,
    // so 18.7 opens as 18.
    return std::max(TTF_FontLineSkip(f), TTF_FontHeight(f));
}

class TextRasterizerTest : public ::testing::Test {
protected:
    void TearDown() override { engine::FontLibrary::end(); }
};

TEST_F(TextRasterizerTest, OneLineWithoutABoxMeasuresItsTextAndAlwaysTheSame) {
    TextImage a = TextRasterizer::measure(request("Collects in"));
    TextImage b = TextRasterizer::render(request("Collects in"));
    TextImage longer = TextRasterizer::measure(request("Collects in 00:10:00"));
    EXPECT_EQ(a.lineCount, 1);
    EXPECT_GT(a.width, 40.0f);
    EXPECT_FLOAT_EQ(a.height, static_cast<float>(lineHeight(20)));
    EXPECT_FLOAT_EQ(b.width, a.width);
    EXPECT_FLOAT_EQ(b.height, a.height);
    EXPECT_GT(longer.width, a.width);
    ASSERT_NE(b.surface(), nullptr);
    EXPECT_EQ(b.surface()->w, static_cast<int>(a.width));
    EXPECT_EQ(b.surface()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(TextRasterizer::measure(request("Collects in")).width, a.width);
}

TEST_F(TextRasterizerTest, WordsWrapInsideTheBoxWidthAndNewlinesBreak) {
    const std::string text = "Do you want to sell \"Popcorn Stand\" from your circus?";
    TextImage wrapped = TextRasterizer::measure(request(text, 20, 150));
    EXPECT_GT(wrapped.lineCount, 2);
    // With a box the image takes the box's full width, while textWidth reports the lines
    // themselves and may be less.
    EXPECT_FLOAT_EQ(wrapped.width, 150.0f);
    EXPECT_LE(wrapped.textWidth, 150.0f);
    EXPECT_FLOAT_EQ(wrapped.height, static_cast<float>(lineHeight(20) * wrapped.lineCount));

    TTF_Font* font = engine::FontLibrary::shared().font("Arial", 20);
    auto lines = TextRasterizer::layoutLines(font, text, 150);
    std::string joined;
    // Joining with one space restores the text only if no word was lost, doubled or split.
    for (const auto& l : lines) joined += (joined.empty() ? "" : " ") + l;
    EXPECT_EQ(joined, text) << "wrapping drops only the spaces it breaks at";

    EXPECT_EQ(TextRasterizer::layoutLines(font, "Name* :\nEmail* :", 0).size(), 2u);
    // The blank line between two newlines counts, giving "a", "" and "b". Empty text has no lines
    // at all, not one empty line.
    EXPECT_EQ(TextRasterizer::layoutLines(font, "a\n\nb", 0).size(), 3u);
    EXPECT_EQ(TextRasterizer::layoutLines(font, "", 0).size(), 0u);
}

TEST_F(TextRasterizerTest, AWordWiderThanTheBoxBreaksBetweenCharacters) {
    TTF_Font* font = engine::FontLibrary::shared().font("Arial", 20);
    auto lines = TextRasterizer::layoutLines(font, "Supercalifragilistic", 60);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const auto& l : lines) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, l.c_str(), &w, &h);
        EXPECT_LE(w, 60) << l;
        joined += l;
    }
    // Joined without a separator this time: breaking inside a word must neither drop a character
    // nor add a hyphen.
    EXPECT_EQ(joined, "Supercalifragilistic");
    // Multi-byte characters are never cut in half.
    for (const auto& l : TextRasterizer::layoutLines(font, "ÄÖÜÄÖÜÄÖÜÄÖÜ", 30)) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80. "Ä" is
        // C3 84: a line may start at C3 (masked C0) but not at 84 (masked 80).
        EXPECT_NE(static_cast<unsigned char>(l[0]) & 0xC0, 0x80) << "line starts inside a character";
    }
}

TEST_F(TextRasterizerTest, AlignmentPlacesTheInkInTheBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
    };
    std::vector<Bounds> found;
    for (Case c : {Case{TextHAlignment::Left, TextVAlignment::Top}, Case{TextHAlignment::Center, TextVAlignment::Center},
                   Case{TextHAlignment::Right, TextVAlignment::Bottom}}) {
        TextRequest r = request("Hi", 20, 200, 100);
        r.hAlignment = c.h;
        r.vAlignment = c.v;
        TextImage img = TextRasterizer::render(r);
        ASSERT_NE(img.surface(), nullptr);
        EXPECT_EQ(img.surface()->w, 200);
        EXPECT_EQ(img.surface()->h, 100);
        found.push_back(inkBounds(img.surface()));
    }
    EXPECT_LT(found[0].left, 10);
    EXPECT_LT(found[0].top, 20);
    // The results are stored in the order of the cases. For the centred one the 200 x 100 box has
    // its middle at (100, 50). The vertical slack is wider because the ink of "Hi" fills only part
    // of its line's height.
    EXPECT_NEAR((found[1].left + found[1].right) / 2.0, 100.0, 6.0);
    EXPECT_NEAR((found[1].top + found[1].bottom) / 2.0, 50.0, 8.0);
    EXPECT_GT(found[2].right, 190);
    EXPECT_GT(found[2].bottom, 80);
}

TEST_F(TextRasterizerTest, ABoxHeightIsTheContentHeightEvenWhenTheTextOverflows) {
    // A 60-wide box wraps these words to more lines than 30 points can hold. The image keeps the
    // box's height and textHeight reports the full need.
    TextImage img = TextRasterizer::render(request("one two three four five six seven", 20, 60, 30));
    EXPECT_FLOAT_EQ(img.width, 60.0f);
    EXPECT_FLOAT_EQ(img.height, 30.0f);
    EXPECT_GT(img.textHeight, 30.0f) << "the caller can see that it does not fit";
    EXPECT_EQ(img.surface()->h, 30);
}

TEST_F(TextRasterizerTest, ScaleDrawsMorePixelsForTheSamePoints) {
    TextRequest r = request("Level 12", 18, 120, 0);
    TextImage one = TextRasterizer::render(r);
    r.scale = 2.0f;
    TextImage two = TextRasterizer::render(r);
    EXPECT_FLOAT_EQ(two.width, one.width);
    // The box fixes the width in points, but the height comes from font metrics at the drawn size,
    // which need not double exactly, hence the slack.
    EXPECT_NEAR(two.height, one.height, 2.0f);
    EXPECT_EQ(two.surface()->w, 2 * one.surface()->w);
}

TEST_F(TextRasterizerTest, GlyphsAreWhiteCoverageOnTransparency) {
    TextImage img = TextRasterizer::render(request("W", 30));
    const auto* px = static_cast<const Uint8*>(img.surface()->pixels);
    int inked = 0, clear = 0;
    for (int y = 0; y < img.surface()->h; ++y) {
        for (int x = 0; x < img.surface()->w; ++x) {
            const Uint8* p = px + y * img.surface()->pitch + x * 4;
            // Colour is not checked where alpha is 0, since it cannot be seen there.
            if (p[3] == 0) {
                ++clear;
                continue;
            }
            ++inked;
            // Half-covered edge pixels must be full white as well, with their softness in alpha
            // alone; otherwise a label's colour would come out darker along the edges.
            EXPECT_EQ(p[0], 255);
            EXPECT_EQ(p[2], 255);
        }
    }
    EXPECT_GT(inked, 30);
    EXPECT_GT(clear, 30);
}

}  // namespace
