#include "map/Grid.h"

Grid::Grid() = default;

void Grid::initialize(int row, int col) {
    row_ = row;
    col_ = col;
    sessionID_ = kFree;
    x_ = -1.0f;
    y_ = -1.0f;
}

void Grid::layOutCorners() {
    // Bounding box 64 x 32; the diamond touches the middle of each side.
    const float xs[4] = {x_ + 32, x_ + 64, x_ + 32, x_};
    const float ys[4] = {y_, y_ + 16, y_ + 32, y_ + 16};
    for (int i = 0; i < 4; ++i) {
        cornersX_[i] = static_cast<int>(xs[i]);
        cornersY_[i] = static_cast<int>(ys[i]);
    }
}
