// Where modules, fill boxes and nested frames lie in a frame.

#include <gtest/gtest.h>

#include "LayoutFixture.h"
#include "layout/SpriteDecoder.h"

namespace {

// Decodes one small layout for each test. Its frame ids are deliberately awkward: they run 5, 6,
// 7, 2, 8, 10, 5, 11, so they are unsorted and 5 occurs twice. Frame 6 nests frame 7, frame 10
// nests frame 2, and frame 8 nests itself. Module 9 is listed twice with different sizes, and fill
// box -3 has a larger size in frame 11 than elsewhere.
class GeometryTest : public LayoutFixture {
  protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        d = decodeText(
            "<module count=3>\n"
            "<module_id=4 x=1 y=2 width=30 height=40>\n"
            "<module_id=9 x=0 y=0 width=5 height=6>\n"
            "<module_id=9 x=0 y=0 width=7 height=8>\n"
            "</module>\n"
            "<frame count=8 hyperanim=0 fillcolor=4>\n"
            "<frame_id=5 n width=200 height=100 children=1>\n"
            "<fillcolor_id=-3 x=20 y=30 width=100 height=40 flip=0 color=\"1, 2, 3\">\n"
            "</frame_id>\n"
            "<frame_id=6 n width=200 height=100 children=2>\n"
            "<module_id=0 x=11 y=12 flip=0 type=0>\n"
            "<hyperframe_id=7 x=10 y=15 flip=0 type=1>\n"
            "</frame_id>\n"
            "<frame_id=7 n width=150 height=80 children=2>\n"
            "<fillcolor_id=-3 x=20 y=30 width=100 height=40 flip=0 color=\"1, 2, 3\">\n"
            "<module_id=9 x=1 y=1 flip=0 type=0>\n"
            "</frame_id>\n"
            "<frame_id=2 n width=90 height=90 children=3>\n"
            "<module_id=4 x=1 y=2 flip=0 type=0>\n"
            "<module_id=4 x=3 y=4 flip=0 type=0>\n"
            "<module_id=8 x=5 y=6 flip=0 type=0>\n"
            "</frame_id>\n"
            "<frame_id=8 n width=10 height=10 children=2>\n"
            "<hyperframe_id=8 x=1 y=1 flip=0 type=1>\n"
            "<module_id=4 x=2 y=2 flip=0 type=0>\n"
            "</frame_id>\n"
            "<frame_id=10 n width=99 height=99 children=2>\n"
            "<hyperframe_id=2 x=50 y=50 flip=0 type=1>\n"
            "<module_id=4 x=7 y=7 flip=0 type=0>\n"
            "</frame_id>\n"
            "<frame_id=5 n width=1 height=1 children=1>\n"
            "<fillcolor_id=-5 x=9 y=9 width=1 height=1 flip=0 color=\"1, 2, 3\">\n"
            "</frame_id>\n"
            "<frame_id=11 n width=9 height=9 children=1>\n"
            "<fillcolor_id=-3 x=0 y=0 width=999 height=999 flip=0 color=\"9, 9, 9\">\n"
            "</frame_id>\n"
            "</frame>\n");
    }
    std::unique_ptr<SpriteDecoder> d;
};

}  // namespace

