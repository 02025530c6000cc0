// The unlocked area of the map: the extent, the patches of the current ring, the offer, the
// purchase, the replay of a saved area and the ground patches.
#include <string>

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "map/BaseGameLayer.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"

using namespace engine;

namespace {
constexpr int kAlertTypeExpansion = 15;
constexpr int kLastIndex = MapGrid::kRows - 1;
constexpr int kBlock = 5;
}  // namespace

void MapLayer::setCurrentExpansion(int e) {
    currentExpansion = Point(static_cast<float>(e), static_cast<float>(e));
}

// Number of patches in the ring outside the extent, with n its first locked index. Extent 14 has
// patches of 5 tiles: 15 / 5 * 2 + 1 = 7. Later rings have patches of 10: 20 gives 5 and 30 gives
// 7.
int MapLayer::getExpansionCount(int n) const {
    const int d = extent() == 14 ? 5 : 10;
    return n / d * 2 + 1;
}

// The mask with a bit set for each patch of the ring, so 31 for extent 19. From 31 patches on, the
// shift would overflow an int, hence the cap.
int MapLayer::getExpansionVal(int e) const {
    const int n = getExpansionCount(e + 1);
    if (n <= 0) return 0;
    if (n >= 31) return 0x7fffffff;
    return (1 << n) - 1;
}

// A tile outside the grid counts as not locked, so callers that need a real tile must check for
// one as well.
bool MapLayer::isLocked(int row, int col) const {
    const Grid* cell = grid.at(row, col);
    return cell && cell->getSessionID() == Grid::kLocked;
}

void MapLayer::freeTiles(int r0, int r1, int c0, int c1, bool keepSquare) {
    const int e = extent();
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            Grid* cell = grid.at(r, c);
            if (!cell) continue;
            if (keepSquare && r <= e && c <= e) continue;
            cell->setSessionID(Grid::kFree);
        }
    }
}

// Reads the ring back as a bit mask, judging each patch by its first tile. At extent 19 bits 0 to
// 2 are (20,0), (20,10) and (20,20), then bits 3 and 4 are (10,20) and (0,20). The saved mask
// depends on this order, and setMapExpansion must keep to it.
int MapLayer::getMapExpansion() const {
    const int e = extent();
    if (e >= kLastIndex) return getExpansionVal(e);
    const int b = e == 14 ? 5 : 10;
    int mask = 0;
    int k = 0;
    for (int j = 0;; ++j) {
        if (!isLocked(e + 1, j * b) && grid.at(e + 1, j * b)) mask |= 1 << k;
        ++k;
        if ((j + 1) * b > e + 1) break;
    }
    for (int row = e + 1 - b; row >= 0; row -= b) {
        if (!isLocked(row, e + 1) && grid.at(row, e + 1)) mask |= 1 << k;
        ++k;
    }
    return mask;
}

void MapLayer::setMapExpansion(int mask) {
    const int e = extent();
    if (e + 1 >= MapGrid::kRows || e < 0) return;
    const int n = getExpansionCount(e + 1);
    for (int k = 0; k < n && k < 31; ++k) {
        if (!(mask & (1 << k))) continue;
        if (10 * k <= e + 1) {
            freeTiles(e + 1, e + 10, 10 * k, 10 * k + 9, false);
        } else {
            // Past the corner the bits climb the right-hand side from the bottom up. With n = 5,
            // bit 3 frees rows 10 to 19 and bit 4 rows 0 to 9.
            freeTiles(n * 10 - 10 - 10 * k, n * 10 - 1 - 10 * k, e + 1, e + 10, false);
        }
    }
    // A ring with no locked patch left becomes part of the square, and the next mask then refers
    // to the ring beyond it.
    if (getMapExpansion() == getExpansionVal(e)) setCurrentExpansion(e + 10);
}

