/*
 * Checks the diamond-shaped tile field in both directions, from tile to position and from point to
 * tile, along with the rules for occupied and locked tiles. Each test that needs a field builds
 * its own with freshGrid(). tileAt() wraps the lookup so that a result can be compared as one
 * pair.
 */
#include <gtest/gtest.h>

#include <memory>

#include "map/MapGrid.h"

namespace {
std::unique_ptr<MapGrid> freshGrid() {
    auto grid = std::make_unique<MapGrid>();
    grid->build(14, 14);
    return grid;
}

std::pair<int, int> tileAt(const MapGrid& grid, float x, float y) {
    // Left unset, so the lookup has to write both, with -1 and -1 for a point outside the field.
    int r, c;
    grid.getGridPoint(x, y, r, c);
    return {r, c};
}
}  // namespace

TEST(MapGrid, TilesAtCornersAndCentreOfTheField) {
    auto grid = freshGrid();
    struct Case {
        int row, col, x, y;
    };
    // The cases follow x = 1373 + 32 * (col - row) and y = 1248 - 16 * (row + col): for (0, 39)
    // that is 1373 + 1248 = 2621 and 1248 - 624 = 624.
    for (Case c : {Case{0, 0, 1373, 1248}, Case{39, 39, 1373, 0}, Case{0, 39, 2621, 624}, Case{39, 0, 125, 624},
                   Case{14, 14, 1373, 800}, Case{10, 10, 1373, 928}}) {
        EXPECT_EQ(grid->at(c.row, c.col)->getX(), c.x) << c.row << "," << c.col;
        EXPECT_EQ(grid->at(c.row, c.col)->getY(), c.y) << c.row << "," << c.col;
    }
}

TEST(MapGrid, EveryTileCentreMapsBackToItsTile) {
    auto grid = freshGrid();
    for (int r = 0; r < MapGrid::kRows; ++r)
        for (int c = 0; c < MapGrid::kCols; ++c) {
            const Grid* g = grid->at(r, c);
            ASSERT_EQ(tileAt(*grid, g->getX() + 32, g->getY() + 16), std::make_pair(r, c));
        }
}

TEST(MapGrid, BorderPointsBelongToOneTile) {
    auto grid = freshGrid();
    struct Case {
        float x, y;
        int row, col;
    };
    // Tile (10, 10) spans x 1373 to 1437 and y 928 to 960. Of its corners it keeps the bottom one
    // and neighbours take the rest. The field's topmost point, (1405, 1280), belongs to no tile.
    const Case cases[] = {
        {1405, 928, 10, 10},  // bottom corner of (10, 10)
        {1437, 944, 9, 10},   // right corner
        {1405, 960, 9, 9},    // top corner
        {1373, 944, 10, 9},   // left corner
        {1374, 944, 10, 10},  {1405, 1280, -1, -1}, {0, 0, -1, -1},
        {1405.9f, 944.9f, 10, 10},  // truncated before the test
    };
    for (const Case& c : cases)
        EXPECT_EQ(tileAt(*grid, c.x, c.y), std::make_pair(c.row, c.col)) << c.x << "," << c.y;
}

TEST(MapGrid, PolygonTestAndOccupancy) {
    int xs[2] = {0, 10}, ys[2] = {0, 10};
    // Two points enclose no area, so nothing can lie inside.
    EXPECT_FALSE(MapGrid::detectGridId(2, xs, ys, 5, 5));
    int sx[4] = {0, 10, 10, 0}, sy[4] = {0, 0, 10, 10};
    EXPECT_TRUE(MapGrid::detectGridId(4, sx, sy, 5, 5));
    EXPECT_FALSE(MapGrid::detectGridId(4, sx, sy, 15, 5));

    auto grid = freshGrid();
    EXPECT_TRUE(grid->at(14, 14)->isGridEmpty());
    EXPECT_EQ(grid->at(14, 15)->getSessionID(), Grid::kLocked);
    EXPECT_EQ(grid->at(15, 14)->getSessionID(), Grid::kLocked);
    EXPECT_EQ(grid->at(40, 0), nullptr);
    EXPECT_EQ(grid->at(0, -1), nullptr);

    Grid g;
    struct Occ {
        int id;
        bool empty, walkable, dark;
    };
    // Empty, walkable and dark are separate answers: -3 is empty yet not walkable. Id 0 counts as
    // occupied, just like 615.
    for (Occ o : {Occ{-1, true, true, true}, Occ{-2, false, false, false}, Occ{-3, true, false, false},
                  Occ{0, false, false, true}, Occ{615, false, false, true}}) {
        g.setSessionID(o.id);
        EXPECT_EQ(g.isGridEmpty(), o.empty) << o.id;
        EXPECT_EQ(g.isGridWalkable(), o.walkable) << o.id;
        EXPECT_EQ(g.isDarkPatch(), o.dark) << o.id;
    }
}
