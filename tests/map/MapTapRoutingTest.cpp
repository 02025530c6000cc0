/*
 * Checks which thing on the map answers a tap when several lie under it, and how game state,
 * tutorial and an object being placed or edited change the choice. Objects write their taps and
 * ticks into one shared journal, so its content shows both who reacted and in what order. Many
 * tests hand map coordinates straight to the model; others tap or drag through the view, to cover
 * the conversion and the moves the view makes itself. The last tests cover the model's update and
 * the depth sort that the choice of the front-most object depends on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapFixture.h"
#include "WalkFixture.h"
#include "progress/TutorialController.h"
#include "engine/actions/Action.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Sprite.h"
#include "map/Avatar.h"
#include "map/CoinObject.h"
#include "map/CustomMenu.h"
#include "map/DecorGameObject.h"
#include "map/GarbageCollector.h"
#include "map/Grid.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

using namespace engine;

namespace {

// A placed object that records its taps and ticks into a shared journal.
class JournalObject : public DecorGameObject {
public:
    // Puts the object both under the layer and in the model's objectList, since drawing and tap
    // routing use different containers. It is appended without sorting, so a test that relies on
    // depth between objects must run an update first.
    static JournalObject* place(std::vector<std::string>& journal, const std::string& name, const Point& at,
                                const Size& size, int z, const std::string& id = "o300", int category = 2) {
        auto* object = new JournalObject(journal, name, id, category);
        // Gives up the creating reference to the pool; from then on the layer and the list keep
        // the object alive.
        object->autorelease();
        object->setContentSize(size);
        object->setPosition(at);
        BaseGameLayer::getLayer()->addChild(object, z);
        MapLayer::getInstance()->objectList->addObject(object);
        return object;
    }
    void touchUpdate() override { journal.push_back("tap " + name); }
    void update() override {
        journal.push_back("tick " + name);
        // Runs after the tick is logged, so whatever the hook does to the map shows up later in
        // the journal than this object's own entry.
        if (onTick) onTick();
    }
    int getCatogeryCode() override { return category; }
    std::function<void()> onTick;

private:
    JournalObject(std::vector<std::string>& j, std::string n, const std::string& id, int c)
        : DecorGameObject(1, 1, id, ""), journal(j), name(std::move(n)), category(c) {}
    // A reference, so the vector must outlive the object; the fixture owns it.
    std::vector<std::string>& journal;
    std::string name;
    int category;
};

class MapTapRoutingTest : public MapFixture {
protected:
    // A walking character with a greeting and its sound, moved by hand to `at` at depth z.
    Avatar* walker(const Point& at, int z) {
        // Only the first walker of a test writes the picture sheets and registers the character;
        // later ones find it filled and reuse it.
        if (AvatarController::getInstance()->getFilledCount() == 0) {
            EXPECT_TRUE(charactersheets::write(walk::imagesOf(cacheDir()), "o260"));
            walk::addCharacter(host, "o260");
            AvatarController::getInstance()->update();
        }
        Avatar* avatar = walk::place(view(), 0, 0, 0);
        // Position and depth are set after placing, so a test decides exactly what the character
        // covers and whether it stands before or behind a stall.
        avatar->setPosition(at);
        view()->reorderChild(avatar, z);
        return avatar;
    }
    static bool greets(const Avatar* avatar) { return avatar->getActionByTag(Avatar::kGreetTag) != nullptr; }
    CustomMenu* litter(const Point& at) {
        if (!model()->garbageCollector) model()->garbageCollector = new GarbageCollector();
        walk::cycleDraws({3, 4});
        CustomMenu* item = model()->garbageCollector->garbageCollectorSprite(0);
        EXPECT_NE(item, nullptr);
        // Fixed place and size make the pick box known to the test whatever picture was drawn.
        item->setPosition(at);
        item->setContentSize(Size(20, 20));
        return item;
    }
    CoinObject* token(const Point& at) {
        Sprite* picture = Sprite::create();
        picture->setContentSize(Size(30, 30));
        picture->setPosition(at);
        view()->addChild(picture, 1607);
        auto* coin = new CoinObject(0, 10, nullptr);
        coin->tokenSprite = picture;
        model()->tokenList->addObject(coin);
        // The list holds its own reference, so the returned pointer stays good only as long as the
        // coin is in tokenList.
        coin->release();
        return coin;
    }
    // Having a controller set is what puts the model in tutorial mode. A test that starts one ends
    // it again with endTutorial.
    void startTutorial() { model()->setTutorialController(TutorialController::create()); }
    void endTutorial() { model()->setTutorialController(nullptr); }
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(MapTapRoutingTest, LitterComesFirstThenTokensThenObjects) {
    JournalObject::place(journal, "stall", Point(500, 500), Size(200, 200), 6);
    CustomMenu* item = litter(Point(550, 550));
    item->retain();  // read after the landing frees it from the map
    CoinObject* coin = token(Point(560, 560));

    // The litter pick box is 15 units wider than the item, strictly.
    model()->gameModeTouchEvents(535, 560);
    // Depth 5 is litter lying on the map; 1607 below is litter that has been picked up. With the
    // item at x = 550 the box starts at 550 - 15 = 535, so 535 itself misses and 535.1 hits.
    EXPECT_EQ(item->getZOrder(), 5);
    EXPECT_FALSE(coin->isCoinCollected());  // the token does not cover x = 535 either
    ASSERT_EQ(journal, (std::vector<std::string>{"tap stall"}));
    model()->gameModeTouchEvents(535.1f, 560);
    // Lifted over the map and handed to the collector, whose flight takes it to the HUD.
    EXPECT_EQ(item->getParent(), view());
    EXPECT_EQ(item->getZOrder(), 1607);
    EXPECT_EQ(host.effects, std::vector<std::string>{"Ticket_Kalimba_01.wav"});
    EXPECT_FALSE(coin->isCoinCollected());
    // The journal still holds just the first tap: litter that takes a tap keeps it from the token
    // and the stall.
    EXPECT_EQ(journal.size(), 1u);
    // Once it has landed the token under it takes taps.
    stepFrames(200, 0.05f);
    EXPECT_EQ(item->getParent(), nullptr);
    item->release();
    EXPECT_EQ(model()->litterList->count(), 0u);

    model()->gameModeTouchEvents(570, 570);
    EXPECT_TRUE(coin->isCoinCollected());
    // The flight carries no tag of its own, so it is found under the invalid tag. The pointer is
    // kept to tell this flight from a newly started one.
    Action* flight = coin->tokenSprite->getActionByTag(Action::kInvalidTag);
    EXPECT_EQ(coin->tokenSprite->numberOfRunningActions(), 1u);  // on its way
    EXPECT_TRUE(logContains("inside coin object"));
    // A token already collected takes the tap without effect; the object behind stays still.
    model()->gameModeTouchEvents(570, 570);
    EXPECT_EQ(coin->tokenSprite->numberOfRunningActions(), 1u);
    // The same pointer and a count of one together show that the second tap neither restarted the
    // flight nor added another.
    EXPECT_EQ(coin->tokenSprite->getActionByTag(Action::kInvalidTag), flight);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(MapTapRoutingTest, OnlyTheFrontMostObjectReactsAfterTheUpdateSorts) {
    // Placed in the order back, front, middle, so neither the first nor the last added is the
    // right answer. All three boxes contain (600, 600): they start at 500, 550 and 520 and are 200
    // wide.
    JournalObject::place(journal, "back", Point(500, 500), Size(200, 200), 6);
    JournalObject::place(journal, "front", Point(550, 550), Size(200, 200), 40);
    JournalObject::place(journal, "middle", Point(520, 520), Size(200, 200), 20);
    // Sorts the list by depth, which the search for the front-most object needs; the clear then
    // drops the ticks the update may have logged.
    view()->update();
    journal.clear();
    model()->gameModeTouchEvents(600, 600);
    EXPECT_EQ(journal, (std::vector<std::string>{"tap front"}));
    // Bounds are strict.
    journal.clear();
    // x = 500 is exactly the left edge of "back" and lies outside the other two.
    model()->gameModeTouchEvents(500, 600);
    EXPECT_TRUE(journal.empty());
}

TEST_F(MapTapRoutingTest, TentReactsOnlyInsideItsOwnBox) {
    // The object covers x 1000 to 1600 and y 600 to 1100, and all five points fall inside that.
    // The three misses therefore come from the narrower box kept for this id, not from the
    // object's size.
    JournalObject::place(journal, "tent", Point(1000, 600), Size(600, 500), 6, "o225", 1);
    model()->gameModeTouchEvents(1110, 700);
    model()->gameModeTouchEvents(1383, 700);
    model()->gameModeTouchEvents(1200, 970);
    EXPECT_TRUE(journal.empty());
    model()->gameModeTouchEvents(1121, 671);
    model()->gameModeTouchEvents(1382, 969);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(MapTapRoutingTest, CharactersInFrontGreetAndCharactersBehindDoNot) {
    JournalObject::place(journal, "stall", Point(500, 500), Size(200, 200), 20);
    // Depth 30 against the stall's 20 puts the character in front, and (600, 560) lies on both.
    Avatar* front = walker(Point(600, 550), 30);
    model()->gameModeTouchEvents(600, 560);
    EXPECT_TRUE(greets(front));
    EXPECT_TRUE(front->isGreeting());
    EXPECT_TRUE(journal.empty());

    // Already greeting: passed over, the stall reacts and the character does not greet again.
    model()->gameModeTouchEvents(600, 560);
    // One sound after two taps shows that the second one did not start another greeting.
    EXPECT_EQ(host.effects, std::vector<std::string>{"o260_sound.wav"});
    EXPECT_EQ(journal, (std::vector<std::string>{"tap stall"}));

    journal.clear();
    // Depth 10 is behind the stall's 20, so the stall takes the tap although the character is
    // under it too.
    Avatar* behind = walker(Point(650, 650), 10);
    model()->gameModeTouchEvents(650, 660);
    EXPECT_FALSE(greets(behind));
    EXPECT_EQ(journal, (std::vector<std::string>{"tap stall"}));

    // Taken off the map (hidden where it last stood): the stall behind it takes the tap.
    journal.clear();
    Avatar* gone = walker(Point(550, 600), 30);
    gone->selfDestroy();
    model()->gameModeTouchEvents(550, 610);
    EXPECT_EQ(journal, (std::vector<std::string>{"tap stall"}));

    // With no object under it, a character greets in every state that routes taps.
    for (int state : {GameStateCircus, GameStateProgressPanel, GameStateEditMode}) {
        host.state = state;
        // Each state gets its own x, so a character that is already greeting from an earlier pass
        // is not the one tapped. At y = 150 the taps stay below the stall, whose box starts at
        // 500.
        Avatar* alone = walker(Point(100 + 100 * state, 100), 10);
        model()->gameModeTouchEvents(100 + 100 * state, 150);
        EXPECT_TRUE(greets(alone)) << state;
    }
}

TEST_F(MapTapRoutingTest, EditModeSavesTheEditedObjectThenSelectsTheTappedOne) {
    JournalObject* edited = JournalObject::place(journal, "edited", Point(100, 100), Size(50, 50), 6);
    JournalObject* other = JournalObject::place(journal, "other", Point(500, 500), Size(200, 200), 6);
    Avatar* avatar = walker(Point(600, 550), 30);
    host.state = GameStateEditMode;
    view()->setTempObject(edited, BaseGameLayer::PlacementEdit, -1, -1);
    // Cleared by hand so that a set flag afterwards can only come from this tap.
    view()->setTouchConsumedFlag(false);
    model()->gameModeTouchEvents(600, 560);
    EXPECT_EQ(view()->getTempObj(), other);
    EXPECT_TRUE(view()->isEditObjectSelected());
    EXPECT_TRUE(edited->getPosition().fuzzyEquals(Point(100, 100), 0));  // committed where it stood
    EXPECT_TRUE(view()->isTouchConsumedFlag());
    EXPECT_TRUE(greets(avatar));  // selected, and the character in front greets
    // Selecting an object for editing is not a tap on it: touchUpdate is not called.
    EXPECT_TRUE(journal.empty());

    // A new object being placed is dropped for the tapped one.
    view()->setTempObject(edited, BaseGameLayer::PlacementNew, -1, -1);
    view()->setTouchConsumedFlag(false);
    // (120, 120) is inside the box of `edited`, so the object dropped and the object selected are
    // the same one here. Unlike the selection above, this one leaves the touch unconsumed.
    model()->gameModeTouchEvents(120, 120);
    EXPECT_EQ(view()->getTempObj(), edited);
    EXPECT_TRUE(view()->isEditObjectSelected());
    EXPECT_FALSE(view()->isTouchConsumedFlag());
}

TEST_F(MapTapRoutingTest, NewObjectBeingPlacedKeepsTapsFromTheCircusMap) {
    JournalObject* placing = JournalObject::place(journal, "new", Point(100, 100), Size(50, 50), 6);
    JournalObject::place(journal, "stall", Point(500, 500), Size(200, 200), 6);
    view()->setTempObject(placing, BaseGameLayer::PlacementNew, 0, 0);
    // The point is inside the stall, so an empty journal means the pending object held the tap
    // back.
    model()->touchDownUpdate(600, 600);
    EXPECT_TRUE(journal.empty());
    host.state = GameStateEditMode;
    // The same tap in edit mode does not select the stall first; it ends the placing.
    model()->touchDownUpdate(600, 600);
    EXPECT_FALSE(view()->isNewObjectSelected());
    EXPECT_EQ(placing->getParent(), nullptr);  // the new object is cancelled
}

TEST_F(MapTapRoutingTest, NewObjectJumpsToTheTappedTileAndTakesADragThatStartsOnIt) {
    JournalObject* placing = JournalObject::place(journal, "new", Point(), Size(64, 40), 1609);
    placing->setPosition(10, 10);
    // With -1, -1 the object has no tile yet; the tap below gives it its first one.
    view()->setTempObject(placing, BaseGameLayer::PlacementNew, -1, -1);
    tapTile(6, 6);
    EXPECT_EQ(placing->getRowId(), 6);
    EXPECT_EQ(placing->getColId(), 6);
    EXPECT_TRUE(journal.empty());  // the object being placed does not take the tap as a tap

    // 30 pixels to the right at scale 0.4 is 75 map units: one horizontal step; the map stays.
    const Point layer = view()->getPosition();
    // The middle of the 64 by 40 object, taken from map units to window coordinates, so the touch
    // is sure to start on it.
    const Point on =
        Director::getInstance()->convertToUI(view()->convertToWorldSpace(placing->getPosition() + Point(32, 20)));
    touchBegin(1, on.x, on.y);
    touchMove(1, on.x + 30, on.y);
    touchEnd(1, on.x + 30, on.y);
    EXPECT_EQ(placing->getRowId(), 5);
    EXPECT_EQ(placing->getColId(), 7);
    EXPECT_TRUE(view()->getPosition().fuzzyEquals(layer, 0));

    // A drag that starts beside it pans the map and leaves it where it is.
    touchBegin(1, on.x + 200, on.y);
    touchMove(1, on.x + 140, on.y);
    touchEnd(1, on.x + 140, on.y);
    EXPECT_EQ(placing->getColId(), 7);
    EXPECT_FALSE(view()->getPosition().fuzzyEquals(layer, 0));
}

TEST_F(MapTapRoutingTest, DuringATutorialOnlyTheTapTargetReacts) {
    JournalObject::place(journal, "target", Point(500, 500), Size(200, 200), 6, "o301");
    JournalObject::place(journal, "other", Point(900, 500), Size(200, 200), 6, "o302");
    CustomMenu* item = litter(Point(950, 550));
    Avatar* avatar = walker(Point(600, 550), 30);
    // The target is matched by object id, so "other", which differs in its id, gets nothing.
    host.tapTarget = "o301";
    startTutorial();
    // This point lies on both the litter and "other"; in a tutorial neither may react.
    model()->gameModeTouchEvents(960, 560);
    // The character stands in front of the target here, and would greet outside a tutorial. Now
    // the tap passes it and reaches the target.
    model()->gameModeTouchEvents(600, 560);
    EXPECT_EQ(journal, (std::vector<std::string>{"tap target"}));
    EXPECT_EQ(item->getZOrder(), 5);
    EXPECT_FALSE(greets(avatar));
    // During a tutorial the progress-panel state ignores objects altogether.
    host.state = GameStateProgressPanel;
    model()->gameModeTouchEvents(600, 560);
    EXPECT_EQ(journal.size(), 1u);
    endTutorial();
}

TEST_F(MapTapRoutingTest, ShipAreaOpensTheShipScreenFromLevelFive) {
    // Two conditions are tried one at a time: level 4 in the circus state, then level 5 in the
    // panel state. Only level 5 on the circus map opens the screen.
    GameScoreDetails::getInstance()->setCurrentLevel(4);
    model()->gameModeTouchEvents(2000, 1100);
    EXPECT_TRUE(host.states.empty());
    GameScoreDetails::getInstance()->setCurrentLevel(5);
    host.state = GameStateProgressPanel;
    model()->gameModeTouchEvents(2000, 1100);
    EXPECT_TRUE(host.states.empty());
    host.state = GameStateCircus;
    model()->gameModeTouchEvents(2000, 1100);
    EXPECT_EQ(host.states, (std::vector<int>{GameStateShip}));

    // In the ship tutorial only its fourth step ends the tutorial and opens the screen.
    host.state = GameStateCircus;
    startTutorial();
    host.shipStep = 3;
    model()->gameModeTouchEvents(2000, 1100);
    EXPECT_EQ(host.shipTutorialEnds, 0);
    host.shipStep = 4;
    model()->gameModeTouchEvents(2000, 1100);
    EXPECT_EQ(host.shipTutorialEnds, 1);
    EXPECT_EQ(host.state, GameStateShip);
    endTutorial();
}

TEST_F(MapTapRoutingTest, TapOnTheViewReachesTheModelInMapCoordinates) {
    JournalObject::place(journal, "stall", Point(1300, 900), Size(150, 150), 6);
    // Panning first makes map and window coordinates differ by more than the scale. At 0.4 the
    // tapped point (1375, 975) is shown at 1375 * 0.4 - 300 = 250 and 975 * 0.4 - 200 = 190.
    view()->processSetPosition(-300, -200, false);
    tapMap(1375, 975);
    EXPECT_EQ(journal, (std::vector<std::string>{"tap stall"}));
    EXPECT_TRUE(model()->getLastTapPoint().fuzzyEquals(Point(1375, 975), 0.01f));
}

TEST_F(MapTapRoutingTest, EditModeTapMovesTheEditedObjectOnlyWhenTheModelDidNotUseIt) {
    JournalObject* edited = JournalObject::place(journal, "edited", Point(), Size(64, 40), 6);
    edited->setPosition(10, 10);
    JournalObject* other = JournalObject::place(journal, "other", Point(), Size(64, 40), 6);
    other->setPosition(20, 20);
    host.state = GameStateEditMode;
    view()->setTempObject(edited, BaseGameLayer::PlacementEdit, -1, -1);
    // The model finds no object at this tile and leaves the touch unconsumed, which is the view's
    // cue to move the edited object there.
    tapTile(5, 5);
    EXPECT_FALSE(view()->isTouchConsumedFlag());
    EXPECT_EQ(edited->getRowId(), 5);
    EXPECT_EQ(edited->getColId(), 5);

    // A tap on another object commits the edit where it stands and selects that one, unmoved.
    const Point at = other->getPosition();
    // The middle of `other`. The model consumes this tap, so the view must not move the newly
    // selected object as well.
    tapMap(at.x + 32, at.y + 20);
    EXPECT_TRUE(view()->isTouchConsumedFlag());
    EXPECT_EQ(view()->getTempObj(), other);
    EXPECT_EQ(edited->getRowId(), 5);
    // The commit writes the edited object into the grid at its new tile.
    EXPECT_EQ(model()->getGrid(5, 5)->getSessionID(), 205);
    EXPECT_EQ(other->getRowId(), 20);
    EXPECT_EQ(other->getColId(), 20);
    EXPECT_EQ(model()->getGrid(20, 20)->getSessionID(), Grid::kFree);  // freed while it is edited
}

TEST_F(MapTapRoutingTest, UpdateTicksEveryObjectAndSeesObjectsAddedMeanwhile) {
    model()->garbageCollector = new GarbageCollector();
    JournalObject* first = JournalObject::place(journal, "a", Point(0, 0), Size(10, 10), 8);
    JournalObject::place(journal, "b", Point(0, 0), Size(10, 10), 30);
    first->onTick = [this, first] {
        first->onTick = nullptr;
        JournalObject::place(journal, "c", Point(0, 0), Size(10, 10), 12);
    };
    // Added with the lower depth first, so finding 9 at the front afterwards shows that the update
    // sorts the characters as well.
    walker(Point(0, 0), 3);
    walker(Point(0, 0), 9);
    model()->update();
    // "a" and "b" tick in the order they were added, not by depth, and "c", added during the tick
    // of "a", still gets its turn in the same update.
    EXPECT_EQ(journal, (std::vector<std::string>{"tick a", "tick b", "tick c"}));
    // The litter tick leaves this line in the log, so counting it tells how often it ran.
    auto ticks = [this] {
        int n = 0;
        for (const std::string& line : logLines()) n += line == "updateObjectStatusOnEverySecond";
        return n;
    };
    EXPECT_EQ(ticks(), 1);
    // The list is in depth order after the update, with the newcomer at its place between the
    // others. The sort thus comes after the ticks.
    std::vector<int> zs;
    for (Ref* ref : *model()->objectList) zs.push_back(static_cast<Node*>(ref)->getZOrder());
    EXPECT_EQ(zs, (std::vector<int>{30, 12, 8}));
    EXPECT_EQ(view()->avatars[0]->getZOrder(), 9);
    // No litter tick in the mini-game.
    host.state = GameStateMiniGame;
    model()->update();
    EXPECT_EQ(ticks(), 1);
}

TEST(MapDrawOrder, SortsByDescendingZWithTiesKept) {
    std::vector<int> keys = {5, 9, 1, 9, 7, 3, 3, 12, 0, 5, 8};
    Array* list = Array::create();
    for (int z : keys) {
        Node* node = Node::create();
        node->setZOrder(z);
        list->addObject(node);
    }
    // Both bounds are inclusive, hence the count less one.
    MapLayer::quickSortGameObjects(list, 0, static_cast<int>(list->count()) - 1);
    std::vector<int> sorted;
    for (Ref* ref : *list) sorted.push_back(static_cast<Node*>(ref)->getZOrder());
    // Equal depths all survive the sort. Only depths are compared here, so nothing is said about
    // the order among equals.
    EXPECT_EQ(sorted, (std::vector<int>{12, 9, 9, 8, 7, 5, 5, 3, 3, 1, 0}));
    MapLayer::quickSortGameObjects(list, 0, -1);  // an empty range is left alone
    // No fixture stands behind this test, so it empties the pool itself to release the list and
    // nodes.
    AutoreleasePool::shared().drain();
}
