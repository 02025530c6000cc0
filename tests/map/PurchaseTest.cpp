/*
 * Drives a shop purchase through the map view and checks what it leaves behind. A test fills in
 * record values, turns them into a shop entity, has the view create the object as the current
 * selection, and then saves or removes it. The effects are read from the model's object list and
 * grid, and from the recorder `sel`, which collects score changes, sounds, panels and HUD calls.
 * That recorder keeps growing within a test, so steps that need a fresh list clear it first. The
 * game state and the presence of a tutorial controller change the outcome, and tests set both
 * before acting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "SelectionFixture.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/actions/Action.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Sprite.h"
#include "map/ActsGameObject.h"
#include "map/DecorGameObject.h"
#include "map/FunGameObject.h"
#include "map/StallGameObject.h"
#include "progress/TutorialController.h"
#include "shell/GameController.h"

using namespace engine;

namespace {

using Score = std::array<int, 4>;

// Fixes the game clock at 1000000 ms so that start times can be compared exactly, and drops the
// tutorial controller before the base fixture is torn down.
class PurchaseTest : public SelectionFixture {
  protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        setGameClock(1000000);
    }
    void TearDown() override {
        model()->setTutorialController(nullptr);
        SelectionFixture::TearDown();
    }
    // Picks the entity class from the category number. Numbers outside 3 to 6 fall through to a
    // decoration, including those the shop has no object for.
    BaseEntity* record(const RecordValues& v) {
        switch (v.category) {
            case 3:
                return ShopRecord<FunEntity>::make(v);
            case 4:
                return ShopRecord<ActsEntity>::make(v);
            case 5:
                return ShopRecord<StoresEntity>::make(v);
            case 6:
                return ShopRecord<FoodEntity>::make(v);
            default:
                return ShopRecord<DecorEntity>::make(v);
        }
    }
    // Buys the record and puts it on a free tile, as the player does before Save.
    GameObject* buy(BaseEntity* r, int row = 10, int col = 10) {
        // The new object is not returned but becomes the view's temporary object. It is null when
        // the category makes nothing, so the move to the tile is skipped and the caller gets null.
        view()->createGameObject(r);
        GameObject* object = BaseGameLayer::getTempObj();
        if (object) view()->jumpToGrid(row, col);
        return object;
    }
    bool inObjectList(GameObject* object) { return model()->objectList->containsObject(object); }
};

namespace {
// A tutorial with one plain step, so that showing its step again does not end it.
TutorialController* tutorialWithAStep() {
    auto* tutorial = TutorialController::create();
    auto* step = engine::Dictionary::create();
    step->setString("3", "code");
    auto* steps = engine::Array::create();
    steps->addObject(step);
    tutorial->setSteps(steps);
    return tutorial;
}
}  // namespace

// Checks construction times per category. Minutes become milliseconds (3 gives 180000), and an
// attraction or stall with 0 minutes still builds for 20 seconds. An act takes 20 seconds even
// when its record says 7 minutes, and a decoration takes none.
TEST_F(PurchaseTest, BuyingStartsPlacingWithTheRecordsDurations) {
    struct Case {
        int category, constructionMinutes;
        int construction;
        bool mudPatch;
    };
    // The recorder's bar list is not cleared between cases, so the expected list grows by one
    // entry per purchase.
    std::size_t bars = 0;
    for (const Case& c : std::vector<Case>{{2, 0, 0, false},
                                           {3, 0, 20000, true},
                                           {3, 3, 180000, true},
                                           {4, 7, 20000, true},
                                           {5, 0, 20000, true},
                                           {6, 4, 240000, true}}) {
        RecordValues v;
        v.category = c.category;
        v.constructionMinutes = c.constructionMinutes;
        v.collectionMinutes = 2;
        v.width = 3;
        v.height = 2;
        view()->createGameObject(record(v));
        GameObject* object = BaseGameLayer::getTempObj();
        ASSERT_NE(object, nullptr) << c.category;
        EXPECT_TRUE(view()->isNewObjectSelected());
        // Height counts rows and width counts columns, so a 3 wide, 2 high record gives 2 rows and
        // 3 columns.
        EXPECT_EQ(object->getRows(), 2);
        EXPECT_EQ(object->getCols(), 3);
        EXPECT_EQ(object->getObjectId(), "o20");
        EXPECT_EQ(object->GetconstructionDuration(), c.construction) << c.category;
        // The record's 2 collection minutes become 120000 ms on an attraction. An object that is
        // not an attraction has to be a stall, which carries products instead.
        if (auto* attraction = dynamic_cast<AttractionGameObject*>(object))
            EXPECT_EQ(attraction->getCollectionDuration(), 120000);
        else
            EXPECT_NE(dynamic_cast<StallGameObject*>(object)->getProducts(), nullptr);
        EXPECT_EQ(object->getParent(), view());
        // A placed object's z is col * 40 + row + 6, at most 39 * 40 + 39 + 6 = 1605 on the 40 x
        // 40 grid, so 1609 keeps the object being placed above them.
        EXPECT_EQ(object->getZOrder(), 1609);
        Sprite* patch = object->getMudPatch();
        EXPECT_EQ(patch != nullptr, c.mudPatch) << c.category;
        if (patch) {
            EXPECT_EQ(patch->getParent(), view());
            EXPECT_EQ(patch->getZOrder(), 5);
            // The patch already exists while the object is being placed, but it stays hidden until
            // the purchase is saved.
            EXPECT_FALSE(patch->isVisible());
        }
        ASSERT_NE(BaseGameLayer::objGridBaseSprite, nullptr);
        // Each purchase shows its own placement bar.
        EXPECT_EQ(sel.bars, std::vector<std::string>(++bars, "remove rotate Flower Pot")) << c.category;
        // Cancels the purchase so that the next case starts without a selection.
        view()->respondToRemove();
    }
    // Nothing is made for the tent or any other category.
    for (int category : {1, 7, 0}) {
        RecordValues v;
        v.category = category;
        view()->createGameObject(record(v));
        EXPECT_EQ(BaseGameLayer::getTempObj(), nullptr) << category;
    }
}

TEST_F(PurchaseTest, ABoughtObjectWaitsMidScreenOrOnTheTutorialsTile) {
    RecordValues v;
    // Mid-screen over a free tile, its footprint is green at once.
    for (auto [row, col] : {std::pair{20, 20}, std::pair{30, 12}}) {
        const Point centre = model()->getXY(row, col);
        // Scrolls the tile to the middle of the 960 x 640 screen at scale 0.4: a map x of 1000
        // gives a view x of 480 - 400 = 80, and 80 + 1000 * 0.4 is 480 again.
        view()->processSetPosition(480 - centre.x * 0.4f, 320 - centre.y * 0.4f, false);
        view()->createGameObject(record(v));
        GameObject* object = BaseGameLayer::getTempObj();
        const Size size = object->getContentSize();
        // The object's corner is set back by half its size so that its picture is centred. The
        // expected tile is the one under that corner, which need not be the (row, col) scrolled
        // to.
        const Point mid = view()->convertToNodeSpace(Point((960 - size.width) / 2, (640 - size.height) / 2));
        const Point tile = model()->getGridPoint(mid.x, mid.y);
        // An x of -1 means the point lies off the grid. Otherwise x holds the row and y the
        // column.
        ASSERT_NE(tile.x, -1);
        EXPECT_EQ(object->getRowId(), static_cast<int>(tile.x));
        EXPECT_EQ(object->getColId(), static_cast<int>(tile.y));
        EXPECT_TRUE(BaseGameLayer::isPreviousMove_Valid()) << row << ", " << col;
        view()->respondToRemove();
    }

    // With a tutorial running, the object starts on tile (14, 14), although the view is still
    // scrolled to the last tile above.
    model()->setTutorialController(tutorialWithAStep());
    view()->createGameObject(record(v));
    EXPECT_EQ(BaseGameLayer::getTempObj()->getRowId(), 14);
    EXPECT_EQ(BaseGameLayer::getTempObj()->getColId(), 14);
}

// A score entry holds the changes to tickets, bananas and points in its first three slots. Price
// and reward are combined in one entry: costing 40 points and earning 10 gives -30. In a tutorial,
// the reward of a decoration or of a points-priced item is held in tutorialPurchasePoints instead,
// so the same item gives -40 with 10 held.
TEST_F(PurchaseTest, SavingChargesEachPriceInItsOwnCurrency) {
    struct Case {
        const char* name;
        int category, cost, costType, points;
        bool tutorial;
        Score charged;
        int heldPoints;
    };
    const std::vector<Case> cases = {
        {"decoration, 300 tickets", 2, 300, 0, 10, false, {-300, 0, 10, 0}, 0},
        {"decoration in a tutorial", 2, 300, 0, 10, true, {-300, 0, 0, 0}, 10},
        {"act in a tutorial", 4, 300, 0, 10, true, {-300, 0, 10, 0}, 0},
        {"banana price", 3, 25, 1, 10, false, {0, -25, 10, 0}, 0},
        {"banana price in a tutorial", 3, 25, 1, 10, true, {0, -25, 10, 0}, 0},
        {"points price", 3, 40, 2, 10, false, {0, 0, -30, 0}, 0},
        {"points price in a tutorial", 3, 40, 2, 10, true, {0, 0, -40, 0}, 10},
    };
    int column = 0;
    for (const Case& c : cases) {
        sel.scores.clear();
        sel.quests.clear();
        sel.state = GameStateCircus;  // the act's construction panel changes it
        view()->tutorialPurchasePoints = 0;
        model()->setTutorialController(c.tutorial ? tutorialWithAStep() : nullptr);
        RecordValues v;
        v.category = c.category;
        v.cost = c.cost;
        v.costType = c.costType;
        v.points = c.points;
        BaseEntity* r = record(v);
        // Keeps the record alive until its placed count has been read at the end of the case.
        r->retain();
        // During a tutorial the object stands on the extent's tile; move it aside by hand.
        GameObject* object = buy(r, 5, column);
        if (c.tutorial) {
            object->setPosition(5, column);
            // Saving is refused while the last move counts as invalid, so the flag is set together
            // with the position changed by hand.
            BaseGameLayer::isPreviousMoveValid = true;
        }
        // Saved objects stay on the map, so the next case needs a tile of its own. The seven cases
        // use columns 0 to 12 of row 5.
        column += 2;
        view()->respondToSave();
        EXPECT_EQ(BaseGameLayer::getTempObj(), nullptr) << c.name;
        ASSERT_FALSE(sel.scores.empty()) << c.name;
        EXPECT_EQ(sel.scores.back(), c.charged) << c.name;
        EXPECT_EQ(view()->tutorialPurchasePoints, c.heldPoints) << c.name;
        EXPECT_EQ(r->getNumberOfObjectsInGrid(), 1) << c.name;
        EXPECT_EQ(sel.quests, std::vector<std::string>{"1 o20"}) << c.name;
        r->release();
    }
}

TEST_F(PurchaseTest, SavingADecorationBuildsItAtOncePaysItsIncomeAndOccupiesItsTiles) {
    RecordValues v;
    v.width = 2;
    v.height = 2;
    v.income = 15;
    BaseEntity* r = record(v);
    GameObject* object = buy(r, 12, 12);
    view()->respondToSave();
    EXPECT_EQ(object->getObjectState(), 2);
    // The start time is the game clock at the moment of saving, still the value set in SetUp.
    EXPECT_EQ(static_cast<AttractionGameObject*>(object)->getStartTime(), 1000000);
    EXPECT_TRUE(inObjectList(object));
    EXPECT_EQ(object->getZOrder(), 12 * 40 + 12 + 6);
    // An occupied tile stores its own number, row * 40 + col: 12 * 40 + 12 = 492 here and 11 * 40
    // + 11 = 451 below. The 2 x 2 footprint therefore reaches from the object's tile towards lower
    // rows and columns.
    EXPECT_EQ(session(12, 12), 492);
    EXPECT_EQ(session(11, 11), 451);
    EXPECT_EQ(BaseGameLayer::objGridBaseSprite, nullptr);
    EXPECT_EQ(view()->objectCreationView, nullptr);
    EXPECT_EQ(sel.hud->getChildrenCount(), 0u);
    EXPECT_EQ(sel.effects.back(), "Ticket_Kalimba_01.wav");
    EXPECT_EQ(sel.purchases, std::vector<std::string>{"Flower Pot DecorGameObject 1 0 300"});
    EXPECT_EQ(sel.uiShows, 1);
    EXPECT_EQ(sel.scores, (std::vector<Score>{{-300, 0, 10, 0}}));
    // Its tickets and points leave it as tokens once its collection bar has run.
    for (int i = 0; i < 60; ++i) Director::getInstance()->step(0.05f);
    EXPECT_EQ(model()->tokenList->count(), 2u);

    // A fun attraction starts building; the act's and stall's tutorial hooks stay quiet.
    v.category = 3;
    GameObject* fun = buy(record(v), 20, 20);
    view()->respondToSave();
    EXPECT_EQ(fun->getObjectState(), 1);
    EXPECT_EQ(sel.purchases.back(), "Flower Pot FunGameObject 1 0 300");
    EXPECT_TRUE(fun->getMudPatch()->isVisible());
    EXPECT_EQ(sel.removedTutorialSteps, 0);
}

// In edit mode a save records no score, quest or placed count and does not bring the HUD back.
TEST_F(PurchaseTest, SavingOutsideTheCircusMapChargesNothing) {
    sel.state = GameStateEditMode;
    RecordValues v;
    BaseEntity* r = record(v);
    buy(r);
    view()->respondToSave();
    EXPECT_TRUE(sel.scores.empty());
    EXPECT_TRUE(sel.quests.empty());
    EXPECT_EQ(r->getNumberOfObjectsInGrid(), 0);
    EXPECT_EQ(sel.uiShows, 0);
}

TEST_F(PurchaseTest, SaveOnAnInvalidTileDoesNothing) {
    RecordValues v;
    GameObject* object = buy(record(v));
    // Tile (-1, -1) is off the grid, which makes the last move invalid. The refused save keeps the
    // object selected and its footprint shown, so placing can go on.
    view()->jumpToGrid(-1, -1);
    view()->respondToSave();
    EXPECT_EQ(BaseGameLayer::getTempObj(), object);
    EXPECT_FALSE(inObjectList(object));
    EXPECT_TRUE(sel.scores.empty());
    EXPECT_TRUE(sel.effects.empty());
    EXPECT_NE(BaseGameLayer::objGridBaseSprite, nullptr);
}

TEST_F(PurchaseTest, ACancelledPurchaseLeavesNoTrace) {
    RecordValues v;
    v.category = 3;
    BaseEntity* r = record(v);
    GameObject* object = buy(r);
    // This extra reference keeps the object readable after the view has let go of it.
    object->retain();
    const std::size_t children = view()->getChildrenCount();
    view()->respondToRemove();
    // References waiting in the autorelease pool would still be counted, so it is drained before
    // retainCount is compared.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(BaseGameLayer::getTempObj(), nullptr);
    EXPECT_EQ(object->getParent(), nullptr);
    EXPECT_EQ(object->getMudPatch()->getParent(), nullptr);
    EXPECT_EQ(object->retainCount(), 1u);                 // ours only: the purchase's reference is gone
    EXPECT_EQ(view()->getChildrenCount(), children - 3);  // object, mud patch, footprint
    EXPECT_TRUE(model()->objectList->empty());
    EXPECT_TRUE(sel.scores.empty());
    EXPECT_TRUE(sel.purchases.empty());
    EXPECT_EQ(r->getNumberOfObjectsInGrid(), 0);
    EXPECT_EQ(sel.hud->getChildrenCount(), 0u);
    // The whole 40 x 40 grid is free, so placing an object without saving it leaves no tile taken.
    EXPECT_EQ(tilesWith(Grid::kFree).size(), 1600u);
    EXPECT_EQ(sel.uiShows, 1);
    object->release();
}

TEST_F(PurchaseTest, SellingRefundsInTheResaleCurrencyAndFreesTheCurrentObject) {
    RecordValues v;
    v.category = 5;
    v.label = "Popcorn Stand";
    v.resale = 50;
    v.resaleType = 1;
    BaseEntity* r = record(v);
    GameObject* object = buy(r, 8, 8);
    view()->respondToSave();
    ASSERT_EQ(r->getNumberOfObjectsInGrid(), 1);
    ASSERT_EQ(session(8, 8), 328);
    // Drops the purchase's own charge so that the refund stands alone in the list.
    sel.scores.clear();

    sel.state = GameStateEditMode;
    // The model and the focus both point at the object about to be sold. The sale has to clear
    // both, or they would be left pointing at a removed object.
    model()->setCurrentObject(object);
    sel.focusedObject = object;
    // The sale dialog selects without a touch, then removes.
    view()->setTempObject(object, BaseGameLayer::PlacementEdit, -1, -1);
    // Selecting a placed object for editing already frees its tile, before the removal.
    EXPECT_EQ(session(8, 8), Grid::kFree);
    view()->respondToRemove();
    // Resale type 1 pays the 50 in bananas, the second slot, whatever currency the object was
    // bought in.
    EXPECT_EQ(sel.scores, (std::vector<Score>{{0, 50, 0, 0}}));
    EXPECT_EQ(r->getNumberOfObjectsInGrid(), 0);
    EXPECT_TRUE(model()->objectList->empty());
    EXPECT_EQ(model()->getCurrentObject(), nullptr);
    EXPECT_EQ(sel.focusedObject, nullptr);
    EXPECT_EQ(sel.uiShows, 1);  // only from the purchase: edit mode keeps the HUD as it is

    // A resale type beyond points pays nothing.
    v.resaleType = 5;
    GameObject* other = buy(record(v), 8, 8);
    view()->respondToSave();
    // The game is still in edit mode, where saving is not charged, so this clears the first sale's
    // refund.
    sel.scores.clear();
    view()->setTempObject(other, BaseGameLayer::PlacementEdit, -1, -1);
    view()->respondToRemove();
    EXPECT_TRUE(sel.scores.empty());
}

// The refund depends on whether the object had been placed, not on the game state alone. The
// placed count was not raised for this object, so it must stay at 0 rather than drop to -1.
TEST_F(PurchaseTest, ANewObjectRemovedInEditModeIsCancelledNotRefunded) {
    RecordValues v;
    v.resale = 50;
    BaseEntity* r = record(v);
    buy(r);
    sel.state = GameStateEditMode;
    view()->respondToRemove();
    EXPECT_TRUE(sel.scores.empty());
    EXPECT_EQ(r->getNumberOfObjectsInGrid(), 0);
    EXPECT_EQ(BaseGameLayer::getTempObj(), nullptr);
}

TEST_F(PurchaseTest, AnActBoughtInATutorialOpensItsConstructionPanel) {
    auto* tutorial = tutorialWithAStep();
    model()->setTutorialController(tutorial);
    Sprite* mask = Sprite::create();
    // The mask sits at 1605, level with the highest z a placed object can have, and carries the
    // tag that marks it as the tutorial's mask.
    view()->addChild(mask, 1605, BaseGameLayer::kTutorialMaskTag);
    RecordValues v;
    v.category = 4;
    v.label = "Fire Eater";
    GameObject* act = buy(record(v));
    ASSERT_TRUE(BaseGameLayer::isPreviousMove_Valid());
    view()->respondToSave();
    EXPECT_EQ(sel.removedTutorialSteps, 1);
    EXPECT_FALSE(mask->isVisible());
    EXPECT_EQ(sel.tutorialStepDelay, 0);
    EXPECT_EQ(model()->getCurrentObject(), act);
    EXPECT_EQ(tutorial->highlightedObject, act);
    EXPECT_EQ(sel.hudCalls, (std::vector<std::string>{"menu off", "buttons off"}));
    EXPECT_EQ(sel.panels, std::vector<std::string>{"construction 20 1000 Fire Eater 1 3"});

    // A business stall: the control buttons come back and the tutorial points at it.
    sel.state = GameStateCircus;
    sel.hudCalls.clear();
    // Shown again so that the second save has to hide it by itself.
    mask->setVisible(true);
    v.category = 5;
    v.code = "o9";
    GameObject* stall = buy(record(v));
    stall->setPosition(3, 3);  // off the act's tile: the tutorial put both on the extent's
    BaseGameLayer::isPreviousMoveValid = true;
    view()->respondToSave();
    // The counter runs on from the act's save, so 2 means one more step was removed.
    EXPECT_EQ(sel.removedTutorialSteps, 2);
    EXPECT_FALSE(mask->isVisible());
    EXPECT_EQ(model()->getCurrentObject(), stall);
    EXPECT_EQ(tutorial->highlightedObject, stall);
    EXPECT_EQ(sel.hudCalls, std::vector<std::string>{"buttons on"});
    // The label is left over from the act because the same record values are reused. The class
    // name is what shows that a stall was bought.
    EXPECT_EQ(sel.purchases.back(), "Fire Eater StoresGameObject 1 0 300");
    EXPECT_EQ(stall->getObjectState(), 1);
}

TEST_F(PurchaseTest, AnActsWalkingCharacterLeavesWhenItIsPlacedAndWalksWhenItIsSold) {
    Avatar* clown = Avatar::create();
    Avatar* juggler = Avatar::create();
    for (Avatar* a : {clown, juggler}) {
        a->retain();
        view()->addChild(a, 10);
        // Avatars are found by their slot in this array: the clown takes 0 and the juggler 1.
        view()->avatars[view()->avatarCount++] = a;
    }
    sel.specialCodes[juggler] = "o254";
    RecordValues v;
    v.category = 4;
    v.specialCharacter = "o254";
    BaseEntity* r = record(v);
    // The result is the slot of the avatar whose special code matches the record's character, or
    // -1 for no match. Slot 0 is a valid hit, so the result must not be used as a boolean.
    EXPECT_EQ(view()->isActAvatarWalking(static_cast<ActsEntity*>(r)), 1);
    v.specialCharacter = "o999";
    EXPECT_EQ(view()->isActAvatarWalking(static_cast<ActsEntity*>(record(v))), -1);

    GameObject* act = buy(r);
    // Without an argument the lookup uses the act being placed.
    EXPECT_EQ(view()->isActAvatarWalking(), 1);
    view()->respondToSave();
    // Saving hides the matching walker and marks its act as existing, so the character is not seen
    // twice. Selling the act undoes both.
    EXPECT_TRUE(juggler->isActExists());
    EXPECT_FALSE(juggler->isVisible());
    EXPECT_TRUE(clown->isVisible());
    // Here too 0 is a hit, while -1 stands for an empty code or one that is not on the map.
    EXPECT_EQ(view()->isAvatarActPlaced("o20"), 0);
    EXPECT_EQ(view()->isAvatarActPlaced(""), -1);
    EXPECT_EQ(view()->isAvatarActPlaced("o21"), -1);

    sel.state = GameStateEditMode;
    view()->setTempObject(act, BaseGameLayer::PlacementEdit, -1, -1);
    view()->respondToRemove();
    EXPECT_FALSE(juggler->isActExists());
    EXPECT_TRUE(juggler->isVisible());

    // The loaders' path.
    view()->disableActsAvatar(1);
    EXPECT_TRUE(juggler->isActExists());
    EXPECT_FALSE(juggler->isVisible());
    view()->disableActsAvatar(-1);
}

TEST_F(PurchaseTest, NavigatingCentresAPlacedObjectOrOpensTheShopAtIt) {
    RecordValues v;
    GameObject* object = buy(record(v), 20, 20);
    view()->respondToSave();
    view()->navigateToObject("o20");
    EXPECT_NE(object->getFocusArrow(), nullptr);
    EXPECT_EQ(view()->numberOfRunningActions(), 1u);  // a glide, not a jump
    // The clock is moved past the glide as well as the scene, which then runs for 20 * 0.05 = 1
    // second before the position is read.
    advanceClockMillis(600);
    for (int i = 0; i < 20; ++i) Director::getInstance()->step(0.05f);
    const Point at = object->getPosition();
    const float scale = view()->getScaleFactor();
    // Recomputes where the view should stop: the object's map position scaled and brought to the
    // screen centre (480, 320), then lowered by half the object's height.
    float x = -at.x * scale + 480;
    float y = -at.y * scale + 320 - object->getContentSize().height * 0.5f;
    // Clamped so that the 2685 x 2280 map still covers the 960 x 640 screen. At scale 0.4, x stays
    // between -114 and 0, and y between -272 and 0.
    x = std::min(0.f, std::max(x, -(2685 * scale - 960)));
    y = std::min(0.f, std::max(y, -(2280 * scale - 640)));
    EXPECT_TRUE(view()->getPosition().fuzzyEquals(Point(x, y), 0.5f));
    EXPECT_TRUE(sel.shopCalls.empty());

    // "O20" matches no placed object, so the view notes a pending request, asks the shop to go to
    // that code and switches to the shop state.
    view()->navigateToObject("O20");  // case counts
    EXPECT_EQ(sel.shopCalls, (std::vector<std::string>{"pending", "navigate O20 in 3"}));
    EXPECT_EQ(sel.states, std::vector<int>{GameStateShop});
}

}  // namespace
