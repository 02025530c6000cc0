/*
 * Checks services of the map model that no tap is needed for: the daily reward, offline totals,
 * the turning of finished products into tokens, arrow offsets, the bubble refresh and the
 * shortfall dialog. The tests call the model directly, then read its fields or what the fixture's
 * host recorded. Where a test needs an object on the map, it places one whose category and state
 * it picks itself.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ObjectFixture.h"
#include "map/DecorGameObject.h"

using namespace engine;

namespace {

class MapServicesTest : public ObjectFixture {};

// A stall stand-in: only category and state matter to the bubble refresh.
class StallLike : public DecorGameObject {
  public:
    // The state is written straight into the field, so an object starts idle, cooking or ready
    // without going through the steps that lead there.
    StallLike(int category, int state) : DecorGameObject(2, 2, "o9", ""), category(category) {
        objectState = state;
    }
    int getCatogeryCode() override { return category; }
    // Counts instead of drawing, so a test can tell one redraw from none.
    void render() override { ++renders; }
    int category;
    int renders = 0;
};

TEST_F(MapServicesTest, DailyRewardStreakBoundaries) {
    constexpr int kDay = 86400000;
    struct Case {
        const char* name;
        int32_t last;
        int64_t since;
        int dayBefore;
        int dayAfter;
        bool due;
    };
    // More than one day but less than two moves the streak on by one, and more than two days
    // starts it again at 1. Exactly one day and exactly two days both leave the day and the stamp
    // alone. After day 5 the streak returns to 1: 30 hours are 108,000,000 ms, past the 86,400,000
    // of a day.
    const Case cases[] = {
        {"10 h later", 1000, 36000000, 2, 2, false},
        {"exactly a day", 1000, kDay, 2, 2, false},
        {"a day and 1 ms", 1000, kDay + 1, 2, 3, true},
        {"exactly two days", 1000, 2LL * kDay, 2, 2, false},
        {"two days and 1 ms", 1000, 2LL * kDay + 1, 4, 1, true},
        {"day 5, 30 h later", 1000, 30LL * 3600000, 5, 1, true},
        {"across the sign flip", INT32_MAX - 1000, kDay + 5000, 1, 2, true},
    };
    for (const Case& c : cases) {
        host.rewardDays.clear();
        model()->rewardedDay = c.dayBefore;
        model()->rewardTimeStamp = c.last;
        setGameClock(c.last);
        // The advance is 64 bits wide while the stamp is a 32-bit clock. In the last case
        // INT32_MAX - 1000 plus 86,405,000 wraps to a negative time, yet the elapsed time must
        // still come out as just over a day.
        advanceClockMillis(c.since);
        model()->processUserDailyReward(c.last, 99);
        EXPECT_EQ(model()->rewardedDay, c.dayAfter) << c.name;
        EXPECT_EQ(model()->rewardTimeStamp, c.due ? BaseGameLayer::getCurrentTimeinMillis() : c.last)
            << c.name;
        EXPECT_EQ(host.rewardDays, c.due ? std::vector<int>{c.dayAfter} : std::vector<int>{}) << c.name;
    }
}

TEST_F(MapServicesTest, OfflineTotalsBoltsAndArrowOffsets) {
    model()->addOfflineScores(10, 0);
    model()->addOfflineScores(3, 1);
    model()->addOfflineScores(7, 2);
    model()->addOfflineScores(50, 3);
    EXPECT_EQ(model()->offlineTickets, 10);
    EXPECT_EQ(model()->offlineBananas, 3);
    EXPECT_EQ(model()->offlinePoints, 7);

    auto* stall = place(new StallLike(5, 2), 5, 5);
    // Three products of kind 0 only raise the count; the fourth adds a token and sets the count
    // back to 0.
    for (int i = 0; i < 3; ++i) model()->updateBoltsData(stall, 0);
    EXPECT_TRUE(model()->tokenList->empty());
    EXPECT_EQ(model()->ticketProductsCount, 3);
    model()->updateBoltsData(stall, 0);
    EXPECT_EQ(model()->tokenList->count(), 1u);
    EXPECT_EQ(model()->ticketProductsCount, 0);
    // Of these two calls together exactly one adds a token, and the ticket count stays out of it.
    model()->updateBoltsData(stall, 1);
    model()->updateBoltsData(stall, 2);
    EXPECT_EQ(model()->tokenList->count(), 2u);
    EXPECT_EQ(model()->ticketProductsCount, 0);
    EXPECT_EQ(token(1)->currency, 3);
    EXPECT_EQ(token(1)->amount, 1);

    // Angle 0 points along +y and 90 along +x, with negative angles on the -x side. An angle that
    // is no multiple of 45, such as 30, gives no offset.
    const std::pair<int, Point> arrows[] = {{0, {0, 10}},     {45, {10, 10}},     {90, {10, 0}},
                                            {135, {10, -10}}, {180, {0, -10}},    {-45, {-10, 10}},
                                            {-90, {-10, 0}},  {-135, {-10, -10}}, {30, {0, 0}}};
    for (const auto& [angle, offset] : arrows)
        EXPECT_EQ(MapLayer::getArrowMovementPtsBasedOnAngle(angle, true), offset) << angle;
}

TEST_F(MapServicesTest, BubbleRefreshSavesThenRedrawsOnlyIdleStalls) {
    auto* idle = place(new StallLike(5, 2), 5, 5);
    auto* food = place(new StallLike(6, 2), 6, 6);
    auto* cooking = place(new StallLike(5, 3), 7, 7);
    auto* ready = place(new StallLike(6, 4), 8, 8);
    auto* decor = place(new StallLike(2, 2), 9, 9);
    // All five get a bubble first, so a bubble gone after the refresh was removed by it.
    for (StallLike* s : {idle, food, cooking, ready, decor}) s->updateObjectBubble(1);
    model()->updateObjectsBubble();
    EXPECT_EQ(host.saves, (std::vector<bool>{false}));
    // Category 5 or 6 in state 2 is what the refresh picks; another state or category keeps its
    // bubble and is not redrawn.
    for (StallLike* s : {idle, food}) {
        EXPECT_EQ(s->renders, 1);
        EXPECT_EQ(s->getChildByTag(GameObject::kBubbleTag), nullptr);
    }
    for (StallLike* s : {cooking, ready, decor}) {
        EXPECT_EQ(s->renders, 0);
        EXPECT_NE(s->getChildByTag(GameObject::kBubbleTag), nullptr);
    }
}

TEST_F(MapServicesTest, ShortfallDialogOnlyForTheThreeCurrencies) {
    for (int type : {0, 1, 2, 3, -1}) model()->showInsufficientBalanceAlert(type, 10);
    EXPECT_EQ(host.moneyAlerts, (std::vector<std::string>{"0 10", "1 10", "2 10"}));
}

}  // namespace
