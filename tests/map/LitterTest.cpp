/*
 * Checks the litter on the map: where and when items appear, how long they lie, and what a tap on
 * one pays. Two clocks drive the tests separately: tick() ages and spawns litter, while run()
 * advances the animations and flights. Tile draws are scripted, so each spawn lands on a known
 * tile. A tap starts a flight to the ticket counter, and the reward is booked with the host only
 * when that flight ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "WalkFixture.h"
#include "engine/actions/Action.h"
#include "engine/base/Array.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "map/CustomMenu.h"
#include "map/Garbage.h"
#include "map/GarbageCollector.h"
#include "map/Grid.h"

using namespace engine;

namespace {

using Score = std::array<int, 4>;

// Gives access to the collector's items, the flying stars and both clocks. The collector exists
// only after createGarbageCollector, so the helpers that use it must come later.
class LitterTest : public WalkFixture {
  protected:
    GarbageCollector* collector() { return model()->garbageCollector; }
    CustomMenu* item(std::size_t i) { return collector()->getItems()->objectAtIndexAs<CustomMenu>(i); }
    // Returns a copy of the list, so a test can compare it with the live list after a tick has
    // added or removed items.
    std::vector<CustomMenu*> items() {
        std::vector<CustomMenu*> all;
        for (Ref* ref : *collector()->getItems()) all.push_back(static_cast<CustomMenu*>(ref));
        return all;
    }
    // Calls the once-a-second update directly. No director time passes, so pulses and flights
    // stand still during ticks.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) collector()->updateObjectStatusOnEverySecond();
    }
    bool present(CustomMenu* it) { return collector()->getItems()->containsObject(it); }
    // The flying star: the one sprite over the map that is not a litter item.
    std::vector<Sprite*> stars() {
        // Tapped items are raised above the map too, so the CustomMenu check keeps them out. Stars
        // come in child order, the older one first.
        std::vector<Sprite*> found;
        for (Node* child : view()->getChildren())
            if (child->getZOrder() == GarbageCollector::kFlightZ && !dynamic_cast<CustomMenu*>(child))
                if (auto* s = dynamic_cast<Sprite*>(child)) found.push_back(s);
        return found;
    }
    // The host gives the target in its own coordinates; flights are computed in the map's, hence
    // the conversion.
    Point ticketsTarget() { return view()->convertToNodeSpace(host.getTokenTarget(-98)); }
    // Touches 5 units off the item's position in both directions, which is still within its touch
    // area.
    void tapItem(CustomMenu* it) {
        const Point p = it->getPosition();
        model()->gameModeTouchEvents(p.x + 5, p.y + 5);
    }
    // Steps the director in 1/20 s frames for `seconds`.
    void run(float seconds) { stepFrames(static_cast<int>(seconds * 20 + 0.5f), 0.05f); }
};

TEST_F(LitterTest, TheCollectorIsMadeOnceWithItsValuesAndItsFirstItemAtThePoint) {
    // Repeats row 3, column 4 for every draw, so the tile is known in advance.
    walk::cycleDraws({3, 4});
    GarbageCollector* made = model()->createGarbageCollector(Point(0, 0));
    ASSERT_NE(made, nullptr);
    // A second call returns the existing collector; the new point is ignored and no further item
    // is made.
    EXPECT_EQ(model()->createGarbageCollector(Point(50, 50)), made);
    EXPECT_EQ(made->getLife(), 10);
    EXPECT_EQ(made->getSpawnPeriod(), 5);
    EXPECT_EQ(made->getMaximum(), 5);
    Garbage* record = made->getLitterRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getRows(), 1);
    EXPECT_EQ(record->getCols(), 1);
    EXPECT_EQ(record->getObjectName(), "o251");
    EXPECT_EQ(record->getLabel(), "Garbage");
    EXPECT_EQ(record->getCategoryId(), "oc33");
    EXPECT_EQ(record->getConstructionDuration(), 10);

    ASSERT_EQ(made->getItems()->count(), 1u);
    CustomMenu* first = item(0);
    EXPECT_EQ(made->getAliveCount(), 1);
    EXPECT_EQ(first->getPosition(), Point(0, 0));  // moved from its tile to the point
    EXPECT_EQ(first->getParent(), view());
    EXPECT_EQ(first->getZOrder(), 5);
    EXPECT_EQ(first->getTag(), -96);
    EXPECT_FALSE(first->isTouchEnabled());
    EXPECT_TRUE(model()->litterList->containsObject(first));
    EXPECT_EQ(first->getGridObject(), made);
    Sprite* picture = first->getPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), first);
    EXPECT_EQ(picture->getZOrder(), 9999);
    EXPECT_EQ(picture->getPosition(), Point(0, 0));
    const Size leaf = picture->getContentSize();
    EXPECT_GT(leaf.width, 0);
    // The item is twice the leaf's size in both directions, which makes it easier to hit than the
    // picture alone.
    EXPECT_EQ(first->getContentSize(), Size(leaf.width * 2, leaf.height * 2));
    // Pulsing for ever about its middle: down to 0.4 in 0.7 s, up to 0.6 in 0.8 s.
    EXPECT_EQ(first->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(first->numberOfRunningActions(), 1u);
    run(0.7f);
    EXPECT_NEAR(first->getScale(), 0.4f, 0.01f);
    // The second fall after this rise shows that the pulse repeats.
    run(0.8f);
    EXPECT_NEAR(first->getScale(), 0.6f, 0.01f);
    run(0.7f);
    EXPECT_NEAR(first->getScale(), 0.4f, 0.01f);
}

TEST_F(LitterTest, ItemsSpawnEveryFiveTicksAndEachLiesForTen) {
    walk::cycleDraws({3, 4});
    model()->createGarbageCollector(Point(0, 0));
    CustomMenu* first = item(0);
    std::vector<int> spawnTicks;
    CustomMenu* fromTickFive = nullptr;
    for (int t = 1; t <= 20; ++t) {
        // Kept from before the tick, so whatever is in the list afterwards but not here was
        // spawned by this tick.
        const std::vector<CustomMenu*> before = items();
        tick();
        for (CustomMenu* it : items()) {
            if (std::find(before.begin(), before.end(), it) != before.end()) continue;
            spawnTicks.push_back(t);
            EXPECT_EQ(it->getPosition(), model()->getXY(3, 4));
            if (t == 5) fromTickFive = it;
        }
        // A life of 10 ticks and a spawn every 5 leave at most two items. On tick 10 the first one
        // goes as a new one comes.
        EXPECT_LE(collector()->getAliveCount(), 2) << t;
        EXPECT_EQ(collector()->getAliveCount(), static_cast<int>(items().size()));
        // The item made with the collector goes on tick 10; the one from tick 5 on tick 15,
        // though the first went before it in the list on tick 10.
        if (t == 9) {
            EXPECT_TRUE(present(first));
        }
        if (t == 10) {
            EXPECT_FALSE(present(first));
            EXPECT_EQ(first->getParent(), nullptr);
            EXPECT_FALSE(model()->litterList->containsObject(first));
            ASSERT_NE(fromTickFive, nullptr);
            // Five ticks after its spawn it has aged five times, so removing the first item in the
            // same pass did not make the loop skip this one.
            EXPECT_EQ(fromTickFive->getAge(), 5);
        }
        if (t == 14) {
            EXPECT_TRUE(present(fromTickFive));
        }
        if (t == 15) {
            EXPECT_FALSE(present(fromTickFive));
        }
    }
    EXPECT_EQ(spawnTicks, (std::vector<int>{5, 10, 15, 20}));
    int lines = 0;
    for (const std::string& line : logLines()) lines += line == "updateObjectStatusOnEverySecond";
    EXPECT_EQ(lines, 20);
}

TEST_F(LitterTest, MoreThanTheMaximumAliveSpawnsNothingAndRestartsTheCount) {
    walk::cycleDraws({3, 4});
    model()->createGarbageCollector(Point(0, 0));
    // Life 100, one spawn per tick, maximum 5: nothing expires during the test and each tick tries
    // to spawn.
    collector()->setTheValuesFromDict(100, 1, 5);
    tick(5);
    // The limit stops spawning only above the maximum. On the fifth tick 5 items lie there, which
    // is not more than 5, so a sixth is still added.
    EXPECT_EQ(collector()->getAliveCount(), 6);
    EXPECT_EQ(collector()->getTickCounter(), 5);
    tick();
    EXPECT_EQ(collector()->getAliveCount(), 6);
    // Being over the limit sets the counter back to 0 instead of letting it run on.
    EXPECT_EQ(collector()->getTickCounter(), 0);
    tick();
    EXPECT_EQ(collector()->getAliveCount(), 6);
    EXPECT_EQ(collector()->getTickCounter(), 0);
}

TEST_F(LitterTest, ATileIsDrawnRowFirstAndOnlyAFreeTileOrAStripTakesLitter) {
    // Session id 0 marks the tile as taken. Row 7, column 2 is a strip, and its unequal numbers
    // reveal whether the row is drawn first.
    model()->getGrid(3, 3)->setSessionID(0);
    model()->getGrid(7, 2)->setSessionID(Grid::kStrip);
    // A locked tile, a taken one, then a strip.
    walk::scriptDraws({20, 20, 3, 3, 7, 2});
    model()->createGarbageCollector(Point(0, 0));
    // Creating the collector used up the first script for its own item, so the same draws are
    // supplied again.
    walk::scriptDraws({20, 20, 3, 3, 7, 2});
    CustomMenu* spawned = collector()->garbageCollectorSprite(0);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->getPosition(), model()->getXY(7, 2));
}

TEST_F(LitterTest, ABuiltOverMapGivesNoLitter) {
    // Takes only the free tiles; locked ones already refuse litter, so afterwards no tile accepts
    // any.
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 40; ++c)
            if (model()->getGrid(r, c)->getSessionID() == Grid::kFree)
                model()->getGrid(r, c)->setSessionID(0);
    long draws = 0;
    // Counts the draws while handing out rising numbers, which shows that the search gives up
    // after a fixed number of tries.
    MapRandom::setSource([&draws] { return draws++; });
    GarbageCollector* made = model()->createGarbageCollector(Point(0, 0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getAliveCount(), 0);
    EXPECT_TRUE(model()->litterList->empty());
    EXPECT_EQ(draws, 3200);  // 1600 tiles, row and column each
    tick(10);
    EXPECT_EQ(made->getAliveCount(), 0);
    // One search at creation and one each on ticks 5 and 10 make three, 9600 draws in all.
    EXPECT_EQ(draws, 3 * 3200);
}

TEST_F(LitterTest, APickupPaysThreeTicketsAndAPointOnceWhenTheTicketArrives) {
    walk::cycleDraws({3, 4});
    model()->createGarbageCollector(Point(0, 0));
    CustomMenu* first = item(0);
    first->retain();  // read after the landing frees it from the map
    // Moved to a fixed point so that the start of the flight, and with it its duration, is known.
    first->setPosition(Point(1000, 600));
    tapItem(first);
    EXPECT_EQ(first->getZOrder(), 1607);
    EXPECT_EQ(host.effects, std::vector<std::string>{"Ticket_Kalimba_01.wav"});
    // The leaf became a ticket at 0.7, its pulsing stopped, and a star flies beside it.
    Texture2D* ticket = TextureCache::getInstance()->addImage("Alerts/ticketFall.png");
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(first->getPicture()->getTexture(), ticket);
    EXPECT_EQ(first->getPicture()->getTextureRect().size, ticket->getContentSize());
    EXPECT_FLOAT_EQ(first->getScale(), 0.7f);
    // Still one action, but now it is the flight: the endless pulse was stopped, or there would be
    // two.
    EXPECT_EQ(first->numberOfRunningActions(), 1u);
    ASSERT_EQ(stars().size(), 1u);
    Sprite* star = stars()[0];
    EXPECT_EQ(star->getTexture(), TextureCache::getInstance()->addImage("Alerts/Star.png"));
    EXPECT_FLOAT_EQ(star->getScale(), 0.7f);
    EXPECT_EQ(star->getPosition(), Point(1000, 600));

    const float d = GarbageCollector::calculateMovementSpeed(Point(1000, 600), ticketsTarget());
    // Stops 0.1 s before the landing, when nothing may be paid yet. The next 0.2 s carry the item
    // past it.
    run(d - 0.1f);
    EXPECT_TRUE(host.scores.empty());
    EXPECT_TRUE(present(first));
    run(0.2f);
    // Three tickets, no bananas and one point, booked in a single call.
    EXPECT_EQ(host.scores, std::vector<Score>{(Score{3, 0, 1, 0})});
    EXPECT_EQ(host.quests, std::vector<std::string>{"0 o251"});
    EXPECT_FALSE(present(first));
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();
    EXPECT_TRUE(model()->litterList->empty());
    EXPECT_EQ(collector()->getAliveCount(), 0);
    // Time for the star to finish as well; its end must neither leave a sprite behind nor pay
    // again.
    run(1);
    EXPECT_TRUE(stars().empty());
    EXPECT_EQ(host.scores.size(), 1u);
}

TEST_F(LitterTest, ASecondTapRestartsTheFlightFromWhereTheItemIsAndStillPaysOnce) {
    walk::cycleDraws({3, 4});
    model()->createGarbageCollector(Point(0, 0));
    CustomMenu* first = item(0);
    first->setPosition(Point(1000, 600));
    tapItem(first);
    const float d = GarbageCollector::calculateMovementSpeed(Point(1000, 600), ticketsTarget());
    run(d / 2);
    const Point halfway = first->getPosition();
    EXPECT_FALSE(halfway == Point(1000, 600));
    tapItem(first);
    ASSERT_EQ(stars().size(), 2u);  // the first star flies on
    EXPECT_EQ(stars()[1]->getPosition(), halfway);
    EXPECT_EQ(host.effects.size(), 2u);
    // The new flight is timed from the halfway point, so it is shorter than the first one.
    const float rest = GarbageCollector::calculateMovementSpeed(halfway, ticketsTarget());
    run(rest - 0.1f);
    EXPECT_TRUE(host.scores.empty());
    // Runs well past the end of the second flight. A single score shows that the flight cut short
    // by the second tap does not pay too.
    run(d);
    EXPECT_EQ(host.scores, std::vector<Score>{(Score{3, 0, 1, 0})});
    EXPECT_EQ(host.quests.size(), 1u);
    EXPECT_TRUE(stars().empty());
}

TEST_F(LitterTest, AnItemThatExpiresInFlightPaysNothing) {
    walk::cycleDraws({3, 4});
    model()->createGarbageCollector(Point(0, 0));
    CustomMenu* first = item(0);
    first->setPosition(Point(1000, 600));
    // Nine ticks leave the item one short of its life of 10, so it can still be tapped.
    tick(9);
    tapItem(first);
    tick();  // its tenth tick, mid-flight
    EXPECT_FALSE(present(first));
    EXPECT_EQ(first->getParent(), nullptr);
    // Long enough for the star to finish on its own; the removed item must not pay when its flight
    // would have ended.
    run(10);
    EXPECT_TRUE(host.scores.empty());
    EXPECT_TRUE(host.quests.empty());
    EXPECT_TRUE(stars().empty());
}

TEST_F(LitterTest, AFlightTakesASecondFor480Units) {
    // The result is a time in seconds. The two points are 288 and 384 apart, a straight line of
    // 480 units, hence 1.0; equal points take no time.
    EXPECT_FLOAT_EQ(GarbageCollector::calculateMovementSpeed(Point(1000, 600), Point(1288, 984)), 1.0f);
    EXPECT_FLOAT_EQ(GarbageCollector::calculateMovementSpeed(Point(0, 0), Point(0, 0)), 0.0f);
}

}  // namespace
