#pragma once

#include "MiniGames/CannonGame/Classes/MiniGameDialogKit.h"
#include "engine/nodes/Layer.h"

class FlashFile;
class GameWorld;

namespace engine {
class LayerColor;
class MenuItemToggle;
}  // namespace engine

// The screen over a paused show: back to the show, another level or the circus, and the act's
// effects and music switches. The root layer owns it while the director is paused.
class PauseScreenMenu : public engine::Layer {
public:
    static PauseScreenMenu* createRetained();
    void initView(FlashFile* rootLayer, GameWorld* world);
    void getResume(engine::Ref* sender);
    void GoToLevel(engine::Ref* sender);
    void GoToSocialGame(engine::Ref* sender);
    void musicONAndOff(engine::Ref* toggle);
    void sfxONAndOff(engine::Ref* toggle);
    void snapShotONAndOff(engine::Ref* toggle);
    void showConfirmationScreen();
    void confirmationAction(engine::Ref* sender);

    int getDialogState() const { return dialogState; }
    engine::LayerColor* getScreenLayer() const { return layer; }
    const minigame::Dialog& getDialog() const { return dialog; }
    engine::MenuItemToggle* getEffectsToggle() const { return effectsToggle; }
    engine::MenuItemToggle* getMusicToggle() const { return musicToggle; }

private:
    PauseScreenMenu();
    ~PauseScreenMenu() override;
    void creditPerformance();

    GameWorld* world = nullptr;      // not owned
    FlashFile* flashFile = nullptr;  // not owned
    engine::LayerColor* layer = nullptr;
    bool dialogBusy = false;
    minigame::Dialog dialog;
    int dialogState = 0;
    engine::MenuItemToggle* effectsToggle = nullptr;
    engine::MenuItemToggle* musicToggle = nullptr;
};
