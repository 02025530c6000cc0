// The layout reader against a file written by hand, searches, and files that break the rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "layout/SpriteDecoder.h"

namespace {

class SpriteDecoderTest : public LayoutFixture {};

// Hands back the rows by value, so a ChildList can be compared directly with a table written out
// in the test.
IntTable rowsOf(const ChildList& list) { return list.getList(); }

// Builds a one-key table for the searches, which match on the first value of a row. The 0 is only
// there to give the row a second value.
IntTable column(const std::vector<int>& ids) {
    IntTable rows;
    for (int id : ids) rows.push_back({id, 0});
    return rows;
}

}  // namespace

TEST_F(SpriteDecoderTest, HandWrittenFileGivesTheTablesWrittenByHand) {
    SpriteDecoder d;
    // The capture has to be running before decode, or anything printed during the read would
    // escape the check below.
    testing::internal::CaptureStdout();
    d.decode(fixturePath(), true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the read is a debug line, not output";
    EXPECT_EQ(std::count(logLines().begin(), logLines().end(), " Result of file opening is:::0"), 1);

    // The indented module line is skipped; the module 3 line names its values anyhow; the
    // module header after "</sprite>" is never read.
    EXPECT_EQ(d.getModuleListRowCount(), 4);
    // Each row is id, x, y, width, height, in the order of the file's lines.
    EXPECT_EQ(d.getModuleList(), (IntTable{{1, 0, 0, 40, 20}, {2, 40, 0, 20, 30}, {3, 10, 20, 30, 40}, {4, 60, 0, 50, 30}}));
    EXPECT_EQ(d.getFrameListRowCount(), 3);
    // Each row is id, width, height; the name and the number of children on the frame line are not
    // kept here.
    EXPECT_EQ(d.getFrameList(), (IntTable{{1, 200, 100}, {2, 50, 30}, {3, 120, 60}}));
    // Stops the test if a list is missing, since the checks below index lists 0 to 2. A child row
    // is id, x, y, flip, type, where type 2 marks a hyperanim and type 3 a fill box.
    ASSERT_EQ(d.getFrameModuleLength(), 3);
    // Width and height before or after the flip give the same row; they never reach it.
    EXPECT_EQ(rowsOf(d.getFrameModule()[0]), (IntTable{{1, 10, 20, 0, 0},
                                                       {1, 10, 20, 0, 0},
                                                       {2, 170, 5, 3, 0},
                                                       {2, 5, 10, 0, 1},
                                                       {1, 0, 0, 0, 2},
                                                       {-1, 120, 60, 0, 3},
                                                       {-2, 20, 70, 0, 3}}));
    // Fill ids run on from frame to frame: frame 1 used -1 and -2, so this one holds -3 and the
    // next -4. That keeps an id unique in the shared fill table.
    EXPECT_EQ(rowsOf(d.getFrameModule()[1]), (IntTable{{4, 0, 0, 0, 0}, {-3, 20, 5, 0, 3}}));
    // The line of no kind inside the frame is skipped.
    EXPECT_EQ(rowsOf(d.getFrameModule()[2]), (IntTable{{1, 0, 0, 1, 0}, {2, 60, 20, 0, 1}, {-4, 0, 40, 0, 3}}));
    EXPECT_EQ(d.getFrameModule()[2].getColCount(), 5);

    // The hyperanim child is child 4 of frame 1; two absent points make it a straight line.
    EXPECT_EQ(d.getHyperAnimListRowCount(), 1);
    // A row holds the frame, the child's index counted from 0, then four x,y points with -1 for
    // each absent value. The child row {1, 0, 0, 0, 2} above stands at index 4, hence the {1, 4,
    // ...} here.
    EXPECT_EQ(d.getHyperAnimList(), (IntTable{{1, 4, 10, 20, 30, 40, -1, -1, -1, -1}}));
    // Width and height of a fill box go to its fill row, the colour "255, 128, 0" too.
    EXPECT_EQ(d.getFillColorListRowCount(), 4);
    // Each row is id, width, height, red, green, blue. The id is the one in the frame's child row,
    // which itself has no room for size or colour.
    EXPECT_EQ(d.getFillColorList(),
              (IntTable{{-1, 60, 25, 255, 128, 0}, {-2, 30, 10, 0, 0, 255}, {-3, 10, 8, 10, 20, 30}, {-4, 20, 20, 0, 255, 0}}));

    EXPECT_EQ(d.getAnimListRowCount(), 2);
    // Each row is id and fps. The frames of an anim are kept apart, in the list at the same index,
    // as id, x, y and the value d.
    EXPECT_EQ(d.getAnimList(), (IntTable{{1, 10}, {2, 3}}));
    ASSERT_EQ(d.getAnimFrameLength(), 2);
    // The short frame line repeats its last value.
    EXPECT_EQ(rowsOf(d.getAnimFrame()[0]), (IntTable{{1, 0, 0, 0}, {2, 5, -5, 1}, {3, 7, 7, 7}}));
    EXPECT_EQ(rowsOf(d.getAnimFrame()[1]), (IntTable{{1, 0, 0, 0}}));
}

// Leading blanks and a sign are accepted, and reading stops at the first character that is no
// digit, so "12abc" gives 12. Text without digits gives 0. An end before the start still yields 30
// from "x=30 y", and a start of 5 in the two-character "x=" yields 0 instead of failing.
TEST_F(SpriteDecoderTest, ValuesAreReadAsStreamIntegers) {
    struct Case {
        std::string text;
        size_t start, end;
        int value;
    } cases[] = {
        {"42", 0, std::string::npos, 42},    {"  -7>", 0, std::string::npos, -7}, {"+5x", 0, std::string::npos, 5},
        {"12abc", 0, std::string::npos, 12}, {"abc", 0, std::string::npos, 0},    {"x=30 y", 2, 4, 30},
        {"x=30 y", 2, 1, 30},                {"x=", 5, std::string::npos, 0},     {"", 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpriteDecoder::convertToInt(c.text, c.start, c.end), c.value) << c.text << " " << c.start << " " << c.end;
}

// A hit returns the row index and a miss returns -1. Positive ids ascend and fill ids descend, so
// the search has to work out the direction from the rows.
TEST_F(SpriteDecoderTest, SearchFindsRowsByIdInEitherOrder) {
    const IntTable numbered = column({1, 2, 3, 4, 5});
    const IntTable tens = column({10, 20, 30});
    const IntTable fills = column({-1, -2, -3});
    // First and last id are equal here, so a probe placed in proportion to the id range would
    // divide by zero. A hit must still give row 0 and a miss -1.
    const IntTable repeated = column({5, 5, 5});
    const IntTable sparse = column({-1, -3, -4, -9});
    // Unevenly spaced: the first probe misses and the search narrows from either side.
    const IntTable bunchedLow = column({1, 2, 3, 50, 100});
    // A probe in proportion to the key lands too far on: for 90 it is (90 - 1) * 4 / (100 - 1) =
    // 3, the row of 99, while 90 stands in row 1. In the table above, key 3 gives 0 and falls
    // short of row 2.
    const IntTable bunchedHigh = column({1, 90, 95, 99, 100});
    const IntTable fillsApart = column({-1, -2, -40, -41, -100});
    // The cases refer to the tables instead of copying them, so the tables must stay named locals
    // that outlive the loop.
    struct Case {
        const char* what;
        const IntTable& rows;
        int key, count, row;
    } cases[] = {
        {"numbered at id - 1", numbered, 4, 5, 3},
        {"numbered, last", numbered, 5, 5, 4},
        {"20 of 10/20/30", tens, 20, 3, 1},
        {"30 of 10/20/30", tens, 30, 3, 2},
        {"10 of 10/20/30", tens, 10, 3, 0},
        {"15 lies between", tens, 15, 3, -1},
        {"40 lies beyond", tens, 40, 3, -1},
        {"5 lies before", tens, 5, 3, -1},
        {"-2 descending", fills, -2, 3, 1},
        {"-3 descending", fills, -3, 3, 2},
        {"-1 descending", fills, -1, 3, 0},
        {"-2 between -1 and -3", sparse, -2, 4, -1},
        {"-9 descending, sparse", sparse, -9, 4, 3},
        {"count 0", tens, 10, 0, -1},
        {"count 1, found", tens, 10, 1, 0},
        {"count 1, missed", tens, 20, 1, -1},
        {"count above the rows", tens, 30, 9, 2},
        {"repeated ids, found", repeated, 5, 3, 0},
        {"3 of 1/2/3/50/100", bunchedLow, 3, 5, 2},
        {"50 of 1/2/3/50/100", bunchedLow, 50, 5, 3},
        {"4 missing from 1/2/3/50/100", bunchedLow, 4, 5, -1},
        {"90 of 1/90/95/99/100", bunchedHigh, 90, 5, 1},
        {"95 of 1/90/95/99/100", bunchedHigh, 95, 5, 2},
        {"99 of 1/90/95/99/100", bunchedHigh, 99, 5, 3},
        {"-2 of -1/-2/-40/-41/-100", fillsApart, -2, 5, 1},
        {"-41 of -1/-2/-40/-41/-100", fillsApart, -41, 5, 3},
        {"-40 of -1/-2/-40/-41/-100", fillsApart, -40, 5, 2},
        {"-39 missing from -1/-2/-40/-41/-100", fillsApart, -39, 5, -1},
        {"repeated ids, missed", repeated, 6, 3, -1},
    };
    // The count limits the search: with count 1 the id 20 is missed although row 1 holds it. A
    // count of 9 over three rows must not read beyond the last one.
    for (const auto& c : cases) EXPECT_EQ(SpriteDecoder::binarySearch(c.rows, c.key, c.count), c.row) << c.what;

    // The renderer's rule: row id - 1 when it holds the id, else the search.
    EXPECT_EQ(SpriteDecoder::findRow(numbered, 3, 5), 2);
    // Row 19 does not exist, so the search answers. For id 2 below, row 1 exists but holds 20, so
    // its id has to be compared before the row is accepted. Id -3 would point at a negative row
    // and also goes to the search.
    EXPECT_EQ(SpriteDecoder::findRow(tens, 20, 3), 1);
    EXPECT_EQ(SpriteDecoder::findRow(tens, 2, 3), -1);
    EXPECT_EQ(SpriteDecoder::findRow(fills, -3, 3), 2);
    // Extreme ids compute their probe in 64 bits.
    const IntTable wide = column({INT32_MIN, 0, INT32_MAX});
    // The span from the lowest to the highest id is 2^32 - 1, which does not fit in 32 bits.
    EXPECT_EQ(SpriteDecoder::binarySearch(wide, INT32_MAX, 3), 2);
    EXPECT_EQ(SpriteDecoder::binarySearch(wide, INT32_MIN, 3), 0);
    // The search also takes a plain vector of ids in place of rows.
    EXPECT_EQ(SpriteDecoder::binarySearch(std::vector<int32_t>{10, 20, 30}, 30, 3), 2);
}

TEST_F(SpriteDecoderTest, CommentsOnlyOrNoFileGiveEmptyTables) {
    auto onlyComments = decodeText("// nothing here\n// at all\n</sprite>\n");
    auto missing = std::make_unique<SpriteDecoder>();
    testing::internal::CaptureStdout();
    missing->decode("Alerts/noSuchLayout.sprite", true);
    // The same fixture fills the tables when the flag is true; with false it must leave them
    // empty.
    missing->decode(fixturePath(), false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    for (SpriteDecoder* d : {onlyComments.get(), missing.get()}) {
        EXPECT_EQ(d->getModuleListRowCount() + d->getFrameListRowCount() + d->getAnimListRowCount() +
                      d->getFillColorListRowCount() + d->getHyperAnimListRowCount() + d->getFrameModuleLength(),
                  0);
        // Lookups in empty tables answer with false, -1 or a null list, so a caller has to test
        // the answer before using it.
        EXPECT_FALSE(d->getFrameModule(-1, 1));
        EXPECT_EQ(d->getFrameWidth(1), -1);
        EXPECT_EQ(d->getModuleHeight(1), -1);
        EXPECT_EQ(d->getFrameModuleList(1), nullptr);
    }
}

TEST_F(SpriteDecoderTest, MalformedFilesStayInsideTheirTables) {
    // More lines than declared, a child before the first frame line, a frame line beyond the
    // count, a token without "=", two width tokens, a short path, a cut-short anim block.
    auto d = decodeText(
        "<module count=1>\n"
        "<module_id=1 x=0 y=0 width=10 height=10>\n"
        "<module_id=2 x=0 y=0 width=10 height=10>\n"
        "</module>\n"
        "<frame count=1 hyperanim=1 fillcolor=1>\n"
        "<module_id=1 x=1 y=1 flip=0 type=0>\n"
        "<frame_id=1 name=a width=30 height=20 children=4>\n"
        "<module_id=1 x 5 y=6 flip=0 type=0>\n"
        "<module_id=1 width=1 width=2 x=7 y=8 flip=0 type=0>\n"
        "<hyperanim_id=3 x=0 y=0 flip=0 path=\"[1,2]\">\n"
        "<fillcolor_id=-1 x=1 y=2 width=3 height=4 flip=0 color=\"1, 2, 3\">\n"
        "<fillcolor_id=-2 x=1 y=2 width=3 height=4 flip=0 color=\"1, 2, 3\">\n"
        "</frame_id>\n"
        "<frame_id=2 name=b width=9 height=9 children=1>\n"
        "<module_id=1 x=0 y=0 flip=0 type=0>\n"
        "</frame_id>\n"
        "</frame>\n"
        "<anim count=1>\n"
        "<anim_id=1 name=a fps=5 frames=3>\n"
        "<frame_id=1 x=1 y=2 d=3>\n");
    // The declared count of 1 is a limit, so the second module line is dropped.
    EXPECT_EQ(d->getModuleList(), (IntTable{{1, 0, 0, 10, 10}}));
    // Frame 2 is over the count, and its children go with it instead of being added to frame 1.
    EXPECT_EQ(d->getFrameList(), (IntTable{{1, 30, 20}}));
    ASSERT_EQ(d->getFrameModuleLength(), 1);
    // Values are taken by position, not by name. In "x 5 y=6 flip=0 type=0" the pieces "x" and "5"
    // have no "=" and give 0 for x and y, then 6 falls into the flip place. Width tokens are
    // passed over however many there are, so the next line still gives 7 and 8.
    EXPECT_EQ(d->getFrameModule()[0].getList(),
              (IntTable{{1, 0, 0, 6, 0}, {1, 7, 8, 0, 0}, {3, 0, 0, 0, 2}, {-1, 1, 2, 0, 3}}));
    // The short path yields no point at all, not even 1,2, yet the hyperanim keeps its row. It is
    // child 2 because the module line before the frame was not counted.
    EXPECT_EQ(d->getHyperAnimList(), (IntTable{{1, 2, -1, -1, -1, -1, -1, -1, -1, -1}}));
    // The second fill line finds both the fill count of 1 and the frame's four children used up,
    // so it appears in neither table.
    EXPECT_EQ(d->getFillColorList(), (IntTable{{-1, 3, 4, 1, 2, 3}}));
    // The anim ends with the input and keeps its one frame.
    EXPECT_EQ(d->getAnimList(), (IntTable{{1, 5}}));
    EXPECT_EQ(d->getAnimFrame()[0].getList(), (IntTable{{1, 1, 2, 3}}));

    // Huge or negative counts are capacities, not allocations.
    auto huge = decodeText("<module count=2000000000>\n<module_id=1 x=0 y=0 width=1 height=1>\n</module>\n"
                           "<frame count=-5 hyperanim=2000000000 fillcolor=-1>\n<frame_id=1 a=1 width=1 height=1 children=1>\n"
                           "</frame>\n<anim count=99999999999>\n</anim>\n");
    // The table grows with the lines that are read, so a count of two billion costs one row.
    EXPECT_EQ(huge->getModuleListRowCount(), 1);
    // A negative count leaves room for nothing, so the frame line is dropped.
    EXPECT_EQ(huge->getFrameListRowCount(), 0);
    EXPECT_EQ(huge->getAnimListRowCount(), 0);

    // Lines cut anywhere, tokens cut short: the reader answers without reading past them.
    const char* fragments[] = {
        "<frame count=1 hyperanim=1 fillcolor=1>\n<frame_id=1 n width=1 height=1 children=3>\n<hyperanim_id=1",
        "<frame count=1 hyperanim=1 fillcolor=1>\n<frame_id=1 n width=1 height=1 children=3>\n<hyperanim_id=1 a b c d e f g h>",
        "<frame count=1 hyperanim=1 fillcolor=1>\n<frame_id=1 n width=1 height=1 children=3>\n<fillcolor_id=-1 x=1>",
        "<frame count=1 hyperanim=1 fillcolor=1>\n<frame_id=1 n width=1 height=1 children=3>\n<fillcolor_id=-1 a b c d e f=\"",
        "<frame count=1 hyperanim=1 fillcolor=1>\n<frame_id=1 n width=1 height=1 children=3>\n<fillcolor_id=-1 a b c d e f=\"1,",
        "<frame count=1 hyperanim=1 fillcolor=1>\n<frame_id=1 n width=1 height=1 children=3>\n"
        "<hyperanim_id=1 p=\"012345678901234567[1,2][3,",
        "<module count=1>\n<module_id",
        "<module count=1>\n<module_id=",
        "<anim count=1>\n<anim_id=1>\n<frame_id=",
        "<anim count=1>\n<anim_id=1 a b c>\n<frame_id",
        "<frame >\n<frame_id>\n",
        "<module =>\n",
    };
    // The limits are loose on purpose: a cut line may be kept or dropped, but it must not add more
    // than the one declared row.
    for (const char* text : fragments) {
        auto cut = decodeText(text);
        EXPECT_LE(cut->getModuleListRowCount(), 1) << text;
        EXPECT_LE(cut->getHyperAnimListRowCount(), 1) << text;
    }
    // Index 5 is the long path; its two adjacent string literals form one entry. A fragment
    // inserted before it would shift the index.
    auto path = decodeText(fragments[5]);
    // The complete pair gives 1 and 2, while the cut "[3," counts as absent and stays -1.
    EXPECT_EQ(path->getHyperAnimList(), (IntTable{{1, 0, 1, 2, -1, -1, -1, -1, -1, -1}}));
}
