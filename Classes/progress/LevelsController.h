#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Array;
}

// The levels still ahead of the player and the level rule that turns points into levels.
class LevelsController : public engine::Ref {
public:
    static LevelsController* getInstance();
    // Drops the controller on quit; the next getInstance() starts empty.
    static void destroyInstance();

    // The levels not yet reached, in catalogue order; the level rule takes them from the front.
    engine::Array* getLevelsArray() const { return levelsArray; }
    // {"code", "label"} of at most five items unlocked at the current level.
    engine::Array* getUnlockItemsArray() const { return unlockItemsArray; }
    void clearUnlockItemsArray();

    // Consumes every level the wallet's points reach, credits their incomes and levels up.
    void updateLevels(bool showDialog);
    void levelUp();
    // Recomputes the placeable records for the current level and rebuilds the unlock list.
    void updateEntityObjects();
    // Adds walking characters on free tiles of the unlocked area, up to the map's limit.
    static void updateAvatars();
    // After a saved level is restored: drops the levels already reached, sets the required points.
    void updateRequiredScore();

private:
    LevelsController();
    ~LevelsController() override;

    int summedIncomePoints = 0;
    int summedIncomeBananas = 0;
    int summedIncomeTickets = 0;
    bool showDialog = false;
    engine::Array* levelsArray = nullptr;
    engine::Array* unlockItemsArray = nullptr;
};
