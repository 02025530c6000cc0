#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

class QzMiniGameEntity;

// The process-wide holder of the mini-game record and of the current visit's flags, the keeper of
// the daily free performance and of the daily level unlock, and the one place where the mini-game
// changes the player's balances.
class MiniGameController : public engine::Ref {
public:
    static MiniGameController* getInstance();
    // Drops the controller on quit.
    static void destroyInstance();

    QzMiniGameEntity* getMiniGameEntity() const { return miniGameEntity; }
    // Keeps a reference to the record.
    void setMiniGameEntity(QzMiniGameEntity* entity);

    bool getIsPerformance() const { return isPerformance; }
    void setIsPerformance(bool value) { isPerformance = value; }
    // The player bought the next performance with bananas.
    bool getIsPaidRun() const { return isPaidRun; }
    void setIsPaidRun(bool value) { isPaidRun = value; }
    int getChances() const { return chances; }

    // A free performance is due: never used, or used at least 1440 whole minutes ago.
    bool checkForPerformanceAvailable();
    // Minutes since the free performance was used (1441 before the first).
    int getTimeValuInMin();
    // Seconds since the minute the free performance was used (86420 before the first).
    int getTimeValuInSec();
    // The free performance is used now.
    void setNewTime();
    void resetTime(int unused);
    // How many performance levels are open: one more at most once a day.
    int getUnlockValue();
    void setTimerForUnlock();
    bool isBananasSufficientForCurrentMiniGame();
    void deductBanana();
    int earnedTicketAfterLevelCompletion(int score, int level);
    int updateStaticsDetails(int score, int level);
    void updateGameStatistics(int tickets, int bananas, int points);
    void showInAppPurchaseCategory() {}
    void updateChanceLeftsOfMiniGame(int count) { chances = count; }

    // Minutes since the epoch on the game's settable clock.
    static std::int64_t currentMinute();

private:
    // Credits the balances through the HUD and logs the tickets before and after.
    void creditTickets(int tickets, int bananas, int points);
    MiniGameController() = default;
    ~MiniGameController() override;

    bool isPerformance = false;
    bool isPaidRun = false;
    int chances = 0;
    QzMiniGameEntity* miniGameEntity = nullptr;
};