// Replays a saved area from the current extent outwards, whole rings first. A saved extent of 29
// goes 14, 19, 29, and then the mask opens single patches. Returns false when the steps cannot
// land on the saved extent.
bool MapLayer::decodeMap(int savedExtent, int mask) {
    const float target = static_cast<float>(savedExtent);
    while (currentExpansion.x != target) {
        const float before = currentExpansion.x;
        if (extent() == 14) {
            expandLMap();
        } else if (target >= currentExpansion.x + 10) {
            setMapExpansion(getExpansionVal(extent()));
        } else {
            break;
        }
        // The whole grid is open at 39: nothing further to replay.
        if (currentExpansion.x == before) break;
        // The bits refer to the ring outside the saved extent, so applying them before that extent
        // is reached would open patches of an inner ring.
        if (mask != 0 && currentExpansion.x == target) setMapExpansion(mask);
    }
    return currentExpansion.x == target;
}

// Back to the 15 x 15 starting square. This also wipes the occupancy of its tiles, so objects have
// to be placed afterwards.
void MapLayer::resetExpansionData() {
    setCurrentExpansion(14);
    for (int r = 0; r < MapGrid::kRows; ++r)
        for (int c = 0; c < MapGrid::kCols; ++c)
            grid.at(r, c)->setSessionID(r <= 14 && c <= 14 ? Grid::kFree : Grid::kLocked);
}

// The first expansion opens as one L: rows 15 to 19 across columns 0 to 19, then columns 15 to 19
// beside the old square. The extent moves before the redraw, which reads it.
void MapLayer::expandLMap() {
    const int e = extent();
    freeTiles(e + 1, e + 5, 0, e + 5, false);
    freeTiles(0, e, e + 1, e + 5, false);
    setCurrentExpansion(e + 5);
    updateGreenPatch();
}

// Opens the patch under the last tap. A tap on no tile gives (-1, -1), which isLocked reports as
// not locked, so nothing happens.
void MapLayer::expandMap() {
    const Point tile = getGridPoint(lastTapPoint.x, lastTapPoint.y);
    const int row = static_cast<int>(tile.x);
    const int col = static_cast<int>(tile.y);
    if (!isLocked(row, col)) return;
    const int e = extent();
    // First row and column of the tapped patch of ten: a tap on (23, 7) gives 20 and 0.
    const int rb = row - row % 10;
    const int cb = col - col % 10;
    // The unlocked square keeps its occupancy: placed objects stay where they stand.
    if (e <= row && row < e + 10 && col < e) {
        freeTiles(e + 1, e + 10, cb, cb + 9, true);
    } else if (e <= col && col < e + 10 && row < e) {
        freeTiles(rb, rb + 9, e + 1, e + 10, true);
    } else if (e <= row && row < e + 10 && e <= col && col < e + 10) {
        freeTiles(rb, rb + 9, cb, cb + 9, true);
    }
    if (getMapExpansion() == getExpansionVal(e)) setCurrentExpansion(e + 10);
    updateGreenPatch();
}

bool MapLayer::isExpandable(float x, float y) {
    const Point tile = getGridPoint(x, y);
    return isExpandable(static_cast<int>(tile.x), static_cast<int>(tile.y));
}

bool MapLayer::isExpandable(int row, int col) {
    if (!MapGrid::isInside(row, col)) return false;
    // A corner patch sells only after one of its two neighbours.
    const int block = row - row % 10;
    // For tile (23, 27) the block is 20, and the patch is refused while (10, 20) and (20, 10) are
    // both locked. Starting at row 20 keeps block - 10 on the grid.
    if (row >= 20 && block == col - col % 10 && isLocked(block - 10, block) && isLocked(block, block - 10))
        return false;
    if (!isLocked(row, col)) return false;
    const int e = extent();
    return (e <= row && row < e + 10 && col < e) || (e <= col && col < e + 10 && row < e) ||
           (e <= row && row < e + 10 && e <= col && col < e + 10);
}

// Records follow the order of the mask bits, ring after ring. Extent 14 uses record 0 and extent
// 19 records 1 to 5: tile (25, 5) gives 1, (25, 25) gives 3 and (5, 25) gives 5. At extent 29 the
// loop adds the 5 patches already passed, so (35, 5) gives 6.
int MapLayer::expansionRecordIndex(int row, int col) const {
    const int e = extent();
    if (e == 14) return 0;
    const int h = e >= row ? (e - row) / 10 + 1 : 0;
    int index = 1 + col / 10 + h;
    for (int l = 20; e + 1 > l; l += 10) index += getExpansionCount(l);
    return index;
}

