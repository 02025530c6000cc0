/*
 * Checks the rules the mini-game controller keeps without any screen: tickets by score, payments,
 * the daily free performance and the daily unlocking of levels. SetUp gives the controller a small
 * record with round numbers, and the tests then move the engine's clock by hand and ask again.
 * Stamps and the unlock count persist between calls, so the order of calls and clock moves within
 * a test matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "MiniGames/CannonGame/Classes/QzMiniGameEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/data/UserDefault.h"
#include "shell/GameScoreDetails.h"

namespace {

constexpr std::int64_t kMinute = 60'000'000;  // microseconds

class CircusBridge : public MiniGameFixture {
protected:
    void SetUp() override {
        // Must run first: it destroys the controller singleton, and a record set before that would
        // be lost.
        MiniGameFixture::SetUp();
        // Thresholds 100, 200, ... 700 points paying 10, 20, ... 70 tickets; a cost of 5 bananas.
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setString("5", "performanceCost");
        entry->setString("40", "practiseRewards");
        entry->setString("3,5,7", "performanceLevels");
        engine::Array* cost = engine::Array::create();
        engine::Dictionary* table = engine::Dictionary::create();
        // The keys of the seven steps in rising order: "cost" is the step at 100 points paying 10,
        // "unlock" the one at 700 paying 70.
        const char* steps[] = {"cost", "cheat", "resale", "income", "recurring", "recurringIncome", "unlock"};
        for (int i = 0; i < 7; ++i) {
            engine::Dictionary* step = engine::Dictionary::create();
            step->setString(std::to_string(100 * (i + 1)), "points");
            step->setString(std::to_string(10 * (i + 1)), "ticketStubs");
            table->setObject(step, steps[i]);
        }
        cost->addObject(table);
        entry->setObject(cost, "cost");
        QzMiniGameEntity* record = new QzMiniGameEntity();
        record->setTheEntityValues(entry);
        controller()->setMiniGameEntity(record);
        // Gives up the reference from new once the controller has the record; released earlier,
        // the object would be gone before it was handed over.
        record->release();
    }
    MiniGameController* controller() { return MiniGameController::getInstance(); }
    // A negative number moves the clock back.
    void advanceMinutes(std::int64_t minutes) { engine::Clock::advanceMicros(minutes * kMinute); }
};

// The highest threshold reached decides, with no shares in between: 199 still pays 10 and 200 pays
// 20. Scores above 700 stay at 70, and those under 100, negative ones included, pay nothing.
TEST_F(CircusBridge, TicketsFollowTheFirstTable) {
    const struct {
        int score, tickets;
    } cases[] = {{99, 0}, {100, 10}, {199, 10}, {200, 20}, {699, 60}, {700, 70}, {5000, 70}, {-4, 0}};
    for (const auto& c : cases) EXPECT_EQ(controller()->earnedTicketAfterLevelCompletion(c.score, 3), c.tickets) << c.score;
    EXPECT_EQ(controller()->getMiniGameEntity()->getPerformanceLevels()->count(), 3u);
}

// With a cost of 5, 12 bananas become 7, and 4 are too few. A score of 250 reaches the step at 200
// and pays 20; the rehearsal's 40 then makes 60.
TEST_F(CircusBridge, PaymentsGoThroughTheBalances) {
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    wallet->setBananas(12);
    wallet->setTickets(0);
    EXPECT_TRUE(controller()->isBananasSufficientForCurrentMiniGame());
    controller()->deductBanana();
    EXPECT_EQ(wallet->getBananas(), 7);
    wallet->setBananas(4);
    EXPECT_FALSE(controller()->isBananasSufficientForCurrentMiniGame());
    EXPECT_EQ(controller()->updateStaticsDetails(250, 3), 20);
    EXPECT_EQ(wallet->getTicketStubs(), 20);
    controller()->updateGameStatistics(controller()->getMiniGameEntity()->getPractiseRewards(), 0, 0);
    EXPECT_EQ(wallet->getTicketStubs(), 60);
}

TEST_F(CircusBridge, OneFreePerformanceADay) {
    EXPECT_TRUE(controller()->checkForPerformanceAvailable()) << "never used";
    // With no stamp the age reads just over a day in both units (1440 minutes, 86400 seconds), so
    // a player who never performed has the free show.
    EXPECT_EQ(controller()->getTimeValuInMin(), 1441);
    EXPECT_EQ(controller()->getTimeValuInSec(), 86420);

    controller()->setNewTime();
    EXPECT_FALSE(controller()->checkForPerformanceAvailable());
    // The limit is inclusive: 1439 minutes are too few, 1440 are enough.
    advanceMinutes(1439);
    EXPECT_FALSE(controller()->checkForPerformanceAvailable());
    advanceMinutes(1);
    EXPECT_TRUE(controller()->checkForPerformanceAvailable());

    // A clock gone back: no free performance until a new stamp has aged a full day.
    controller()->setNewTime();
    advanceMinutes(-30);
    EXPECT_LT(controller()->getTimeValuInMin(), 0);
    EXPECT_FALSE(controller()->checkForPerformanceAvailable());
    // Stamps the turned-back time, from which the full day below is counted.
    controller()->resetTime(0);
    advanceMinutes(1440);
    EXPECT_TRUE(controller()->checkForPerformanceAvailable());
}

TEST_F(CircusBridge, StampsSurviveTheWrapOfTheMillisecondClock) {
    // A minute before the game clock's signed 32-bit milliseconds wrap.
    const std::int64_t nowMs = engine::Clock::nowMicros() / 1000;
    // Gives a time whose low 32 bits are 2^31, where a signed 32-bit count jumps from its maximum
    // to its minimum. For 5000000000 ms the division gives 1, so the result is 2 * 2^32 - 2^31 =
    // 6442450944. It may lie before or after the present, which is no matter as the clock is set
    // by hand.
    const std::int64_t wrapMs = (nowMs / 4294967296LL + 1) * 4294967296LL - 2147483648LL;
    engine::Clock::setManual((wrapMs - 60'000) * 1000);
    controller()->setNewTime();
    controller()->setTimerForUnlock();
    engine::UserDefault::getInstance()->setIntegerForKey("Count_Number", 2);
    // The wrap falls one minute into this day, so both stamps lie before it and both readings
    // after it.
    advanceMinutes(1440);
    EXPECT_EQ(controller()->getTimeValuInMin(), 1440);
    EXPECT_TRUE(controller()->checkForPerformanceAvailable());
    EXPECT_EQ(controller()->getUnlockValue(), 3);
}

TEST_F(CircusBridge, LevelsUnlockOneADayAtMost) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    EXPECT_EQ(controller()->getUnlockValue(), 1) << "the first grid";
    EXPECT_EQ(store->getIntegerForKey("Count_Number", 0), 1);
    advanceMinutes(600);
    EXPECT_EQ(controller()->getUnlockValue(), 1);
    // 600 + 840 minutes complete the first day; the earlier query at 600 did not restart the
    // count.
    advanceMinutes(840);
    EXPECT_EQ(controller()->getUnlockValue(), 2);
    advanceMinutes(7 * 1440);
    EXPECT_EQ(controller()->getUnlockValue(), 3) << "a week away opens one level";
    EXPECT_EQ(controller()->getUnlockValue(), 3);
    advanceMinutes(-3000);
    EXPECT_EQ(controller()->getUnlockValue(), 3) << "a clock gone back changes nothing";
    // The 3000 minutes only make up for the step back, and the day after them opens the next
    // level, so the earlier stamp was kept.
    advanceMinutes(3000 + 1440);
    EXPECT_EQ(controller()->getUnlockValue(), 4);
}

}  // namespace
