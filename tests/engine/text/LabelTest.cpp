/*
 * Checks that a label's content size follows its text, font and box, and that its drawn pixels
 * have the right colour and place. Sizes are compared with what TextRasterizer measures or with
 * the given box. Drawing goes straight to a small offscreen renderer by visit, without a scene,
 * and is read back pixel by pixel.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/text/FontLibrary.h"
#include "engine/text/Label.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextRasterizer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class LabelTest : public EngineFixture {
protected:
    // The font library is shared between tests, so the fonts a test opened are closed here, before
    // the engine itself is taken down.
    void TearDown() override {
        FontLibrary::end();
        EngineFixture::TearDown();
    }
};

TEST_F(LabelTest, ContentSizeIsTheMeasuredSize) {
    Label* plain = Label::create("Constructs in", "Fonts/MyriadPro_Regular.ttf", 20);
    TextRequest r;
    r.text = "Constructs in";
    r.fontName = "Fonts/MyriadPro_Regular.ttf";
    r.fontSize = 20;
    // The request leaves alignment and box at their defaults, so those must match what
    // Label::create uses when they are not given.
    TextImage measured = TextRasterizer::measure(r);
    EXPECT_EQ(plain->getContentSize(), Size(measured.width, measured.height));
    EXPECT_EQ(plain->getLineCount(), 1);

    // A width alone wraps and leaves the height to the text; both sides make the box the size.
    Label* wrapped = Label::create("Do you want to sell this stall from your circus?", "Arial", 20, Size(120, 0),
                                   TextHAlignment::Center);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 120);
    EXPECT_GT(wrapped->getLineCount(), 1);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().height, wrapped->getTextSize().height);
    Label* boxed = Label::create("Hurry", "Fonts/FOO.ttf", 22, Size(125.5f, 27), TextHAlignment::Center,
                                 TextVAlignment::Center);
    EXPECT_EQ(boxed->getContentSize(), Size(125.5f, 27));

    // Changes take effect at once.
    Size before = plain->getContentSize();
    plain->setString("Constructs in 00:01:05");
    EXPECT_GT(plain->getContentSize().width, before.width);
    plain->setFontSize(10);
    // Without a box the text stays on one line, so halving the font size from 20 to 10 lowers the
    // height even though the string grew.
    EXPECT_LT(plain->getContentSize().height, before.height);
    plain->setDimensions(Size(300, 40));
    EXPECT_EQ(plain->getContentSize(), Size(300, 40));
    // An empty Size lifts the box again, so the size comes from the text once more; with no text
    // it is zero and there is no texture.
    plain->setDimensions(Size());
    plain->setString("");
    EXPECT_EQ(plain->getContentSize(), Size());
    EXPECT_EQ(plain->getTexture(), nullptr);
}

TEST_F(LabelTest, SameTextMeasuresTheSameEveryTime) {
    for (const char* font : {"Arial", "Fonts/FOO.ttf", "Marker Felt", "AboutUs/CooperBlackStd.ttf"}) {
        Size first = Label::create("Level 12: 1250/2000", font, 17, Size(200, 0), TextHAlignment::Left)
                         ->getContentSize();
        for (int i = 0; i < 3; ++i) {
            // A new label is built each round, so equal sizes cannot come from a value stored in
            // the first label.
            EXPECT_EQ(Label::create("Level 12: 1250/2000", font, 17, Size(200, 0), TextHAlignment::Left)
                          ->getContentSize(),
                      first)
                << font;
        }
    }
}

TEST_F(LabelTest, DrawsItsTextInItsColourWhereItStands) {
    std::unique_ptr<Renderer> r(Renderer::createOffscreen(120, 60));
    ASSERT_TRUE(r);
    r->clear(Color4B(0, 0, 0, 255));
    // A block of capital I's, left-aligned in a box on the left half of the target.
    Label* label = Label::create("IIIIIIII", "Arial", 40, Size(60, 60), TextHAlignment::Left,
                                 TextVAlignment::Center);
    label->setColor(Color3B(255, 0, 0));
    // With the anchor in the corner, the position names the box's corner, and the box covers x
    // from 0 to 60.
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(0, 0);
    label->visit(*r);

    int red = 0, elsewhere = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x) {
            Color4B p = r->readPixel(x, y);
            // Counts clearly red pixels only; the dim, smoothed edges of the glyphs fall below 128
            // and are passed over.
            if (p.r > 128 && p.g < 60 && p.b < 60) {
                ++red;
                // The box ends at x = 60; two columns are left as slack for smoothing at its edge.
                if (x >= 62) ++elsewhere;
            }
            EXPECT_LT(p.g, 80) << "nothing but red is drawn";
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_EQ(elsewhere, 0) << "the box clips the text to the left half";

    // Hidden: nothing.
    r->clear(Color4B(0, 0, 0, 255));
    label->setVisible(false);
    label->visit(*r);
    EXPECT_EQ(r->readPixel(5, 30), Color4B(0, 0, 0, 255));
}

TEST_F(LabelTest, AlignmentMovesTheTextInsideTheBox) {
    // Draws the label on a fresh 200 x 40 target and returns the mean x of its bright pixels, or
    // -1 if there are none. The box is as large as the target, so the result is directly the ink's
    // place inside the box.
    auto inkCentreX = [](Label* label) {
        std::unique_ptr<Renderer> r(Renderer::createOffscreen(200, 40));
        r->clear(Color4B(0, 0, 0, 255));
        label->setAnchorPoint(Point(0, 0));
        label->visit(*r);
        long sum = 0, n = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (r->readPixel(x, y).r > 128) {
                    sum += x;
                    ++n;
                }
            }
        }
        return n ? static_cast<double>(sum) / static_cast<double>(n) : -1.0;
    };
    Label* label = Label::create("OK", "Arial", 24, Size(200, 40), TextHAlignment::Left);
    double left = inkCentreX(label);
    // The same label is used throughout, so a change of alignment must take effect on a text that
    // was already drawn.
    label->setHorizontalAlignment(TextHAlignment::Center);
    double centre = inkCentreX(label);
    label->setHorizontalAlignment(TextHAlignment::Right);
    double right = inkCentreX(label);
    EXPECT_LT(left, 40);
    // The middle of the 200-wide box is 100; the slack of 6 allows for uneven space beside the
    // letters.
    EXPECT_NEAR(centre, 100, 6);
    EXPECT_GT(right, 160);
}

}  // namespace
