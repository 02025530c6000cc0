#pragma once

#include "map/Grid.h"

// The tile field of the circus map and the conversions between map points and tiles.
// Map coordinates: origin at the lower-left corner of the unscaled map picture, y upward.
class MapGrid {
public:
    static constexpr int kRows = 40;
    static constexpr int kCols = 40;

    static float getTotalGridWidth() { return 2560.0f; }
    static float getTotalGridHeight() { return 1280.0f; }
    static float getOriginalMapWidth() { return 2685.0f; }
    static float getOriginalMapHeight() { return 2280.0f; }

    // Lays out every tile; rows and columns up to the extent are free, the rest locked.
    void build(float rowExtent, float colExtent);

    static bool isInside(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kCols; }
    // Null outside the field, so indices read from files can be passed straight in.
    Grid* at(int row, int col) { return isInside(row, col) ? &cells_[row][col] : nullptr; }
    const Grid* at(int row, int col) const { return isInside(row, col) ? &cells_[row][col] : nullptr; }

    // Even-odd test with a ray pointing up; points on an edge follow the strict comparison.
    static bool detectGridId(int n, const int* xs, const int* ys, int px, int py);
    // (row, col) of the tile under the map point, (-1, -1) when none; a later row wins on shared corners.
    void getGridPoint(float x, float y, int& row, int& col) const;

private:
    Grid cells_[kRows][kCols];
};
