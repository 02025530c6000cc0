/*
 * Holds the one selected object in static state and moves it across a grid of 40 by 40 tiles.
 * Selecting an object for editing frees its tiles, and writeSession has to claim them again at the
 * commit, or they would count as empty. In between, drags pass through updateGameLayerInput, which
 * saves up distance, turns it into tile steps and tests the tiles again. The last result,
 * isPreviousMoveValid, decides both the footprint's picture and whether respondToSave accepts the
 * place.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "catalogue/BaseEntity.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "map/BaseGameLayer.h"
#include "map/GameObject.h"
#include "map/Grid.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"
#include "progress/TutorialController.h"

using namespace engine;

namespace {
constexpr int kLastIndex = 39;
constexpr int kGridSide = 40;

bool onGrid(int row, int col) { return row >= 0 && row <= kLastIndex && col >= 0 && col <= kLastIndex; }

// A parent keeps its children in draw order, so the change has to go through it. Without a parent
// the value is just stored on the node.
void reorderInParent(Node* node, int z) {
    if (Node* parent = node->getParent()) {
        parent->reorderChild(node, z);
    } else {
        node->setZOrder(z);
    }
}
}  // namespace

GameObject* BaseGameLayer::tempObj = nullptr;
int BaseGameLayer::tempObjModeType = BaseGameLayer::PlacementNone;
Point BaseGameLayer::editTempObjRowCol(-1, -1);
bool BaseGameLayer::editTempObjFlipX = false;
bool BaseGameLayer::editTempObjFlipY = false;
bool BaseGameLayer::revertingObject = false;
bool BaseGameLayer::isPreviousMoveValid = false;
Sprite* BaseGameLayer::objGridBaseSprite = nullptr;
// Both footprint textures are borrowed from the texture cache. They are not retained here, so
// resetTempObject only clears the pointers.
Texture2D* BaseGameLayer::validFootprintTexture = nullptr;
Texture2D* BaseGameLayer::invalidFootprintTexture = nullptr;
// Drag distance not yet spent on steps, per axis. It is a sum of absolute values, so the direction
// comes from the current event alone.
float BaseGameLayer::distenceX = 0;
float BaseGameLayer::distenceY = 0;

// ---- queries

// The mode outlives a commit; only a selected object makes it count.
bool BaseGameLayer::isNewObjectSelected() { return tempObj && tempObjModeType == PlacementNew; }

bool BaseGameLayer::isEditObjectSelected() { return tempObj && tempObjModeType == PlacementEdit; }

// Lets go of the object without removing it from its parent or marking its tiles; a caller that
// wants either has to do it itself.
void BaseGameLayer::resetTempObject() {
    safeRelease(tempObj);
    tempObjModeType = PlacementNone;
    if (objGridBaseSprite) {
        objGridBaseSprite->removeFromParentAndCleanup(true);
        safeRelease(objGridBaseSprite);
    }
    validFootprintTexture = nullptr;
    invalidFootprintTexture = nullptr;
}

// ---- selecting

void BaseGameLayer::setTempObject(GameObject* object, int mode, float x, float y) {
    if (!object) {
        resetTempObject();
        return;
    }
    // Retained before the old selection is released: if the same object is selected again and
    // tempObj holds its last reference, the opposite order would destroy it.
    object->retain();
    safeRelease(tempObj);
    tempObj = object;
    tempObjModeType = mode;

    object->setMudPatchInVisible();
    reorderInParent(object, kSelectedZ);
    MapHost::get().dismissHint();
    // Without this the object's own tiles would count as occupied, and it could not be put back or
    // moved by a single tile. It relies on row and column still being those the tiles were written
    // with.
    if (mode == PlacementEdit) removeSession();
    // Loaders and the sale dialog select without a touch: no backup, footprint or bar.
    if (x == -1 || y == -1) return;

    // The backup that revertToBackUp restores, taken before the first drag can change anything.
    editTempObjRowCol = Point(static_cast<float>(object->getRowId()), static_cast<float>(object->getColId()));
    editTempObjFlipX = object->isFlipX();
    editTempObjFlipY = object->isFlipY();
    createGridBase();
    // Both points are the same, so no distance is added. The call marks the object as picked up if
    // the touch lies on it.
    updateGameLayerInput(x, y, x, y);
}

void BaseGameLayer::createGridBase() {
    if (!tempObj) return;
    const int rows = tempObj->getRows();
    const int cols = tempObj->getCols();
    // An object of 2 rows and 3 columns uses green_2_3.png and red_2_3.png.
    const std::string size = std::to_string(rows) + "_" + std::to_string(cols) + ".png";
    TextureCache* textures = TextureCache::getInstance();
    validFootprintTexture = textures->addImage("green_" + size);
    invalidFootprintTexture = textures->addImage("red_" + size);

    const int row = tempObj->getRowId();
    const int col = tempObj->getColId();
    isPreviousMoveValid = row != -1 && col != -1 && isValidMove(row, col);
    if (objGridBaseSprite) {
        objGridBaseSprite->removeFromParentAndCleanup(true);
        safeRelease(objGridBaseSprite);
    }
    Texture2D* picture = isPreviousMoveValid ? validFootprintTexture : invalidFootprintTexture;
    // With no picture an empty sprite stands in, so the placing below still has a node to work
    // with.
    Sprite* footprint = picture ? Sprite::createWithTexture(picture) : Sprite::create();
    if (footprint) {
        footprint->setAnchorPoint(Point(0, 0));
        // Has to precede updateGridBasePosition, which works on objGridBaseSprite and returns at
        // once while that is null.
        assignRetained(objGridBaseSprite, footprint);
        updateGridBasePosition();
        addChild(footprint, kFootprintZ);
        if (TutorialController* tutorial = mapLayer->getTutorialController()) {
            tutorial->highlightedObject = tempObj;
            // Normally the footprint lies at 1608, under the selected object at 1609; a tutorial
            // lifts it above the object to 1610.
            reorderChild(footprint, kTutorialFootprintZ);
            tutorial->update();
        }
    }

    const int category = tempObj->getCatogeryCode();
    if (category < 1 || category > 6) return;
    if (objectCreationView) objectCreationView->removeFromParentAndCleanup(true);
    // The tent has no catalogue record to name it, so its name is fixed, and it passes false for
    // both flags.
    const bool notTent = category != 1;
    std::string name = "Tent";
    if (notTent) {
        BaseEntity* record = recordOf(tempObj);
        name = record ? record->getLabel() : std::string();
    }
    objectCreationView = MapHost::get().viewForObjectCreation(notTent, notTent, name);
}

void BaseGameLayer::updateGridBasePosition() {
    if (!objGridBaseSprite || !tempObj) return;
    const Size object = tempObj->getContentSize();
    const Size footprint = objGridBaseSprite->getContentSize();
    // Centres the footprint under the picture: an object 200 wide with a footprint 128 wide shifts
    // it by (200 - 128) / 2 = 36. Vertically the reference is 32 per row, not the height of the
    // picture.
    const float x = tempObj->getObjectPositionX() + (object.width - footprint.width) * 0.5f;
    const float y = tempObj->getObjectPositionY() - tempObj->getYOffset() +
                    (static_cast<float>(tempObj->getRows()) * 32 - footprint.height) * 0.5f;
    objGridBaseSprite->setPosition(Point(x, y));
}

void BaseGameLayer::showFootprintValidity(bool valid) {
    // Works because isPreviousMoveValid always matches the picture chosen in createGridBase; the
    // texture is changed only when the result flips.
    if (valid == isPreviousMoveValid) return;
    isPreviousMoveValid = valid;
    Texture2D* picture = valid ? validFootprintTexture : invalidFootprintTexture;
    if (objGridBaseSprite && picture) objGridBaseSprite->setTexture(picture);
}

bool BaseGameLayer::isValidMove(int row, int col) const {
    if (!tempObj) return false;
    const int rows = tempObj->getRows();
    const int cols = tempObj->getCols();
    // Row and column name the object's highest-numbered corner, and it extends towards lower
    // indices. At row 5, column 7 with 2 rows and 3 columns it covers rows 4 to 5 and columns 5 to
    // 7. At row 0 the same object would reach row -1 and is refused.
    for (int i = row; i > row - rows; --i) {
        for (int j = col; j > col - cols; --j) {
            if (!onGrid(i, j)) return false;
            const Grid* tile = mapLayer->getGrid(i, j);
            if (!tile || !tile->isGridEmpty()) return false;
        }
    }
    return true;
}

// ---- moving

bool BaseGameLayer::updateGameLayerInput(float cx, float cy, float px, float py) {
    if (!tempObj) return false;
    // Once picked up, the object keeps taking the drag even if the finger leaves its rectangle;
    // the flag is cleared when a touch ends.
    if (!objectSelected) {
        // A drag picks the object up only when it starts on it.
        const Point at = tempObj->getPosition();
        const Size size = tempObj->getContentSize();
        if (px < at.x || px > at.x + size.width || py < at.y || py > at.y + size.height) return false;
        objectSelected = true;
    }
    const float dx = cx - px;
    const float dy = cy - py;
    // Whole distances, fractions included: a pointer reports many small moves, and dropping what
    // each one has below a pixel (or what a step leaves over) left the object far behind it.
    distenceX += std::fabs(dx);
    distenceY += std::fabs(dy);

    int row = tempObj->getRowId();
    int col = tempObj->getColId();
    if (!onGrid(row, col)) {
        // Off the grid the object follows the finger until it is over a tile.
        showFootprintValidity(false);
        const Point moved = tempObj->getPosition() + Point(dx, dy);
        // Moves only the sprite. Row and column stay off the grid until the lookup below finds a
        // tile.
        tempObj->Sprite::setPosition(moved);
        const Point tile = mapLayer->getGridPoint(moved.x, moved.y);
        if (tile.x != -1 && tile.y != -1)
            tempObj->setPosition(static_cast<int>(tile.x), static_cast<int>(tile.y));
        updateGridBasePosition();
        // The footprint stays invalid for this event, even over a tile; that tile is tested at the
        // next drag event.
        return true;
    }

    const bool left = px > cx;
    const bool right = px < cx;
    const bool up = py < cy;
    const bool down = py > cy;
    // What a step spends of the distances; the rest carries over to the next step.
    float spentX = 0;
    float spentY = 0;
    bool stepped = false;
    // The diagonal comes first: a tile is 64 wide and 32 high, so half of each makes a step.
    if (distenceX >= 32 && distenceY >= 16) {
        // With 40 and 20 saved up, one step spends 32 and 16 and leaves 8 and 4. A diagonal step
        // changes a single index: right and up lowers the row by one.
        spentX = 32;
        spentY = 16;
        if (left && up) {
            if (col > 0) --col;
        } else if (right && up) {
            if (row > 0) --row;
        } else if (left && down) {
            if (row <= kLastIndex - 1) ++row;
        } else if (right && down) {
            if (col <= kLastIndex - 1) ++col;
        }
        stepped = true;
    } else if (distenceX >= 64) {
        // A sideways step joins two diagonal ones: row - 1 moves by (32, 16) and column + 1 by
        // (32, -16), together (64, 0). Each index is limited on its own, so at an edge the object
        // slides along it: left from row 39, column 5 gives row 39, column 4.
        spentX = 64;
        if (left) {
            if (row <= kLastIndex - 1) ++row;
            if (col > 0) --col;
        } else if (right) {
            if (row > 0) --row;
            if (col <= kLastIndex - 1) ++col;
        }
        stepped = true;
    } else if (distenceY >= 32) {
        spentY = 32;
        if (up) {
            if (row > 0) --row;
            if (col > 0) --col;
        } else if (down) {
            if (row <= kLastIndex - 1) ++row;
            if (col <= kLastIndex - 1) ++col;
        }
        stepped = true;
    }
    if (stepped) {
        // At most half a diagonal step carries over, so a fast flick does not drift on afterwards.
        distenceX = std::min(distenceX - spentX, 32.0f);
        // An event makes one step at most. After a flick of 150 by 10, the sideways step leaves 86
        // in X, which is cut to 32, while Y keeps its 10.
        distenceY = std::min(distenceY - spentY, 16.0f);
        if (row != tempObj->getRowId() || col != tempObj->getColId()) tempObj->setPosition(row, col);
    }
    showFootprintValidity(isValidMove(row, col));
    updateGridBasePosition();
    return true;
}

void BaseGameLayer::jumpToGrid(int row, int col) {
    // Row and column are not limited to the grid here; a place outside it is taken over and shown
    // as invalid.
    if (!tempObj || tutorialRuns()) return;
    tempObj->setPosition(row, col);
    showFootprintValidity(isValidMove(row, col));
    updateGridBasePosition();
}

// ---- occupancy and draw order

void BaseGameLayer::writeSession() {
    if (!tempObj) return;
    const int r = tempObj->getRowId();
    const int c = tempObj->getColId();
    const int rows = tempObj->getRows();
    const int cols = tempObj->getCols();
    // Every tile gets its own number, row * 40 + column, not one shared by the object: row 5,
    // column 7 gives 207. Tiles outside the grid are skipped.
    for (int i = r - rows + 1; i <= r; ++i)
        for (int j = c - cols + 1; j <= c; ++j)
            if (Grid* tile = onGrid(i, j) ? mapLayer->getGrid(i, j) : nullptr)
                tile->setSessionID(i * kGridSide + j);
    // The strips stay free to build on but are no path. Locked and occupied tiles keep their id.
    auto markStrip = [this](int i, int j) {
        Grid* tile = onGrid(i, j) ? mapLayer->getGrid(i, j) : nullptr;
        if (tile && tile->getSessionID() == Grid::kFree) tile->setSessionID(Grid::kStrip);
    };
    // The strips run along the two higher-numbered sides. For 2 rows by 3 columns at row 5, column
    // 7 they are column 8 in rows 4 to 5 and row 6 in columns 5 to 7; the corner at row 6, column
    // 8 is left out.
    if (c + 1 <= kLastIndex)
        for (int i = r - rows + 1; i <= r; ++i) markStrip(i, c + 1);
    if (r + 1 <= kLastIndex)
        for (int j = c - cols + 1; j <= c; ++j) markStrip(r + 1, j);
}

// Undoes writeSession and works from the object's present row and column, so it has to run before
// the object is moved.
void BaseGameLayer::removeSession() {
    if (!tempObj) return;
    const int r = tempObj->getRowId();
    const int c = tempObj->getColId();
    const int rows = tempObj->getRows();
    const int cols = tempObj->getCols();
    for (int i = r - rows + 1; i <= r; ++i)
        for (int j = c - cols + 1; j <= c; ++j)
            if (Grid* tile = onGrid(i, j) ? mapLayer->getGrid(i, j) : nullptr)
                tile->setSessionID(Grid::kFree);
    // A strip tile is a path again when the tile beyond it is empty, so another object's strip
    // stays; beyond the grid's edge counts as empty.
    auto freeStrip = [this](int i, int j, int beyondRow, int beyondCol) {
        Grid* tile = onGrid(i, j) ? mapLayer->getGrid(i, j) : nullptr;
        // Only tiles still marked as strip are considered, so locked tiles and those under a
        // neighbour keep their id.
        if (!tile || tile->getSessionID() != Grid::kStrip) return;
        const Grid* beyond = onGrid(beyondRow, beyondCol) ? mapLayer->getGrid(beyondRow, beyondCol) : nullptr;
        if (!beyond || beyond->isGridEmpty()) tile->setSessionID(Grid::kFree);
    };
    if (c + 1 <= kLastIndex)
        for (int i = r - rows + 1; i <= r; ++i) freeStrip(i, c + 1, i, c + 2);
    if (r + 1 <= kLastIndex)
        for (int j = c - cols + 1; j <= c; ++j) freeStrip(r + 1, j, r + 2, j);
}

void BaseGameLayer::setZorder() {
    if (!tempObj) return;
    int r = tempObj->getRowId();
    int c = tempObj->getColId();
    // The tent is sorted by halved indices, which puts it further back: row 20, column 20 gives 10
    // * 40 + 10 + 6 = 416 instead of 826.
    if (tempObj->getCatogeryCode() == 1) {
        r /= 2;
        c /= 2;
    }
    // The column weighs more than any row. On the grid the result runs from 6 to 39 * 40 + 39 + 6
    // = 1605, above the mud patches at 5 and below the footprint and the selected object at 1608
    // and up.
    reorderInParent(tempObj, static_cast<int>(static_cast<float>(c) * 40 + static_cast<float>(r)) + 6);
}

// ---- mirroring and the backup

void BaseGameLayer::respondToRotate() {
    if (!tempObj) return;
    // Only the picture is mirrored. Rows and columns are not swapped, so the covered tiles stay
    // the same and need no new test.
    const bool mirrored = !tempObj->isFlipX();
    tempObj->setFlipX(mirrored);
    tempObj->rotateMudPatch(mirrored);
}

void BaseGameLayer::revertToBackUp() {
    if (!tempObj) return;
    // Restores what setTempObject saved when the object was picked by touch. The tiles stay free
    // until respondToSave writes them again.
    tempObj->setPosition(static_cast<int>(editTempObjRowCol.x), static_cast<int>(editTempObjRowCol.y));
    tempObj->setFlipX(editTempObjFlipX);
    tempObj->setFlipY(editTempObjFlipY);
    // The patch under it was turned with it.
    tempObj->rotateMudPatch(editTempObjFlipX);
    // isPreviousMoveValid still holds the result of the last drag, which may be false. This flag
    // makes respondToSave accept the restored place regardless, and it is cleared there.
    revertingObject = true;
}
