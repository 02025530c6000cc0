/*
 * Keeps the act's daily timing in the persistent store and settles its costs and rewards with the
 * game's balances. Two minute stamps drive the timing: one makes the free performance due again
 * after a day, the other unlocks further levels. Costs and ticket steps come from the retained
 * record; without it the cost is 0 and a score earns no tickets. Banana and ticket changes go
 * through the UI layer's updateScore.
 */
#include "MiniGames/CannonGame/Classes/MiniGameController.h"

#include <algorithm>

#include "MiniGames/CannonGame/Classes/MiniGameTrace.h"
#include "MiniGames/CannonGame/Classes/QzLevelThreshold.h"
#include "MiniGames/CannonGame/Classes/QzMiniGameEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/data/UserDefault.h"
#include "screens/UILayer.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

namespace {

MiniGameController* sharedMiniGame = nullptr;

constexpr const char* kFreeStamp = "chancesLeft";
constexpr const char* kUnlockStamp = "unlockLevel";
constexpr const char* kUnlockCount = "Count_Number";
constexpr int kMinutesPerDay = 1440;

void trace(const char* method) { miniGameTrace("MiniGameController", method); }

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// Values outside the int range stop at its ends instead of wrapping round.
int clampToInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

// Minute stamps live in the store as int: minutes since the epoch fit until the year 6000.
void stamp(const char* key) {
    store()->setIntegerForKey(key, clampToInt(MiniGameController::currentMinute()));
    // Flushing also writes out other values set just before, which getUnlockValue relies on for
    // its count.
    store()->flush();
}

}  // namespace

MiniGameController* MiniGameController::getInstance() {
    if (!sharedMiniGame) sharedMiniGame = new MiniGameController();
    return sharedMiniGame;
}

void MiniGameController::destroyInstance() { engine::safeRelease(sharedMiniGame); }

MiniGameController::~MiniGameController() { engine::safeRelease(miniGameEntity); }

void MiniGameController::setMiniGameEntity(QzMiniGameEntity* entity) { engine::assignRetained(miniGameEntity, entity); }

// Integer division drops the seconds, so a stamp marks the start of its minute.
std::int64_t MiniGameController::currentMinute() { return engine::Clock::nowMicros() / 60'000'000; }

bool MiniGameController::checkForPerformanceAvailable() {
    trace("checkForPerformanceAvailable");
    // A stored -1, also the default, means no free performance has been stamped, so one is due at
    // once.
    if (store()->getIntegerForKey(kFreeStamp, -1) == -1) return true;
    return getTimeValuInMin() > kMinutesPerDay - 1;
}

int MiniGameController::getTimeValuInMin() {
    trace("getTimeValuInMin");
    const int stamped = store()->getIntegerForKey(kFreeStamp, -1);
    // Without a stamp the answer is 1441 minutes, past the one-day limit; getTimeValuInSec
    // likewise gives 86420, beyond 86400.
    if (stamped == -1) return kMinutesPerDay + 1;
    return clampToInt(currentMinute() - stamped);
}

int MiniGameController::getTimeValuInSec() {
    trace("getTimeValuInSec");
    const int stamped = store()->getIntegerForKey(kFreeStamp, -1);
    if (stamped == -1) return 86420;
    // The stamp is widened before multiplying: 30,000,000 minutes make 1.8 billion seconds,
    // already close to the int limit.
    return clampToInt(engine::Clock::nowMicros() / 1'000'000 - static_cast<std::int64_t>(stamped) * 60);
}

void MiniGameController::setNewTime() {
    trace("setNewTime");
    stamp(kFreeStamp);
}

void MiniGameController::resetTime(int) {
    // The argument is ignored; the stamp is set to now, exactly as in setNewTime.
    trace("resetTime");
    stamp(kFreeStamp);
}

int MiniGameController::getUnlockValue() {
    trace("getUnlockValue");
    const int stamped = store()->getIntegerForKey(kUnlockStamp, -1);
    // The first call starts the clock and opens one level.
    if (stamped == -1) {
        setTimerForUnlock();
        store()->setIntegerForKey(kUnlockCount, 1);
        store()->flush();
        return 1;
    }
    const int count = store()->getIntegerForKey(kUnlockCount, 0);
    if (currentMinute() - stamped <= kMinutesPerDay - 1) return count;
    // One call adds one level however long the gap, because the stamp then moves to now: a count
    // of 2 after three days becomes 3, not 5.
    store()->setIntegerForKey(kUnlockCount, count + 1);
    setTimerForUnlock();
    return count + 1;
}

void MiniGameController::setTimerForUnlock() {
    trace("setTimerForUnlock");
    stamp(kUnlockStamp);
}

bool MiniGameController::isBananasSufficientForCurrentMiniGame() {
    trace("isBananasSufficientForCurrentMiniGame");
    const int cost = miniGameEntity ? miniGameEntity->getPerformanceCost() : 0;
    return GameScoreDetails::getInstance()->getBananas() >= cost;
}

void MiniGameController::deductBanana() {
    trace("deductBanana");
    const int cost = miniGameEntity ? miniGameEntity->getPerformanceCost() : 0;
    // The cost is passed as a negative change, and progress is saved straight after when a game
    // controller exists.
    UILayer::getLayer()->updateScore(0, -cost, 0, 0);
    if (GameController::hasInstance()) GameController::getInstance()->saveGameProgress(false);
}

int MiniGameController::earnedTicketAfterLevelCompletion(int score, int) {
    trace("earnedTicketAfterLevelCompletion");
    engine::Array* tables = miniGameEntity ? miniGameEntity->getCostTables() : nullptr;
    engine::Array* table = tables && !tables->empty() ? tables->objectAtIndexAs<engine::Array>(0) : nullptr;
    if (!table || table->empty()) return 0;
    // The steps must be in ascending order of points. With steps at 100, 200 and 300, a score of
    // 250 earns the second step's tickets, 99 earns none, and 300 or more passes the loop and
    // earns the last step's.
    auto step = [&](std::size_t i) { return table->objectAtIndexAs<QzLevelThreshold>(i); };
    if (score < step(0)->getPoints()) return 0;
    const std::size_t steps = table->count();
    for (std::size_t i = 0; i + 1 < steps && i < 6; ++i) {
        if (step(i)->getPoints() <= score && score < step(i + 1)->getPoints()) return step(i)->getTicketStubs();
    }
    return step(steps - 1)->getTicketStubs();
}

int MiniGameController::updateStaticsDetails(int score, int level) {
    trace("updateStaticsDetails");
    const int tickets = earnedTicketAfterLevelCompletion(score, level);
    creditTickets(tickets, 0, 0);
    return tickets;
}

void MiniGameController::updateGameStatistics(int tickets, int bananas, int points) {
    trace("updateGameStatistics");
    creditTickets(tickets, bananas, points);
}

void MiniGameController::creditTickets(int tickets, int bananas, int points) {
    GameScoreDetails* balances = GameScoreDetails::getInstance();
    // Read before the update, so the log line can show the balance on both sides of it.
    const int before = balances->getTicketStubs();
    UILayer::getLayer()->updateScore(tickets, bananas, points, 0);
    // Read by runs of the program: what the act paid into the circus.
    engine::log("cannon act: %d tickets earned, tickets %d -> %d", tickets, before, balances->getTicketStubs());
}
