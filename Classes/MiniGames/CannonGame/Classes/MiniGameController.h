#pragma once

#include "engine/base/Ref.h"

class QzMiniGameEntity;

// The process-wide holder of the mini-game record and of the current visit's flags.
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

private:
    MiniGameController() = default;
    ~MiniGameController() override;

    bool isPerformance = false;
    bool isPaidRun = false;
    QzMiniGameEntity* miniGameEntity = nullptr;
};
