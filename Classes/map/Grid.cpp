#include "map/Grid.h"

#include "engine/render/TextureCache.h"

namespace {
// The ground patches of the unlocked area find these in the cache; loaded with the first cell.
void loadGroundPictures() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const char* name : {"normalpatch-light.png", "normalpatch-dark.png", "Tap_To_Expand_Left.png",
                             "Tap_To_Expand_Right.png"})
        cache->addImage(name);
}
}  // namespace

Grid::Grid() { loadGroundPictures(); }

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
