#pragma once

#include "engine/Ref.h"

// The heads-up display over the circus map. For now only the balance update: the one way play
// changes the player's balances.
class UILayer : public engine::Ref {
public:
    static UILayer* getLayer();

    // Play: adds the signed amounts, clamps each balance at 0 and runs the level check.
    void updateScore(int tickets, int bananas, int points, int bolts);
    // Restoring a saved circus: adds without clamping and without bolts; the level check shows
    // no level-up dialog unless asked to.
    void updateScore(int tickets, int bananas, int points, bool showLevelUp);

private:
    UILayer() = default;
};
