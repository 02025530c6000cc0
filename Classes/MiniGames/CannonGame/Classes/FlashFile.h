#pragma once

#include <string>

#include "engine/nodes/Layer.h"

class GameWorld;
class PauseScreenMenu;

namespace engine {
class Label;
class Menu;
class Sprite;
}  // namespace engine

// The layer that holds the whole cannon mini-game while it is on screen: the splash with the act's
// title, the sheets loaded a second later, the heads-up display, the playfield, the pause handling
// and the end-of-show photo. The root scene creates it on entering the mini-game splash and
// removes it on leaving the mini-game.
class FlashFile : public engine::Layer {
public:
    static FlashFile* create();

    // Stores the world and marks its show as over.
    void setgameRef(GameWorld* world);
    void setScoreValue(int score, int highScore);
    // The centre label's countdown: 4 is "FIRE!" (hidden again after 1 s).
    void cannonShootTimer(int value);
    // The pause button: toggles the pause menu, unless the show is over or the selection is open.
    void pauseScreen(engine::Ref* sender = nullptr);
    // Back from the background: opens the pause menu during a show, resumes after one.
    void createPauseScreen();
    // The white flash and the photo at the end of a show in flight.
    void getPerfectPose(void* world);
    void showLife(int) {}
    void setshowLevel(int) {}
    void setVisitorCount(int count);
    void setHighScore();
    void setGameTimerValue(const std::string& text);
    void dismissedInApp(bool value);
    void setMode(int mode);

    // The dormant level editor's buttons: the switch (tag 1, "Edit Level" / "Save Level") and,
    // while editing, the wall menu, the balloon menu and the show-time steps (tags 2 to 5). Nothing
    // in the game adds them.
    void addEditorButtons();
    // The switch: only while more than 3 s of the show are left and the performer is at least
    // 1.2 m up.
    void editScreenButtonSelected(engine::Ref* sender = nullptr);
    // Each opens its menu, closing the other; a second press closes it. Only while editing.
    void addBouncyWallOnScren(engine::Ref* sender = nullptr);
    void editBaloonOnScreen(engine::Ref* sender = nullptr);
    void increaseCannonGameTime(engine::Ref* sender = nullptr);
    void decreaseCannonGameTime(engine::Ref* sender = nullptr);
    engine::Menu* getEditorButtonMenu() const { return editorButtonMenu; }
    engine::Layer* getWallEditorMenu() const { return wallEditorMenu; }
    engine::Layer* getBalloonEditorMenu() const { return balloonEditorMenu; }

    void loadSpriteSheets(float dt = 0);
    // Removes the splash picture (the level selection's first opening).
    void removeSplash();
    // Drops the pause menu; safe inside the menu's own handler (the pool frees it at frame end).
    void dropPauseMenu();

    // Not null while the pause menu is open.
    PauseScreenMenu* getPauseMenu() const { return pauseMenu; }
    // Null before the sheets are loaded.
    GameWorld* getWorld() const { return gameWorld; }
    engine::Label* getScoreLabel() const { return scoreLabel; }
    engine::Label* getHighScoreLabel() const { return highScoreLabel; }
    engine::Label* getCentreLabel() const { return centreLabel; }
    engine::Label* getClockLabel() const { return clockLabel; }
    engine::Label* getEndOfShowLabel() const { return endOfShowLabel; }
    engine::Menu* getPauseButtonMenu() const { return pauseButtonMenu; }
    engine::Sprite* getOffScreenIndicator() const { return offScreenIndicator; }
    engine::Sprite* getSplash() const { return splash; }
    bool areSheetsLoaded() const { return sheetsLoaded; }
    // The camera click of the last photo, stopped when the score card opens.
    unsigned int getCameraSoundId() const { return cameraSoundId; }
    // The sheets this layer added (the -hd forms on windows above 480).
    static std::string texturePlist(bool large);
    static std::string osrikPlist(bool large);

protected:
    FlashFile();
    ~FlashFile() override;
    bool init() override;

private:
    void addTextOnFlashScreen();
    void setScoreLabel();
    void addScoreBoard();
    void hideShootLabel(float dt);
    void postCard();
    void removeFlash();
    void openPauseMenu();
    void showEditorButtons(bool editing);
    void closeEditorMenu(engine::Layer*& menu);

    engine::Label* scoreLabel = nullptr;
    engine::Label* visitorLabel = nullptr;
    engine::Label* highScoreLabel = nullptr;
    GameWorld* gameWorld = nullptr;  // a child
    engine::Label* centreLabel = nullptr;
    engine::Label* clockLabel = nullptr;
    engine::Menu* pauseButtonMenu = nullptr;
    PauseScreenMenu* pauseMenu = nullptr;  // one reference
    engine::Sprite* offScreenIndicator = nullptr;
    engine::Label* endOfShowLabel = nullptr;
    engine::Layer* wallEditorMenu = nullptr;
    engine::Layer* balloonEditorMenu = nullptr;
    engine::Menu* editorButtonMenu = nullptr;
    engine::Sprite* splash = nullptr;
    bool sheetsLoaded = false;
    bool largeSheets = false;
    unsigned int cameraSoundId = 0;
};
