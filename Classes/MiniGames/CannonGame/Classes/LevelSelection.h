#pragma once

#include "MiniGames/CannonGame/Classes/MiniGameDialogKit.h"
#include "engine/nodes/Layer.h"

class FlashFile;
class GameWorld;

namespace engine {
class LayerColor;
}

// The screen that opens the act and that every level-choice button returns to: first a dialog that
// settles the visit's mode (a free rehearsal, the day's free performance, or one bought with
// bananas), then the grid of that mode's levels. Its layer draws over the world in the root layer.
class LevelSelection : public engine::Layer {
public:
    static LevelSelection* createRetained();
    void initView(FlashFile* rootLayer, GameWorld* world, int type);
    void createView();
    void showConformationScreen();
    void confirmationAction(engine::Ref* sender);
    void levelValue(engine::Ref* sender);
    void GoToSocialGame(engine::Ref* sender);
    void updateTimeCount(float dt = 0);
    bool canProceed();
    // Stops the timers and takes the layer down with everything on it.
    void removeAllChildrenWithCleanup(bool cleanup = true) override;
    void inAppPurchaseStatus(bool success);

    // The countdown's text for a seconds count since the free performance's minute, or empty when
    // the next show is due; "In [5:07:9]".
    static std::string countdownText(int secondsSince);

    int getDialogState() const { return dialogState; }
    engine::LayerColor* getScreenLayer() const { return layer; }
    const minigame::Dialog& getDialog() const { return dialog; }

private:
    LevelSelection() = default;
    ~LevelSelection() override;
    void releaseLock(float dt);
    void stopTimers();
    void returnToCircus();
    void openDialog(int state);

    GameWorld* world = nullptr;  // not owned
    engine::LayerColor* layer = nullptr;
    int type = 0;
    bool pressAllowed = true;
    int dialogState = 0;
    minigame::Dialog dialog;
};
