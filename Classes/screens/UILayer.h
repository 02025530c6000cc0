#pragma once

#include <string>

#include "engine/base/Point.h"
#include "engine/nodes/LayerColor.h"

namespace engine {
class Menu;
class Sprite;
}  // namespace engine

// The heads-up display over the circus map: balances, buttons, quest icons, the selected object's
// panels and hints. What is here is what the root scene and the balances need; the HUD's own
// drawing comes with the HUD.
class UILayer : public engine::LayerColor {
public:
    static UILayer* getLayer();
    // Drops the HUD on quit.
    static void destroyInstance();

    // Play: adds the signed amounts, clamps each balance at 0 and runs the level check.
    void updateScore(int tickets, int bananas, int points, int bolts);
    // Restoring a saved circus: adds without clamping and without bolts; the level check shows
    // no level-up dialog unless asked to.
    void updateScore(int tickets, int bananas, int points, bool showLevelUp);

    void createHud();
    void createOtherControlButtonsOnGameScreen();
    void showUIItems();
    void hideUIItems();
    bool areUIItemsShown() const { return uiItemsShown; }
    void moveControlButtonsInTheScreen(float duration);
    // The bottom menu without its design and city-switch buttons.
    void showShopIcon();
    // Cancels the placement of a new object.
    void objectSectionRemoveButton();

    // The open object panel's one-second countdown.
    void updateLabel();
    // The open object panel (construction, production, collection or stock), or null.
    engine::Node* getObjectPanel() const { return objectPanel; }
    void setObjectPanel(engine::Node* panel, bool isStockPanel);
    void removeObjectPanel();
    bool isStockPanelOpen() const { return objectPanel && stockPanel; }

    // Hints.
    engine::Node* viewForHintLoop(const std::string& title, const std::string& description);
    void disappearHintView();
    bool isHintShown() const { return hintView != nullptr; }

    // The sliding top bar (the train), when built.
    engine::Node* getTrain() const { return train; }
    void setTrain(engine::Node* node);

    bool isQuestColumnVisible() const { return questColumnVisible; }
    void setQuestColumnVisible(bool visible) { questColumnVisible = visible; }
    bool isBottomMenuVisible() const { return bottomMenuVisible; }
    void setBottomMenuVisible(bool visible) { bottomMenuVisible = visible; }
    bool isShopIconMenu() const { return shopIconMenu; }

    bool settingsPanelClosing = false;
    bool trainMoving = false;
    bool freshShipTutorial = false;
    bool shipTutorialMode = false;
    bool resumeShipTutorial = false;

    int getLabelUpdates() const { return labelUpdates; }
    int getPlacementCancels() const { return placementCancels; }

private:
    UILayer() = default;
    ~UILayer() override = default;

    bool uiItemsShown = true;
    bool questColumnVisible = true;
    bool bottomMenuVisible = true;
    bool shopIconMenu = false;
    bool stockPanel = false;
    engine::Node* objectPanel = nullptr;  // a child
    engine::Node* hintView = nullptr;     // a child
    engine::Node* train = nullptr;        // a child
    int labelUpdates = 0;
    int placementCancels = 0;

    // ---- quest column and quest arrow (UILayerQuestIcons.cpp)
public:
    // Rebuilds the column of quest icons, one per quest in progress, in its present place.
    void loadQuestItems();
    // The centre of the icon of in-progress quest `index` in the column's space; (0, 0) when
    // there is none.
    engine::Point getQuestIconPositionForQuestIndex(int index);
    // True when the quest column has been moved off the screen's left edge.
    bool checkIfMenuIsOutOfTheScreen();
    engine::Menu* getQuestColumn() const { return questColumn; }
    engine::Point getFirstQuestIconPosition() const { return firstQuestIconPosition; }
    // The arrow beside a quest icon; the quest controller sets and clears it.
    engine::Sprite* getQuestArrow() const { return questArrow; }
    void setQuestArrow(engine::Sprite* arrow) { questArrow = arrow; }

private:
    engine::Menu* questColumn = nullptr;  // a child
    engine::Sprite* questArrow = nullptr;  // a child
    engine::Point firstQuestIconPosition;
    // ---- what the dialogs use of edit mode (UILayerDialogSeams.cpp; the HUD's own comes with it)
public:
    // Edit mode and the Shop button may be used while a dialog shows (set by dialog buttons,
    // cleared by every new dialog layer).
    bool editModeFromDialog = false;
    bool shopFromDialog = false;
    void goToEditMode(engine::Ref* sender);
    // Removes the edit-mode box with its Done button.
    void removeDoneButton();
    // The selected object's edit bar.
    engine::Node* viewForObjectCreation(bool editing, bool removable, const std::string& label);
};
