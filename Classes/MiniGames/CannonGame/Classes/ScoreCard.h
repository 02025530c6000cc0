#pragma once

#include "MiniGames/CannonGame/Classes/MiniGameDialogKit.h"
#include "engine/nodes/Layer.h"

class FlashFile;
class GameWorld;

namespace engine {
class Label;
class LayerColor;
class Menu;
}  // namespace engine

// The page that ends every show: the score, the tickets it pays into the circus, and the ways on
// (play again, next level, level selection, back to the mode dialogs).
class ScoreCard : public engine::Layer {
public:
    static ScoreCard* createRetained(GameWorld* world, FlashFile* rootLayer);
    void createScorePage();
    void showCurrentScore();
    void scoreAnimationCompleted();
    void showConfirmationScreen();
    void confirmationAction(engine::Ref* sender);
    void replayTheGame();
    void gotToNextLevel();
    void goToLevelSelection();
    void goToSocialGame();
    // Stops the timers and takes the layer down with everything on it.
    void removeAllChildrenWithCleanup(bool cleanup = true) override;
    // Parts of the dialogs no path opens.
    void updateTimeCount(float dt = 0);
    void inAppPurchaseStatus(bool success);

    int getDialogState() const { return dialogState; }
    engine::LayerColor* getScreenLayer() const { return layer; }
    engine::Menu* getPageMenu() const { return pageMenu; }
    engine::Label* getScoreLabel() const { return scoreLabel; }
    const minigame::Dialog& getDialog() const { return dialog; }

private:
    ScoreCard(GameWorld* world, FlashFile* rootLayer);
    ~ScoreCard() override;
    // The page buttons' shared guard: false while one is handled.
    bool takePage();

    engine::LayerColor* layer = nullptr;
    GameWorld* world = nullptr;       // not owned
    FlashFile* flashFile = nullptr;   // not owned
    engine::Menu* pageMenu = nullptr;
    engine::Label* scoreLabel = nullptr;
    bool pageBusy = false;
    bool dialogBusy = false;
    int dialogState = 0;
    minigame::Dialog dialog;
};
