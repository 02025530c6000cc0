/*
 * Lays the diamond tiles out over the map and finds the tile under a map point. build has to run
 * first, because it fills in the corners that getGridPoint tests through detectGridId.
 */
#include "map/MapGrid.h"

void MapGrid::build(float rowExtent, float colExtent) {
    const float w = getTotalGridWidth();
    const float h = getTotalGridHeight();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            Grid& g = cells_[r][c];
            g.initialize(r, c);
            // Tile (0, 0) gets x = 1280 + 125 - 32 = 1373 and y = 1248; each further row shifts
            // half a tile left, each further column half a tile right.
            g.setX(w * 0.5f + 125.0f - 32.0f * static_cast<float>(r + 1) + 32.0f * static_cast<float>(c));
            g.setY(h - 32.0f - 16.0f * static_cast<float>(r) - 16.0f * static_cast<float>(c));
            g.layOutCorners();
            bool open = static_cast<float>(r) <= rowExtent && static_cast<float>(c) <= colExtent;
            g.setSessionID(open ? Grid::kFree : Grid::kLocked);
        }
    }
}

bool MapGrid::detectGridId(int n, const int* xs, const int* ys, int px, int py) {
    if (n < 3) return false;
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        // Only edges with one end on each side of px pass, so xs[r] - xs[l] is positive below and
        // cross-multiplying keeps the comparison's direction.
        if ((xs[i] >= px) == (xs[j] >= px)) continue;
        int l = xs[j] >= xs[i] ? i : j;
        int r = l == i ? j : i;
        long long lhs = static_cast<long long>(xs[r] - xs[l]) * (py - ys[l]);
        long long rhs = static_cast<long long>(ys[r] - ys[l]) * (px - xs[l]);
        if (lhs < rhs) inside = !inside;
    }
    return inside;
}

void MapGrid::getGridPoint(float x, float y, int& row, int& col) const {
    const int px = static_cast<int>(x);
    const int py = static_cast<int>(y);
    row = -1;
    col = -1;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            const Grid& g = cells_[r][c];
            if (detectGridId(4, g.cornersX(), g.cornersY(), px, py)) {
                row = r;
                col = c;
                break;
            }
        }
    }
}
