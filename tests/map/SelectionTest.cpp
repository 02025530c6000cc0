#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SelectionFixture.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "map/DecorGameObject.h"
#include "map/TentGameObject.h"
#include "progress/TutorialController.h"

using namespace engine;

namespace {

using Tiles = std::vector<std::pair<int, int>>;

class SelectionTest : public SelectionFixture {
  protected:
    // A decoration of the given footprint on (row, col), in the view and the model's list.
    DecorGameObject* decoration(int rows, int cols, int row, int col) {
        auto* object = new DecorGameObject(rows, cols, "o20", "");
        object->setContentSize(Size((rows + cols) * 32, 60));
        return place(object, row, col);
    }
    // Writes the object's tiles as the loaders do.
    void occupy(GameObject* object) {
        view()->setTempObject(object, BaseGameLayer::PlacementNew, -1, -1);
        view()->setZorder();
        view()->writeSession();
        BaseGameLayer::resetTempObject();
    }
    // Selects for editing with a touch on the object, as the edit-mode tap does.
    void edit(GameObject* object) {
        const Point at = object->getPosition();
        view()->setTempObject(object, BaseGameLayer::PlacementEdit, at.x + 1, at.y + 1);
        BaseGameLayer::objectSelected = false;
    }
    // One drag event of (dx, dy) node units that starts on the selected object.
    bool drag(float dx, float dy) {
        const Point at = BaseGameLayer::getTempObj()->getPosition() + Point(2, 2);
        return view()->updateGameLayerInput(at.x + dx, at.y + dy, at.x, at.y);
    }
    Texture2D* footprintPicture() { return BaseGameLayer::objGridBaseSprite->getTexture(); }
};

TEST_F(SelectionTest, WritingAndReleasingTheTilesOfATwoByThreeObject) {
    DecorGameObject* object = decoration(2, 3, 5, 7);
    view()->setTempObject(object, BaseGameLayer::PlacementNew, -1, -1);
    view()->writeSession();
    for (int id : {165, 166, 167, 205, 206, 207}) EXPECT_EQ(session(id / 40, id % 40), id) << id;
    EXPECT_EQ(tilesWith(Grid::kStrip), (Tiles{{4, 8}, {5, 8}, {6, 5}, {6, 6}, {6, 7}}));

    view()->removeSession();
    EXPECT_EQ(tilesWith(Grid::kFree).size(), 1600u);
}

TEST_F(SelectionTest, StripTilesThatAreLockedOrTakenKeepTheirIds) {
    setSession(4, 8, Grid::kLocked);
    setSession(6, 6, 246);  // another object stands there
    DecorGameObject* object = decoration(2, 3, 5, 7);
    view()->setTempObject(object, BaseGameLayer::PlacementNew, -1, -1);
    view()->writeSession();
    EXPECT_EQ(session(4, 8), Grid::kLocked);
    EXPECT_EQ(session(6, 6), 246);
    EXPECT_EQ(session(5, 8), Grid::kStrip);

    // Releasing: a strip tile stays a strip while the tile beyond it is taken, and the
    // neighbours above and to the left of the footprint keep their tiles.
    setSession(5, 9, 209);
    setSession(7, 7, 287);
    setSession(3, 6, 126);
    setSession(5, 4, 204);
    setSession(6, 4, Grid::kStrip);  // the front strip of the one on (5, 4)
    setSession(3, 8, Grid::kStrip);  // and of one on (2, 8)
    view()->removeSession();
    EXPECT_EQ(session(3, 8), Grid::kStrip);
    EXPECT_EQ(session(6, 7), Grid::kStrip);
    EXPECT_EQ(session(3, 6), 126);
    EXPECT_EQ(session(5, 4), 204);
    EXPECT_EQ(session(6, 4), Grid::kStrip);
    EXPECT_EQ(session(5, 8), Grid::kStrip);
    EXPECT_EQ(session(6, 5), Grid::kFree);
    EXPECT_EQ(session(6, 6), 246);
    EXPECT_EQ(session(4, 8), Grid::kLocked);
}

TEST_F(SelectionTest, StripsAtTheGridsEdge) {
    // On the last row and column there are no strips to mark.
    DecorGameObject* corner = decoration(1, 1, 39, 39);
    view()->setTempObject(corner, BaseGameLayer::PlacementNew, -1, -1);
    EXPECT_TRUE(view()->isValidMove(39, 39));
    view()->writeSession();
    EXPECT_EQ(session(39, 39), 1599);
    EXPECT_TRUE(tilesWith(Grid::kStrip).empty());

    // A strip on the last column: the tile beyond lies off the grid and counts as empty.
    DecorGameObject* edge = decoration(1, 1, 10, 38);
    view()->setTempObject(edge, BaseGameLayer::PlacementNew, -1, -1);
    view()->writeSession();
    EXPECT_EQ(session(10, 39), Grid::kStrip);
    view()->removeSession();
    EXPECT_EQ(session(10, 39), Grid::kFree);

    // A front strip on the last row, the same.
    DecorGameObject* front = decoration(1, 1, 38, 10);
    view()->setTempObject(front, BaseGameLayer::PlacementNew, -1, -1);
    view()->writeSession();
    EXPECT_EQ(session(39, 10), Grid::kStrip);
    view()->removeSession();
    EXPECT_EQ(session(39, 10), Grid::kFree);
}

TEST_F(SelectionTest, ValidityNeedsEveryFootprintTileOnTheGridAndEmpty) {
    DecorGameObject* object = decoration(2, 1, 10, 10);
    view()->setTempObject(object, BaseGameLayer::PlacementNew, -1, -1);
    EXPECT_FALSE(view()->isValidMove(0, 5));  // row -1
    EXPECT_TRUE(view()->isValidMove(1, 5));
    EXPECT_FALSE(view()->isValidMove(-1, -1));
    EXPECT_FALSE(view()->isValidMove(40, 5));
    setSession(0, 5, Grid::kStrip);
    EXPECT_TRUE(view()->isValidMove(1, 5));  // a strip may be built on
    setSession(0, 5, Grid::kLocked);
    EXPECT_FALSE(view()->isValidMove(1, 5));
    setSession(0, 5, 5);
    EXPECT_FALSE(view()->isValidMove(1, 5));
}

TEST_F(SelectionTest, DragStepsATileAtATime) {
    struct Case {
        const char* name;
        int row, col;
        std::vector<std::pair<float, float>> moves;
        int endRow, endCol;
    };
    const std::vector<Case> cases = {
        {"20 then 20 right: no step", 20, 20, {{20, 0}, {20, 0}}, 20, 20},
        {"64 right", 20, 20, {{64, 0}}, 19, 21},
        {"64 left", 20, 20, {{-64, 0}}, 21, 19},
        {"40 right, 20 up: diagonal first", 20, 20, {{40, 20}}, 19, 20},
        {"40 left, 20 up", 20, 20, {{-40, 20}}, 20, 19},
        {"40 left, 20 down", 20, 20, {{-40, -20}}, 21, 20},
        {"40 right, 20 down", 20, 20, {{40, -20}}, 20, 21},
        {"32 up", 20, 20, {{0, 32}}, 19, 19},
        {"32 down", 20, 20, {{0, -32}}, 21, 21},
        {"64 right on row 0, column 39", 0, 39, {{64, 0}}, 0, 39},
        {"64 left on row 39, column 0", 39, 0, {{-64, 0}}, 39, 0},
        {"64 right on row 0: only the column", 0, 20, {{64, 0}}, 0, 21},
        {"diagonal down-left on row 39", 39, 20, {{-40, -20}}, 39, 20},
        {"diagonal up-left on column 0", 20, 0, {{-40, 20}}, 20, 0},
        {"exactly 32 right and 16 up: a diagonal step", 20, 20, {{32, 16}}, 19, 20},
        // At the grid's edges: a step stops at row and column 0 and 39, and reaches them.
        {"up-left on column 1 reaches column 0", 20, 1, {{-40, 20}}, 20, 0},
        {"up-right on row 0: no step", 0, 20, {{40, 20}}, 0, 20},
        {"up-right on row 1 reaches row 0", 1, 20, {{40, 20}}, 0, 20},
        {"down-left on row 38 reaches row 39", 38, 20, {{-40, -20}}, 39, 20},
        {"down-right on column 39: no step", 20, 39, {{40, -20}}, 20, 39},
        {"down-right on column 38 reaches column 39", 20, 38, {{40, -20}}, 20, 39},
        {"64 right on row 1, column 38: onto row 0 and column 39", 1, 38, {{64, 0}}, 0, 39},
        {"64 left on row 38, column 1: onto row 39 and column 0", 38, 1, {{-64, 0}}, 39, 0},
        {"32 up on (0, 0): no step", 0, 0, {{0, 32}}, 0, 0},
        {"32 up on (1, 1) reaches (0, 0)", 1, 1, {{0, 32}}, 0, 0},
        {"32 down on (39, 39): no step", 39, 39, {{0, -32}}, 39, 39},
        {"32 down on (38, 38) reaches (39, 39)", 38, 38, {{0, -32}}, 39, 39},
        // A diagonal step is spent even when one axis did not move in this event.
        {"a flick right, then 16 straight up: no side, no step", 20, 20, {{300, 0}, {0, 16}}, 19, 21},
        {"a flick up, then 32 straight right: no side, no step", 20, 20, {{0, 300}, {32, 0}}, 19, 19},
    };
    for (const Case& c : cases) {
        DecorGameObject* object = decoration(1, 1, c.row, c.col);
        BaseGameLayer::distenceX = 0;
        BaseGameLayer::distenceY = 0;
        edit(object);
        for (auto [dx, dy] : c.moves) EXPECT_TRUE(drag(dx, dy)) << c.name;
        EXPECT_EQ(object->getRowId(), c.endRow) << c.name;
        EXPECT_EQ(object->getColId(), c.endCol) << c.name;
        view()->respondToSave();
    }
}

// A pointer reports many small moves: their fractions add up, and what a step does not spend
// carries to the next one, so the object keeps up with the finger.
TEST_F(SelectionTest, SmallMovesAddUpAndAStepKeepsWhatItDidNotSpend) {
    struct Case {
        const char* name;
        int moves;
        float dx, dy;
        int endRow, endCol;
        float leftX, leftY;
    };
    const Case cases[] = {
        {"a hundred moves of 0.64 right: one step", 100, 0.64f, 0, 19, 21, 0, 0},
        {"ten moves of 9.7 right and 4.85 up: three diagonal steps", 10, 9.7f, 4.85f, 17, 20, 1, 0.5f},
        {"one flick of 300 right: one step, half a diagonal step kept", 1, 300, 0, 19, 21, 32, 0},
        {"one flick of 300 up: one step, half a diagonal step kept", 1, 0, 300, 19, 19, 0, 16},
        {"20 right and 32 up: a vertical step keeps the 20 across", 1, 20, 32, 19, 19, 20, 0},
        {"64 right and 10 up: a horizontal step keeps the 10 up", 1, 64, 10, 19, 21, 0, 10},
    };
    for (const Case& c : cases) {
        DecorGameObject* object = decoration(1, 1, 20, 20);
        BaseGameLayer::distenceX = 0;
        BaseGameLayer::distenceY = 0;
        edit(object);
        for (int i = 0; i < c.moves; ++i) EXPECT_TRUE(drag(c.dx, c.dy)) << c.name;
        EXPECT_EQ(object->getRowId(), c.endRow) << c.name;
        EXPECT_EQ(object->getColId(), c.endCol) << c.name;
        EXPECT_NEAR(BaseGameLayer::distenceX, c.leftX, 0.01f) << c.name;
        EXPECT_NEAR(BaseGameLayer::distenceY, c.leftY, 0.01f) << c.name;
        view()->respondToSave();
    }
}

TEST_F(SelectionTest, DragPicksTheObjectUpOnlyInsideItsBox) {
    DecorGameObject* object = decoration(1, 1, 20, 20);
    edit(object);
    const Point at = object->getPosition();
    const Size size = object->getContentSize();
    // The box's edges belong to it; a unit beyond them does not.
    const struct {
        float x, y;
        bool picked;
    } starts[] = {
        {0, size.height / 2, true},           {size.width, size.height / 2, true},
        {size.width / 2, 0, true},            {size.width / 2, size.height, true},
        {-1, size.height / 2, false},         {size.width + 1, size.height / 2, false},
        {size.width / 2, -1, false},          {size.width / 2, size.height + 1, false},
    };
    for (const auto& s : starts) {
        BaseGameLayer::objectSelected = false;
        const Point p = at + Point(s.x, s.y);
        EXPECT_EQ(view()->updateGameLayerInput(p.x, p.y, p.x, p.y), s.picked) << s.x << ", " << s.y;
        EXPECT_EQ(BaseGameLayer::objectSelected, s.picked) << s.x << ", " << s.y;
    }
    BaseGameLayer::objectSelected = false;
    EXPECT_FALSE(view()->updateGameLayerInput(at.x - 70, at.y - 5, at.x - 6, at.y - 5));
    EXPECT_FALSE(BaseGameLayer::objectSelected);
    EXPECT_EQ(object->getColId(), 20);
    // Once picked up, the drag stays with the object until the touch ends.
    EXPECT_TRUE(view()->updateGameLayerInput(at.x + 1, at.y + 1, at.x + 1, at.y + 1));
    EXPECT_TRUE(view()->updateGameLayerInput(at.x - 200, at.y, at.x - 100, at.y));
    EXPECT_EQ(object->getColId(), 19);
    // Without a selection the map pans.
    view()->respondToSave();
    EXPECT_FALSE(view()->updateGameLayerInput(at.x, at.y, at.x, at.y));
}

TEST_F(SelectionTest, FootprintTurnsRedOverATakenTileAndGreenAgainOffIt) {
    occupy(decoration(1, 1, 20, 19));
    DecorGameObject* object = decoration(1, 1, 20, 20);
    edit(object);
    Sprite* footprint = BaseGameLayer::objGridBaseSprite;
    ASSERT_NE(footprint, nullptr);
    EXPECT_EQ(footprint->getParent(), view());
    EXPECT_EQ(footprint->getZOrder(), 1608);
    EXPECT_EQ(object->getZOrder(), 1609);
    Texture2D* green = TextureCache::getInstance()->addImage("green_1_1.png");
    Texture2D* red = TextureCache::getInstance()->addImage("red_1_1.png");
    ASSERT_NE(green, nullptr);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(footprintPicture(), green);
    EXPECT_TRUE(BaseGameLayer::isPreviousMove_Valid());
    // Under the object, on its tile: centred across, the rows' height up from the tile's box.
    const Point tile = model()->getXY(20, 20);
    EXPECT_TRUE(footprint->getPosition().fuzzyEquals(Point(tile.x, tile.y), 0.01f));

    // A taller footprint sits on the tile too, whatever the picture's lift.
    DecorGameObject* tall = decoration(4, 4, 30, 30);
    edit(tall);
    const Sprite* wide = BaseGameLayer::objGridBaseSprite;
    const Point tallTile = model()->getXY(30, 30);
    EXPECT_FLOAT_EQ(wide->getPositionY(), tallTile.y + (4 * 32 - wide->getContentSize().height) * 0.5f);
    EXPECT_FLOAT_EQ(
        wide->getPositionX(),
        tall->getPositionX() + (tall->getContentSize().width - wide->getContentSize().width) * 0.5f);
    edit(object);
    footprint = BaseGameLayer::objGridBaseSprite;

    drag(-40, 20);  // up-left onto the other decoration
    EXPECT_EQ(object->getColId(), 19);
    EXPECT_EQ(footprintPicture(), red);
    EXPECT_FALSE(BaseGameLayer::isPreviousMove_Valid());
    EXPECT_TRUE(footprint->getPosition().fuzzyEquals(model()->getXY(20, 19), 0.01f));
    view()->respondToSave();  // refused on a taken tile
    EXPECT_EQ(BaseGameLayer::getTempObj(), object);

    view()->jumpToGrid(25, 25);
    EXPECT_EQ(footprintPicture(), green);
    EXPECT_TRUE(footprint->getPosition().fuzzyEquals(model()->getXY(25, 25), 0.01f)) << "it jumps along";
    view()->jumpToGrid(-1, -1);  // off the grid: the picture stays put, the footprint turns red
    EXPECT_EQ(object->getRowId(), -1);
    EXPECT_EQ(footprintPicture(), red);
}

TEST_F(SelectionTest, OffTheGridTheObjectFollowsTheFingerUntilItIsOverATile) {
    DecorGameObject* object = decoration(1, 1, 20, 20);
    edit(object);
    view()->jumpToGrid(-1, -1);
    object->Sprite::setPosition(Point(-400, -400));
    EXPECT_TRUE(view()->updateGameLayerInput(-398 + 30, -398 + 10, -398, -398));
    EXPECT_TRUE(object->getPosition().fuzzyEquals(Point(-370, -390), 0.01f));
    EXPECT_EQ(object->getRowId(), -1);
    EXPECT_FALSE(BaseGameLayer::isPreviousMove_Valid());
    // Dragged over a tile, it lands there; its tile is tested again only by the next move.
    const Point target = model()->getXY(10, 10) + Point(32, 16);
    const Point at = object->getPosition();
    view()->updateGameLayerInput(target.x, target.y, at.x, at.y);
    EXPECT_EQ(object->getRowId(), 10);
    EXPECT_EQ(object->getColId(), 10);
    EXPECT_FALSE(BaseGameLayer::isPreviousMove_Valid());

    // The footprint goes along off the grid, and the corner tile (0, 0) is a tile like any other.
    view()->jumpToGrid(-1, -1);
    object->Sprite::setPosition(Point(-400, -400));
    Sprite* footprint = BaseGameLayer::objGridBaseSprite;
    ASSERT_NE(footprint, nullptr);
    EXPECT_TRUE(view()->updateGameLayerInput(-398 + 30, -398 + 10, -398, -398));
    const Point before = footprint->getPosition();
    EXPECT_TRUE(view()->updateGameLayerInput(-368 + 30, -388 + 10, -368, -388));
    EXPECT_EQ(object->getRowId(), -1);
    EXPECT_TRUE(footprint->getPosition().fuzzyEquals(before + Point(30, 10), 0.01f));
    const Point corner = model()->getXY(0, 0) + Point(32, 16);
    const Point from = object->getPosition();
    view()->updateGameLayerInput(corner.x, corner.y, from.x, from.y);
    EXPECT_EQ(object->getRowId(), 0);
    EXPECT_EQ(object->getColId(), 0);
}

TEST_F(SelectionTest, JumpingIsOffDuringATutorial) {
    DecorGameObject* object = decoration(1, 1, 20, 20);
    edit(object);
    model()->setTutorialController(TutorialController::create());
    view()->jumpToGrid(5, 5);
    EXPECT_EQ(object->getRowId(), 20);
    model()->setTutorialController(nullptr);
    view()->jumpToGrid(5, 5);
    EXPECT_EQ(object->getRowId(), 5);
}

TEST_F(SelectionTest, DrawOrderFollowsColumnThenRowWithTheTentHalved) {
    auto* tent = place(new TentGameObject(8, 8, "o225", ""), 20, 21);
    view()->setTempObject(tent, BaseGameLayer::PlacementNew, -1, -1);
    view()->setZorder();
    EXPECT_EQ(tent->getZOrder(), 416);
    DecorGameObject* object = decoration(1, 1, 20, 21);
    view()->setTempObject(object, BaseGameLayer::PlacementNew, -1, -1);
    view()->setZorder();
    EXPECT_EQ(object->getZOrder(), 866);
    BaseGameLayer::resetTempObject();
    EXPECT_EQ(BaseGameLayer::tempObjModeType, BaseGameLayer::PlacementNone);
    EXPECT_EQ(BaseGameLayer::getTempObj(), nullptr);
}

TEST_F(SelectionTest, AnInvalidEditIsRevertedThenCommittedOnItsOldTile) {
    occupy(decoration(1, 1, 20, 19));
    DecorGameObject* object = decoration(1, 1, 20, 20);
    occupy(object);
    ASSERT_EQ(session(20, 20), 820);
    object->createMudPatch();
    ASSERT_NE(object->getMudPatch(), nullptr);

    edit(object);
    EXPECT_EQ(session(20, 20), Grid::kFree);  // freed while edited
    view()->respondToRotate();
    EXPECT_TRUE(object->isFlipX());
    drag(-40, 20);
    ASSERT_FALSE(BaseGameLayer::isPreviousMove_Valid());
    view()->respondToSave();
    EXPECT_EQ(BaseGameLayer::getTempObj(), object);

    view()->revertToBackUp();
    EXPECT_EQ(object->getColId(), 20);
    EXPECT_FALSE(object->isFlipX());
    EXPECT_FALSE(object->getMudPatch()->isFlipX()) << "the patch turns back with it";
    view()->respondToSave();
    EXPECT_EQ(BaseGameLayer::getTempObj(), nullptr);
    EXPECT_FALSE(BaseGameLayer::revertingObject);
    EXPECT_EQ(session(20, 20), 820);
    EXPECT_EQ(object->getZOrder(), 20 * 40 + 20 + 6);
    EXPECT_EQ(BaseGameLayer::objGridBaseSprite, nullptr);
    // The mode outlives the commit; the queries test the object too.
    EXPECT_EQ(BaseGameLayer::tempObjModeType, BaseGameLayer::PlacementEdit);
    EXPECT_FALSE(view()->isEditObjectSelected());
}

TEST_F(SelectionTest, RotatingTwiceLeavesTheObjectAsItWas) {
    DecorGameObject* object = decoration(1, 1, 20, 20);
    edit(object);
    view()->respondToRotate();
    view()->respondToRotate();
    EXPECT_FALSE(object->isFlipX());
}

TEST_F(SelectionTest, RotateTurnsTheMudPatchWithTheObject) {
    DecorGameObject* object = decoration(1, 1, 20, 20);
    object->createMudPatch();
    ASSERT_NE(object->getMudPatch(), nullptr);
    object->setMudPatchVisible();
    edit(object);
    EXPECT_FALSE(object->getMudPatch()->isVisible()) << "hidden while the object is selected";
    for (bool mirrored : {true, false}) {
        view()->respondToRotate();
        EXPECT_EQ(object->isFlipX(), mirrored);
        EXPECT_EQ(object->getMudPatch()->isFlipX(), mirrored);
    }
}

TEST_F(SelectionTest, SelectingTakesTheHintAwayAndShowsThePlacementBar) {
    DecorGameObject* object = decoration(1, 1, 20, 20);
    auto* tent = place(new TentGameObject(8, 8, "o225", ""), 30, 30);
    edit(tent);
    EXPECT_EQ(sel.hintDismissals, 1);
    EXPECT_EQ(sel.bars, (std::vector<std::string>{"Tent"}));
    view()->respondToSave();
    EXPECT_EQ(view()->objectCreationView, nullptr);
    EXPECT_EQ(sel.hud->getChildrenCount(), 0u);

    // The loaders' point (-1, -1): no backup, no footprint, no bar.
    view()->setTempObject(object, BaseGameLayer::PlacementNew, -1, -1);
    EXPECT_EQ(BaseGameLayer::objGridBaseSprite, nullptr);
    EXPECT_EQ(sel.bars.size(), 1u);
    BaseGameLayer::resetTempObject();

    // During a tutorial the footprint rises above the dim mask and the tutorial points at it.
    auto* tutorial = TutorialController::create();
    model()->setTutorialController(tutorial);
    auto* step = engine::Dictionary::create();
    step->setString("3", "code");
    auto* steps = engine::Array::create();
    steps->addObject(step);
    tutorial->setSteps(steps);
    model()->addMaskLayerToMapLayer();
    engine::Node* mask = view()->getChildByTag(BaseGameLayer::kTutorialMaskTag);
    ASSERT_NE(mask, nullptr);
    mask->setVisible(false);
    edit(object);
    EXPECT_EQ(BaseGameLayer::objGridBaseSprite->getZOrder(), 1610);
    EXPECT_EQ(tutorial->highlightedObject, object);
    // The step is shown again at once: the mask is back.
    EXPECT_TRUE(mask->isVisible());
    view()->respondToSave();
    model()->setTutorialController(nullptr);
}

}  // namespace
