#pragma once

#include <string>

#include "engine/base/Point.h"
#include "engine/nodes/LayerColor.h"

namespace engine {
class Menu;
class Sprite;
}  // namespace engine

class BusinessProduct;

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

    // ---- object panels of placed objects (until the HUD's own panels): they only enter the
    // object-panel state.
public:
    void constructionProgressTimer(long durationSeconds, long startSeconds, std::string label, int cheatCostType,
                                   int cheatCost);
    void showObjectCollectionProgressBar(std::string objectId, long durationSeconds, long startSeconds,
                                         std::string label, std::string caption);
    void showObjectCollectionProgressBar(std::string objectId, long durationSeconds, long startSeconds,
                                         std::string label);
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

    // ---- stall panels (UILayerStallPanels.cpp), until the HUD draws them
public:
    // The cooking panel of the product: enters the object-panel state.
    void progressBarAnimation(BusinessProduct* product);
    // The stock panel of a ready product (no countdown); the state stays.
    void createStockBar(BusinessProduct* product);
    // Whole seconds left on the cooking panel; the stall sets it right before the panel opens.
    int remainingSeconds = 0;

    // ---- the placement bar of the selected object (UILayerPlacementBar.cpp)
public:
    static constexpr int kPlacementBarTag = 11111;
    // The bar with the name, Save, Rotate and Sell or Remove; the HUD holds it as a child.
    engine::Node* viewForObjectCreation(bool canRemove, bool canRotate, const char* name);
};
