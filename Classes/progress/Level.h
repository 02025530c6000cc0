#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

// One entry of the level table: the level number, the points that reach it and what reaching it pays.
class Level : public engine::Ref {
public:
    explicit Level(engine::Dictionary* entry);

    virtual int getLevelID() const { return levelId; }
    virtual int getRequiredPointsToLevelUp() const { return requiredPoints; }
    virtual int getLevelUpIncomePoints() const { return incomePoints; }
    virtual int getLevelUpIncomeBananas() const { return incomeBananas; }
    virtual int getLevelUpIncomeTicketStubs() const { return incomeTicketStubs; }

private:
    int levelId = 0;
    int requiredPoints = 0;
    int incomePoints = 0;
    int incomeBananas = 0;
    int incomeTicketStubs = 0;
};