TEST_F(GeometryTest, SlotsAreFoundThroughNestedFramesWithTheirOffsets) {
    // The arguments are the slot's id, the frame's id and, in the longer form, which match to
    // take, counted from 1. Offsets add up on the way down: frame 7 lies at (10, 15) in frame 6
    // and its fill box at (20, 30), which gives (30, 45). In frame 10 the nested frame comes
    // first, so its two matches at (51, 52) and (53, 54) are numbers 1 and 2, and the frame's own
    // module at (7, 7) is number 3.
    struct Case {
        const char* what;
        // An empty optional means that the slot was not found. A slot that is found but has no
        // known size gives a rectangle with zero width and height instead.
        std::optional<RectVal> got, want;
    } cases[] = {
        {"fill box of the frame", d->getFrameModule(-3, 5), RectVal(20, 30, 100, 40)},
        {"fill box in a nested frame", d->getFrameModule(-3, 6), RectVal(30, 45, 100, 40)},
        {"the nested frame asked itself", d->getFrameModule(-3, 7), RectVal(20, 30, 100, 40)},
        {"first in child order", d->getFrameModule(4, 2), RectVal(1, 2, 30, 40)},
        {"second occurrence", d->getFrameModule(4, 2, 2), RectVal(3, 4, 30, 40)},
        {"no third occurrence", d->getFrameModule(4, 2, 3), std::nullopt},
        {"id 0 has no size", d->getFrameModule(0, 6), RectVal(11, 12, 0, 0)},
        {"a module without a row has no size", d->getFrameModule(8, 2), RectVal(5, 6, 0, 0)},
        {"a module listed twice takes the last size", d->getFrameModule(9, 7), RectVal(1, 1, 7, 8)},
        {"unknown frame", d->getFrameModule(-3, 99), std::nullopt},
        {"unknown id", d->getFrameModule(-44, 5), std::nullopt},
        {"a later row of the same frame id", d->getFrameModule(-5, 5), RectVal(9, 9, 1, 1)},
        // Matches inside a nested frame count toward n, in child order.
        {"n-th through a nested frame", d->getFrameModule(4, 10, 2), RectVal(53, 54, 30, 40)},
        {"n-th after a nested frame", d->getFrameModule(4, 10, 3), RectVal(7, 7, 30, 40)},
        {"nested frame rectangle", d->getHyperFrame(7, 6), RectVal(10, 15, 150, 80)},
        {"no such nested frame", d->getHyperFrame(2, 6), std::nullopt},
        {"sheet rectangle", d->getSpriteModule(4), RectVal(1, 2, 30, 40)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

    // Fill sizes come from the first fill row with the id, or the last for the n-th form.
    EXPECT_EQ(d->getFrameModule(-3, 11), RectVal(0, 0, 100, 40));
    // The file has three rows for -3: 100 by 40 in frames 5 and 7, then 999 by 999 in frame 11.
    // The size is looked up by id over the whole file, so the shorter form gives frame 11 a size
    // from another frame.
    EXPECT_EQ(d->getFrameModule(-3, 11, 1), RectVal(0, 0, 999, 999));

    EXPECT_EQ(d->getFrameWidth(7), 150);
    EXPECT_EQ(d->getFrameHeight(7), 80);
    // The plain number getters answer -1 for an unknown id, where the rectangle forms answer an
    // empty optional.
    EXPECT_EQ(d->getFrameWidth(99), -1);
    // The size getters take the first row of module 9, 5 by 6, unlike getFrameModule above, which
    // takes the last, 7 by 8.
    EXPECT_EQ(d->getModuleWidth(9), 5);
    EXPECT_EQ(d->getModuleHeight(9), 6);
    EXPECT_EQ(d->getSpriteModuleX(4), 1);
    EXPECT_EQ(d->getSpriteModuleY(4), 2);
    EXPECT_EQ(d->getSpriteModuleX(5), -1);
    EXPECT_EQ(d->getFrame(7), PointVal(150, 80));
    // Taken from the first row with the id; the row in frame 11 has the colour 9, 9, 9.
    EXPECT_EQ(d->getColor(-3), (std::array<int, 3>{1, 2, 3}));
    EXPECT_FALSE(d->getColor(-9));
    EXPECT_EQ(d->getFrameModuleX(-3, 6), 30);
    EXPECT_EQ(d->getFrameModuleY(-3, 6), 45);
    EXPECT_EQ(d->getFrameModuleX(4, 2, 2), 3);
    EXPECT_EQ(d->getFrameModuleY(4, 2, 2), 4);
    EXPECT_EQ(d->getHyperFrameX(7, 6), 10);
    EXPECT_EQ(d->getHyperFrameY(7, 6), 15);
    EXPECT_EQ(d->getHyperFrameY(7, 6, 1), 15);
    EXPECT_EQ(d->getHyperFrameX(7, 6, 1), -1);
    // The two-argument X and Y forms take the first frame row only.
    EXPECT_EQ(d->getFrameModuleX(-5, 5), -1);

    // These find the frame row by the search, which needs ids in order: 5 is at the first
    // row, 2 lies among unsorted ids.
    ASSERT_NE(d->getFrameModuleList(5), nullptr);
    EXPECT_EQ(d->getFrameModuleList(5)->size(), 1u);
    EXPECT_EQ(d->getFrameModuleList(2), nullptr);
    auto copy = d->getFrameModuleChildList(5);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getRowCount(), 1);
    // Column 1 is x. The value 20 shows that the first row of frame 5 was copied, as the later one
    // has its box at x 9.
    EXPECT_EQ(copy->getValueAt(0, 1), 20);
    // A cell outside the table reads as 0.
    EXPECT_EQ(copy->getValueAt(9, 9), 0);
    EXPECT_EQ(d->getAnimFrameList(1), nullptr);
}

TEST_F(GeometryTest, AFrameHoldingItselfStops) {
    // The deepest walk allowed meets the module first; each level adds its offset.
    const int deepest = 2 + SpriteDecoder::kMaxFrameDepth;
    // Frame 8 lists itself before its module, so the walk goes down first and finds the module at
    // the lowest level. With a limit of 3, for example, the offsets would be 3 * 1 + 2 = 5 on both
    // axes.
    EXPECT_EQ(d->getFrameModule(4, 8), RectVal(deepest, deepest, 30, 40));
    // No slot has the id -1, so no match can end the walk early; the depth limit has to stop it in
    // both forms.
    EXPECT_FALSE(d->getFrameModule(-1, 8));
    EXPECT_FALSE(d->getFrameModule(-1, 8, 1));
    EXPECT_EQ(d->getHyperFrameX(99, 8), -1);
    EXPECT_TRUE(logContains("nests too deep"));

    // Frames that hold each other many times over: the walk's length is bounded too.
    std::string text = "<frame count=2 hyperanim=0 fillcolor=0>\n<frame_id=1 n width=1 height=1 children=400>\n";
    // Frame 1 holds itself and frame 2 in turn, and frame 2 holds frame 1 400 times. A depth limit
    // alone would not help: three levels already make 400 * 400 * 400 = 64 million paths.
    for (int i = 0; i < 400; ++i) text += "<hyperframe_id=" + std::to_string(1 + i % 2) + " x=1 y=1 flip=0 type=1>\n";
    text += "</frame_id>\n<frame_id=2 n width=1 height=1 children=400>\n";
    for (int i = 0; i < 400; ++i) text += "<hyperframe_id=1 x=1 y=1 flip=0 type=1>\n";
    text += "</frame_id>\n</frame>\n";
    auto web = decodeText(text);
    // Id 5 occurs nowhere in this layout, so the search ends only by running out of its allowed
    // steps.
    EXPECT_FALSE(web->getFrameModule(5, 1));
    EXPECT_FALSE(web->getFrameModule(5, 1, 2));
}