void MapLayer::showExpansionOffer(float x, float y) {
    const Point tile = getGridPoint(x, y);
    const int index = expansionRecordIndex(static_cast<int>(tile.x), static_cast<int>(tile.y));
    int tickets = 0;
    int bananas = 0;
    MapHost& host = MapHost::get();
    // A catalogue with fewer records than patches offers nothing for the missing ones.
    if (index < 0 || !host.getExpansionCost(index, tickets, bananas)) {
        log("map: no expansion record %d", index);
        return;
    }
    offerDictionary->setString(std::to_string(tickets), "EXP_TICKETS");
    offerDictionary->setString(std::to_string(bananas), "EXP_BANANAS");
    offerDictionary->setString("Patch " + std::to_string(index + 1), "EXP_PATCH");
    host.showAlert(kAlertTypeExpansion, offerDictionary, 0);
}

void MapLayer::updateGreenPatch() {
    BaseGameLayer* view = BaseGameLayer::getLayer();
    const int e = extent();
    int leftSigns = 1;
    int rightSigns = 1;
    for (int r0 = 0; r0 < MapGrid::kRows; r0 += kBlock) {
        for (int c0 = 0; c0 < MapGrid::kCols; c0 += kBlock) {
            // One tag for each block, so a redraw replaces the old sprite instead of stacking a
            // second one: block (10, 15) has tag 415.
            const int tag = 200 * (r0 / kBlock) + c0;
            view->removeChildByTag(tag, false);

            const bool open = !isLocked(r0, c0) || (r0 <= e && c0 <= e);
            Sprite* block = Sprite::create(open ? "normalpatch-light.png" : "normalpatch-dark.png");
            // Without its picture the block is still an empty sprite that carries the tag and can
            // hold a sign.
            if (!block) block = Sprite::create();
            bool sign = false;
            if (!open) {
                enum { None, Left, Right } side = None;
                if (c0 > r0 && c0 == e + 1) {
                    side = Right;
                } else if (c0 < r0 && r0 == e + 1) {
                    // The corner of the ring belongs to both sides. It is considered only once
                    // isExpandable accepts it, and the tile above decides which way its sign
                    // points.
                    side = Left;
                } else if (c0 > 15 && r0 > 15 && isExpandable(r0, c0)) {
                    const Grid* above = grid.at(r0 - 1, c0);
                    if (above && above->isDarkPatch() && r0 == e + 1) {
                        side = Left;
                    } else if (c0 == e + 1) {
                        side = Right;
                    }
                }
                // Every second candidate along each side carries a sign.
                if (side != None) {
                    int& counter = side == Left ? leftSigns : rightSigns;
                    // Counting starts at 1, so the second candidate gets the first sign. At extent
                    // 19 the blocks of row 20 at columns 5 and 15 carry one, which is one sign for
                    // each patch of ten.
                    if (counter % 2 == 0) {
                        Sprite* picture =
                            Sprite::create(side == Left ? "Tap_To_Expand_Left.png" : "Tap_To_Expand_Right.png");
                        if (picture) {
                            const Size s = picture->getContentSize();
                            const float bw = block->getContentSize().width;
                            if (side == Left) {
                                picture->setPosition(Point(e > 15 ? 0 : s.width / 2, s.height / 2));
                            } else {
                                picture->setPosition(Point(e > 15 ? bw : bw / 2, s.height / 2));
                            }
                            block->addChild(picture);
                            sign = true;
                        }
                    }
                    ++counter;
                }
            }
            block->setAnchorPoint(Point(0, 0));
            block->setTag(tag);
            // The block's left edge comes from its tile (r0 + 4, c0) and its bottom edge from (r0
            // + 4, c0 + 4). With the anchor at (0, 0) these two values place its lower-left
            // corner.
            const Grid* leftTile = grid.at(r0 + 4, c0);
            const Grid* bottomTile = grid.at(r0 + 4, c0 + 4);
            block->setPosition(Point(static_cast<float>(leftTile->getX()), static_cast<float>(bottomTile->getY())));
            // Blocks with a sign go one level higher, so that neighbouring ground does not cover
            // the sign.
            view->addChild(block, sign ? 4 : 3);
        }
    }
}
