/*
 * Checks how the 40 x 40 map opens up: an L-shaped band first, then two rings sold patch by patch,
 * and how that progress is replayed from a saved extent and mask. The extent is the last open row
 * and column and steps through 14, 19, 29 and 39; the mask holds the patches bought in the current
 * ring and returns to 0 when a ring completes. In the grid, session -1 marks open ground and -2
 * locked ground, while an occupied tile holds its occupant's number. Tests tap tiles, read the
 * offered record from the alert, and buy through the same tap.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "MapFixture.h"
#include "progress/TutorialController.h"
#include "engine/nodes/Sprite.h"
#include "shell/GameController.h"

using namespace engine;

namespace {

class UnlockedAreaTest : public MapFixture {
protected:
    // The record offered by a tap on the tile's centre; -1 when no offer shows.
    int offerAt(int row, int col) {
        // Old alerts go first, so an earlier offer cannot be mistaken for an answer to this tap.
        host.alerts.clear();
        tapTile(row, col);
        if (host.alerts.empty()) return -1;
        EXPECT_EQ(host.alerts.back().type, 15);
        const std::string patch = host.alerts.back().text("EXP_PATCH");
        // The text is "Patch " and a number counted from 1, so skipping 6 characters and taking 1
        // off turns "Patch 5" into record 4.
        return std::stoi(patch.substr(6)) - 1;
    }
    // The tap chooses the patch and expandMap() buys what it chose, so the order matters; a tap on
    // open ground leaves nothing to buy.
    void buy(int row, int col) {
        const Point p = model()->getXY(row, col);
        model()->gameModeTouchEvents(p.x + 32, p.y + 16);
        model()->expandMap();
    }
    // The blocks (r0, c0) whose ground patch carries a left or right sign.
    std::set<std::pair<int, int>> signs(const char* picture) {
        std::set<std::pair<int, int>> found;
        for (int r0 = 0; r0 < 40; r0 += 5)
            for (int c0 = 0; c0 < 40; c0 += 5) {
                // Each block covers 5 x 5 tiles and is tagged by block row and first column: (15,
                // 5) gives 200 * 3 + 5 = 605.
                Node* block = view()->getChildByTag(200 * (r0 / 5) + c0);
                if (!block || block->getChildren().empty()) continue;
                auto* sign = dynamic_cast<Sprite*>(block->getChildren().front());
                const Size size = sign->getContentSize();
                const Size expected = Sprite::create(picture)->getContentSize();
                // Comparing textures by pointer relies on sprites of the same picture sharing one
                // texture.
                if (size == expected && sign->getTexture() == Sprite::create(picture)->getTexture())
                    found.insert({r0, c0});
            }
        return found;
    }
    std::set<std::pair<int, int>> leftSigns() { return signs("Tap_To_Expand_Left.png"); }
    std::set<std::pair<int, int>> rightSigns() { return signs("Tap_To_Expand_Right.png"); }
    int extent() { return static_cast<int>(model()->getCurrentExpansion().x); }
    int sessionAt(int row, int col) { return model()->getGrid(row, col)->getSessionID(); }
};

using Blocks = std::set<std::pair<int, int>>;

}  // namespace

TEST_F(UnlockedAreaTest, FreshGridOpensTheFirstSquareWithSignsOnItsBorder) {
    EXPECT_EQ(sessionAt(14, 14), -1);
    EXPECT_EQ(sessionAt(14, 15), -2);
    EXPECT_EQ(sessionAt(15, 14), -2);
    model()->updateGreenPatch();
    EXPECT_EQ(rightSigns(), (Blocks{{5, 15}}));
    EXPECT_EQ(leftSigns(), (Blocks{{15, 5}}));
    // Blocks: tag, z, picture, lower-left corner.
    Node* open = view()->getChildByTag(200 * 2 + 10);
    Node* locked = view()->getChildByTag(200 * 3 + 15);
    ASSERT_TRUE(open && locked);
    EXPECT_EQ(open->getZOrder(), 3);
    EXPECT_EQ(view()->getChildByTag(200 * 1 + 15)->getZOrder(), 4);
    // In this projection the block's leftmost tile is (14, 10) and its lowest is (14, 14), so the
    // corner takes x from one and y from the other.
    EXPECT_EQ(open->getPosition(), Point(model()->getXY(14, 10).x, model()->getXY(14, 14).y));
    EXPECT_EQ(static_cast<Sprite*>(open)->getTexture(), Sprite::create("normalpatch-light.png")->getTexture());
    EXPECT_EQ(static_cast<Sprite*>(locked)->getTexture(), Sprite::create("normalpatch-dark.png")->getTexture());
    // Rebuilding replaces the 64 blocks instead of adding more.
    const auto children = view()->getChildrenCount();
    model()->updateGreenPatch();
    EXPECT_EQ(view()->getChildrenCount(), children);
}

TEST_F(UnlockedAreaTest, LBandOfferThenBandThenFirstRingOffers) {
    EXPECT_EQ(offerAt(16, 5), 0);
    EXPECT_EQ(host.alerts.back().text("EXP_TICKETS"), "1000");
    EXPECT_EQ(host.alerts.back().text("EXP_BANANAS"), "1");
    EXPECT_EQ(host.alerts.back().text("EXP_PATCH"), "Patch 1");
    // The offer reaches further than the band it sells: row 23 still answers, although
    // expandLMap() opens ground only up to 19.
    EXPECT_EQ(offerAt(23, 5), 0);
    EXPECT_EQ(offerAt(24, 5), -1);
    EXPECT_EQ(offerAt(20, 20), -1);
    EXPECT_EQ(offerAt(5, 5), -1);  // open ground

    model()->expandLMap();
    EXPECT_EQ(extent(), 19);
    EXPECT_EQ(sessionAt(19, 19), -1);
    EXPECT_EQ(sessionAt(19, 20), -2);
    EXPECT_EQ(rightSigns(), (Blocks{{5, 20}, {15, 20}}));
    EXPECT_EQ(leftSigns(), (Blocks{{20, 5}, {20, 15}}));

    struct Case {
        int row, col, record;
    };
    // In the first ring, records 1 and 2 lie below the square and 4 and 5 to its right, each ten
    // tiles wide. Row 29 belongs to the ring but gives no offer, and the corner at (25, 25) is not
    // for sale yet.
    for (Case c : {Case{20, 5, 1}, Case{28, 5, 1}, Case{29, 5, -1}, Case{25, 19, 2}, Case{19, 25, 4},
                   Case{10, 25, 4}, Case{5, 25, 5}, Case{0, 20, 5}, Case{25, 25, -1}})
        EXPECT_EQ(offerAt(c.row, c.col), c.record) << c.row << "," << c.col;
    EXPECT_EQ(offerAt(20, 5), 1);
    EXPECT_EQ(host.alerts.back().text("EXP_PATCH"), "Patch 2");

    // The right side's rows 10..19: bit 3, and the corner opens for sale.
    buy(15, 25);
    // Record 4 is bit 3 of the mask, because the ring's records start at 1.
    EXPECT_EQ(model()->getMapExpansion(), 8);
    EXPECT_EQ(sessionAt(10, 20), -1);
    EXPECT_EQ(sessionAt(19, 29), -1);
    EXPECT_EQ(sessionAt(9, 20), -2);
    EXPECT_TRUE(leftSigns().count({20, 25}));
    EXPECT_EQ(offerAt(25, 25), 3);
}

TEST_F(UnlockedAreaTest, FirstRingInAnyOrderCompletesAndOpensTheSecond) {
    model()->expandLMap();
    buy(5, 25);
    buy(25, 5);
    buy(25, 15);
    // Records 1, 2 and 5 set bits 0, 1 and 4, whatever order they are bought in.
    EXPECT_EQ(model()->getMapExpansion(), 1 + 2 + 16);
    buy(15, 25);
    EXPECT_EQ(extent(), 19);
    buy(25, 25);
    EXPECT_EQ(extent(), 29);
    // The extent now stands for the whole first ring, and the mask starts again from 0 for the
    // second, whose bits 0 to 6 are records 6 to 12.
    EXPECT_EQ(model()->getMapExpansion(), 0);
    EXPECT_EQ(rightSigns(), (Blocks{{5, 30}, {15, 30}, {25, 30}}));
    EXPECT_EQ(leftSigns(), (Blocks{{30, 5}, {30, 15}, {30, 25}}));

    struct Case {
        int row, col, record;
    };
    for (Case c : {Case{35, 5, 6}, Case{35, 15, 7}, Case{35, 25, 8}, Case{25, 35, 10}, Case{15, 35, 11},
                   Case{5, 35, 12}, Case{35, 35, -1}})
        EXPECT_EQ(offerAt(c.row, c.col), c.record) << c.row << "," << c.col;
    // Buying a neighbour, record 8, puts the corner up for sale as record 9.
    buy(35, 25);
    EXPECT_EQ(offerAt(35, 35), 9);
}

TEST_F(UnlockedAreaTest, PurchasesKeepTheOccupancyOfTheSquare) {
    model()->expandLMap();
    // An occupied tile holds row * 40 + column, here 763; opening the patch next to it must not
    // reset that to -1.
    model()->getGrid(19, 3)->setSessionID(19 * 40 + 3);  // a stall standing on row 19
    buy(25, 5);
    EXPECT_EQ(sessionAt(19, 3), 19 * 40 + 3);
    EXPECT_EQ(sessionAt(20, 3), -1);
    // A tap that no longer hits a locked tile buys nothing.
    buy(25, 5);
    EXPECT_EQ(model()->getMapExpansion(), 1);
}

TEST_F(UnlockedAreaTest, ReplayFromASavedMask) {
    // The answer is true when the replay ends exactly on the saved extent. Here that is the
    // starting square, so nothing opens.
    EXPECT_TRUE(model()->decodeMap(14, 0));
    EXPECT_EQ(extent(), 14);
    EXPECT_EQ(sessionAt(15, 0), -2);

    // Mask 5 is bits 0 and 2 of the second ring: columns 0 to 9 and 20 to 29 below the square
    // open, and the columns between them stay locked.
    EXPECT_TRUE(model()->decodeMap(29, 5));
    EXPECT_EQ(extent(), 29);
    EXPECT_EQ(model()->getMapExpansion(), 5);
    EXPECT_EQ(sessionAt(29, 29), -1);
    EXPECT_EQ(sessionAt(39, 0), -1);    // patch 0 of the second ring
    EXPECT_EQ(sessionAt(30, 10), -2);   // patch 1 stays locked
    EXPECT_EQ(sessionAt(35, 25), -1);   // patch 2

    model()->resetExpansionData();
    EXPECT_EQ(extent(), 14);
    EXPECT_EQ(sessionAt(29, 29), -2);
    EXPECT_EQ(sessionAt(14, 14), -1);
    // The whole grid, with the right side of the second ring in the saved mask.
    EXPECT_TRUE(model()->decodeMap(39, 0));
    EXPECT_EQ(model()->getMapExpansion(), 511);
    EXPECT_EQ(sessionAt(39, 39), -1);
}

TEST_F(UnlockedAreaTest, SavedExtentsBeyondTheGridStopTheReplay) {
    EXPECT_FALSE(model()->decodeMap(50, 0));
    // The replay opens everything there is, stops at the last row and still answers false, because
    // 50 was not reached.
    EXPECT_EQ(extent(), 39);
    model()->resetExpansionData();
    EXPECT_FALSE(model()->decodeMap(24, 127));  // no ring ends at 24
    // From 19 the next stop is 29, past the saved 24, so the replay halts before that ring.
    EXPECT_EQ(extent(), 19);
    // A mask with every bit set completes the ring, passing the saved extent.
    model()->resetExpansionData();
    EXPECT_FALSE(model()->decodeMap(19, -1));
    EXPECT_EQ(extent(), 29);
}

TEST_F(UnlockedAreaTest, OffersNothingBeyondTheCatalogueList) {
    // Three records leave indexes 0 to 2, so record 1 can still be offered, while the patch at (5,
    // 25) needs record 5 and is logged instead.
    host.expansionRecords = 3;
    model()->expandLMap();
    EXPECT_EQ(offerAt(25, 5), 1);
    EXPECT_EQ(offerAt(5, 25), -1);
    EXPECT_TRUE(logContains("no expansion record 5"));
}

TEST_F(UnlockedAreaTest, OffersOnlyOnTheCircusMapWithoutATutorial) {
    host.state = GameStateEditMode;
    EXPECT_EQ(offerAt(16, 5), -1);
    host.state = GameStateCircus;
    model()->setTutorialController(TutorialController::create());
    EXPECT_EQ(offerAt(16, 5), -1);
    model()->setTutorialController(nullptr);
    // The same tile offers again once the tutorial is gone, which proves that the refusals came
    // from the state and the tutorial and not from the tile.
    EXPECT_EQ(offerAt(16, 5), 0);
}

TEST_F(UnlockedAreaTest, ExtentsFromAFileNeverIndexOffTheGrid) {
    // Negative extents, ones between the ring ends and ones past the grid. The loop checks no
    // results: getting through each call without leaving the grid is the test.
    for (int e : {-20, -1, 0, 24, 38, 40, 1000}) {
        model()->resetExpansionData();
        model()->setCurrentExpansion(e);
        model()->getMapExpansion();
        // The largest int sets every bit but the sign, far more than a ring has patches.
        model()->setMapExpansion(0x7fffffff);
        model()->expandLMap();
        model()->updateGreenPatch();
        for (int row : {-1, 0, 25, 39, 40}) model()->isExpandable(row, 5);
        buy(39, 39);
    }
    model()->resetExpansionData();
    EXPECT_FALSE(model()->decodeMap(-7, 3));
    // Tag 1435 is the last block, (35, 35); it still hangs in the view after all those rebuilds.
    EXPECT_EQ(view()->getChildByTag(200 * 7 + 35)->getParent(), view());
}
