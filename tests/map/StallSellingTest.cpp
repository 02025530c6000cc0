/*
 * Checks how stalls turn stock into income: online through update(), away through sellOffline(),
 * and at once through a quick sell. Online sales and quick sells are credited immediately and show
 * up in the recorded scores, while away sales wait as pending income on the stall and are added to
 * the model's offline totals. Most tests skip cooking by calling collectAll(), and the last one
 * covers the cooking time itself. Products stay in the catalogue until the test ends, so loops
 * inside a test give each round its own stall code.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "StallFixture.h"
#include "map/MapViewBridge.h"

using namespace engine;

namespace {

class StallSellingTest : public StallFixture {};

// A product line of a case: its batch income, batch size, the currency it is bought with, and the
// units of its batch left when the case starts (its whole batch when 0).
struct Line {
    int income;
    int makes;
    int costType = 0;
    int left = 0;
};

// Ticks calls update() that many times, Away makes one sellOffline() call, and QuickSell sells
// only the first line.
enum class Drive { Ticks, Away, QuickSell };

struct Case {
    const char* what;
    std::vector<Line> lines;
    Drive drive;
    int amount;  // ticks; seconds away; bananas held for the quick sell of the first line
    // One entry per line, in list order. State 4 is a line still on sale and 1 an idle one.
    std::vector<int> makesAfter;
    std::vector<int> statesAfter;
    int tickets;  // credited at once, or to the pending income and offline totals when away
    int bananas;  // net change of the bananas credited at once (the quick-sell price included)
    std::string alert = "";
    std::vector<int> sales = {};  // the ticket credits online, in order
};

TEST_F(StallSellingTest, SellingTable) {
    // A unit earns the batch income divided by the batch size, rounded down: 100 / 3 is 33. Passes
    // sell down to the last unit, and the next pass makes the line idle without paying for it, so
    // 3 units bring 2 * 33 = 66 and a batch of 1 brings nothing. A quick sell pays for all the
    // units and leaves 0. An alert reads currency, then shortfall: a price of 3 with 2 bananas
    // held gives "1 1".
    const std::vector<Case> cases = {
        {"100 / 10 earns 10 a unit over nine passes", {{100, 10}}, Drive::Ticks, 36, {1}, {4}, 90, 0},
        {"and goes idle at the tenth pass", {{100, 10}}, Drive::Ticks, 40, {1}, {1}, 90, 0},
        {"100 / 3 earns 33 a unit, 66 in all", {{100, 3}}, Drive::Ticks, 40, {1}, {1}, 66, 0},
        {"a batch of 1 earns nothing over time", {{100, 1}}, Drive::Ticks, 40, {1}, {1}, 0, 0},
        {"the same batch away earns nothing either", {{100, 1}}, Drive::Away, 60, {1}, {1}, 0, 0},
        {"its quick sell pays the whole income", {{100, 1}}, Drive::QuickSell, 5, {0}, {1}, 100, -3},
        {"a quick sell of a fresh 10 pays all ten units",
         {{100, 10}},
         Drive::QuickSell,
         5,
         {0},
         {1},
         100,
         -3},
        {"a quick sell of 3 with 2 bananas asks for 1",
         {{100, 10}},
         Drive::QuickSell,
         2,
         {10},
         {4},
         0,
         0,
         "1 1"},
        {"two ticket products sell in turn online",
         {{50, 10, 0, 5}, {100, 10, 0, 5}},
         Drive::Ticks,
         16,
         {3, 3},
         {4, 4},
         30,
         0,
         "",
         {10, 5, 10, 5}},
        {"away, the first in list order sells first",
         {{50, 10, 0, 5}, {100, 10, 0, 5}},
         Drive::Away,
         10,
         {2, 5},
         {4, 4},
         15,
         0},
        {"a banana product sells one unit a pass online", {{20, 10, 1}}, Drive::Ticks, 8, {8}, {4}, 4, 0},
        {"and one a second away", {{20, 20, 1}}, Drive::Away, 10, {10}, {4}, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The code comes from the case's index, "t0" for the first, so that a stall doesn't also
        // load the lines of earlier cases.
        const std::string code = std::string("t") + std::to_string(&c - cases.data());
        for (const Line& l : c.lines) {
            TestProduct* p = product(code);
            p->income = l.income;
            p->makes = l.makes;
            p->costType = l.costType;
            p->quick = 3;
            p->quickType = 1;
        }
        FoodGameObject* s = stall(code, 4);
        collectAll(s);
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            if (c.lines[i].left) line(s, i)->setCurrentMakes(c.lines[i].left);
        stalls.scores.clear();
        stalls.moneyAlerts.clear();
        model()->offlineTickets = 0;
        // For a quick sell the amount is the bananas held against the price of 3: 5 is enough, 2
        // is refused.
        GameScoreDetails::getInstance()->setBananas(c.drive == Drive::QuickSell ? c.amount : 10);

        switch (c.drive) {
            case Drive::Ticks:
                for (int t = 0; t < c.amount; ++t) s->update();
                EXPECT_EQ(credited(0), c.tickets);
                if (!c.sales.empty()) {
                    // The order matters as well as the sum: with unit incomes of 5 and 10, four
                    // passes must credit 10, 5, 10, 5, so the lines take turns starting with the
                    // second.
                    std::vector<int> sales;
                    for (const auto& score : stalls.scores) sales.push_back(score[0]);
                    EXPECT_EQ(sales, c.sales);
                }
                break;
            case Drive::Away:
                // Both the seconds and the whole intervals are passed because products bought with
                // tickets sell by interval and those bought with bananas by second. Ten seconds
                // make 10 / 3 = 3 intervals, so two ticket lines sell three units between them,
                // all from the first.
                MapViewBridge::shared()->sellOffline(c.amount, c.amount / stalls.interval);
                EXPECT_TRUE(stalls.scores.empty());
                EXPECT_EQ(s->getPendingTickets(), c.tickets);
                EXPECT_EQ(model()->offlineTickets, c.tickets);
                break;
            case Drive::QuickSell:
                s->validateQuickSellForProduct(line(s, 0));
                EXPECT_EQ(credited(0), c.tickets);
                EXPECT_EQ(credited(1), c.bananas);
                break;
        }
        if (c.alert.empty()) {
            EXPECT_TRUE(stalls.moneyAlerts.empty());
        } else {
            EXPECT_EQ(stalls.moneyAlerts, std::vector<std::string>{c.alert});
        }
        // makesAfter is read with the same index, so a case must fill both vectors to the same
        // length.
        for (std::size_t i = 0; i < c.statesAfter.size(); ++i) {
            EXPECT_EQ(line(s, i)->getCurrentMakes(), c.makesAfter[i]) << i;
            EXPECT_EQ(line(s, i)->getProductState(), c.statesAfter[i]) << i;
        }
        // sellOffline() is not tied to one stall, so a stall left in the list would sell in the
        // next Away case too. The case of two lines selling in turn, for one, ends with 3 units on
        // each.
        s->removeFromParentAndCleanup(true);
        model()->objectList->removeAllObjects();
    }
}

TEST_F(StallSellingTest, BananaProductAwayPaysPendingBananasPerSecond) {
    TestProduct* p = product("tb");
    p->costType = 1;
    // 40 / 20 gives 2 bananas a unit, and ten seconds sell ten units: 20 bananas.
    p->income = 40;
    p->makes = 20;
    p->incomeType = 1;
    FoodGameObject* s = stall("tb", 2);
    collectAll(s);
    MapViewBridge::shared()->sellOffline(10, 3);
    EXPECT_EQ(line(s, 0)->getCurrentMakes(), 10);
    EXPECT_EQ(s->getPendingBananas(), 20);
    EXPECT_EQ(model()->offlineBananas, 20);
    // Days away cost no more than the batch: the line is idle and nothing more is credited.
    MapViewBridge::shared()->sellOffline(1'000'000'000, 333'333'333);
    EXPECT_EQ(line(s, 0)->getProductState(), BusinessProduct::kIdle);
    // Of the ten units left, nine sell at 2 bananas each, and 18 is added to the 20 already
    // pending; the last unit only ends the line.
    EXPECT_EQ(s->getPendingBananas(), 38);
    // No time, or a clock that went back, sells nothing.
    collectAll(s);
    MapViewBridge::shared()->sellOffline(0, 0);
    MapViewBridge::shared()->sellOffline(-50, -16);
    EXPECT_EQ(line(s, 0)->getCurrentMakes(), 20);
    // The pending income shows the tickets bubble and a tap pays it as tokens.
    s->render();
    EXPECT_NE(s->getChildByTag(GameObject::kBubbleTag), nullptr);
}

TEST_F(StallSellingTest, SalePassesRunOnEveryIntervalPlusFirstUpdate) {
    product("tp");
    FoodGameObject* s = stall("tp", 2);
    collectAll(s);
    std::vector<int> passes;
    for (int t = 1; t <= 12; ++t) {
        const std::size_t before = stalls.scores.size();
        s->update();
        // A pass is noticed by the credit it records, which works here because the batch of 10
        // outlasts the three passes.
        if (stalls.scores.size() != before) passes.push_back(t);
    }
    EXPECT_EQ(passes, (std::vector<int>{4, 8, 12}));
    // Also with nothing selling, the counter runs from the products' loading.
    FoodGameObject* idle = stall("tp", 3, 5, 20);
    for (int t = 1; t <= 3; ++t) idle->update();
    EXPECT_EQ(idle->getSaleTickCounter(), 3);
    // The counter reaches the interval of 3 and goes back to 0 on the update after, which is where
    // four updates per pass come from.
    idle->update();
    EXPECT_EQ(idle->getSaleTickCounter(), 0);
    // A stall under construction does not count.
    FoodGameObject* building = stall("tp", 1, 8, 20);
    building->update();
    EXPECT_EQ(building->getSaleTickCounter(), 0);
}

TEST_F(StallSellingTest, AnExhaustedLineRedrawsAnOpenStallOnly) {
    TestProduct* p = product("tx");
    // With a single unit the first pass, on the fourth update, exhausts the line.
    p->makes = 1;
    FoodGameObject* open = stall("tx", 2);
    FoodGameObject* busy = stall("tx", 4, 6, 20);
    collectAll(open);
    collectAll(busy);
    for (FoodGameObject* s : {open, busy}) {
        // Clears the picture first, so that a bubble found afterwards must have been drawn by the
        // updates.
        s->removeAllChildrenWithCleanup(true);
        for (int t = 0; t < 4; ++t) s->update();
        EXPECT_EQ(line(s, 0)->getProductState(), BusinessProduct::kIdle);
    }
    // The open stall now offers a start; the busy one keeps its picture as it was.
    EXPECT_NE(open->getChildByTag(GameObject::kBubbleTag), nullptr);
    EXPECT_EQ(busy->getChildByTag(GameObject::kBubbleTag), nullptr);
}

TEST_F(StallSellingTest, CookingEndsOnlyAfterItsDurationAlsoAcrossTheSignFlip) {
    // The second start lies 30000 ms below the largest 32-bit value, so the clock passes that
    // value halfway through the 60000 ms of cooking.
    for (int32_t start : {5'000'000, INT32_MAX - 30'000}) {
        SCOPED_TRACE(start);
        setGameClock(start);
        TestProduct* p = product("tc" + std::to_string(start));
        p->minutes = 1;
        FoodGameObject* s = stall(p->parent, 2);
        s->selectObjFromMenu(line(s, 0));
        ASSERT_EQ(s->getObjectState(), 3);
        EXPECT_EQ(s->getEventDuration(), 60000);
        // Exactly the duration is not enough: the elapsed time has to exceed 60000, so the line
        // turns ready at 60001.
        advanceClockMillis(60000);
        s->update();
        EXPECT_EQ(line(s, 0)->getProductState(), BusinessProduct::kCooking);
        EXPECT_EQ(s->getObjectState(), 3);
        advanceClockMillis(1);
        s->update();
        EXPECT_EQ(line(s, 0)->getProductState(), BusinessProduct::kReady);
        EXPECT_EQ(s->getObjectState(), 4);
        EXPECT_NE(s->getChildByTag(GameObject::kBubbleTag), nullptr);
        s->removeFromParentAndCleanup(true);
        model()->objectList->removeAllObjects();
    }
}

}  // namespace
