#pragma once

#include <string>

#include "engine/base/Point.h"
#include "engine/base/Size.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/LayerColor.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine

class AlertViewController;
class BusinessProduct;

// The heads-up display over the circus map: the top bar with the balances, the experience bar,
// the level and the city plate; the bottom menu; the quest column; and every dialog, panel and
// hint of the circus screens as its children. One layer for the whole run.
class UILayer : public engine::LayerColor {
public:
    static UILayer* getLayer();
    // Drops the HUD on quit.
    static void destroyInstance();
    // Loads the HUD sheet drawn for this window's size; both sheets name the same frames, so
    // every loader of them must pick the same one or the last load wins for the whole HUD.
    static void addHudSheet();

    // The HUD stays entered from its construction on, so its children run their actions and
    // timers whether or not it hangs in the scene.
    void onEnter() override {}
    void onExit() override {}
    bool init() override;
    void keyBackClicked() override {}
    void render() {}

    // ---- balances
    // Play: adds the signed amounts, clamps each balance at 0, runs the level rule with the
    // level-up dialog allowed and shows the balances as they then stand.
    void updateScore(int tickets, int bananas, int points, int bolts);
    // Restoring a saved circus: adds without clamping and without bolts; the level rule shows
    // the level-up dialog only when asked to.
    void updateScore(int tickets, int bananas, int points, bool showLevelUp);
    void deductScore(int tickets, int bananas, int points);
    // The XP bar at (value + extra) / total; full when total is 0 or less.
    void updateActivityLoaderBar(float value, float total, float extra);
    engine::Label* createLabel(const char* text, const engine::Size& box, int fontSize);

    // ---- top bar and bottom menu
    void createHud();
    // The map model's once-a-second call: builds the top bar when it is missing.
    using engine::LayerColor::update;
    void update();
    void createOtherControlButtonsOnGameScreen();
    void updateMenuItems();

    // Where income tokens fly: window positions of the three counters, written by createHud.
    engine::Point getTicketsTokenTarget() const { return ticketsTokenTarget; }
    engine::Point getExperienceTokenTarget() const { return experienceTokenTarget; }
    engine::Point getBananasTokenTarget() const { return bananasTokenTarget; }

    // ---- showing and hiding
    void showUIItems();
    void hideUIItems();
    // The bottom menu without its Design and City buttons.
    void showShopIcon();
    void moveControlButtonsOutOfTheScreen(float seconds);
    void moveControlButtonsInTheScreen(float seconds);
    bool checkIfMenuIsOutOfTheScreen() const;
    bool areUIItemsShown() const { return uiItemsShown; }
    bool isQuestColumnVisible() const { return questColumnVisible; }
    void setQuestColumnVisible(bool visible);
    bool isBottomMenuVisible() const { return bottomMenuVisible; }
    void setBottomMenuVisible(bool visible);
    bool isShopIconMenu() const { return shopIconMenu; }

    // ---- buttons
    void ticketPlusAction();
    void bananaPlusAction();
    void storeButtonAction(engine::Ref* sender);
    void freeBananaButtonAction(engine::Ref* sender);
    void getSomeFreeBanana();
    void takeSnapShot(engine::Ref* sender);
    void settingButtonAction(engine::Ref* sender);
    void settingsStopAnimation();
    void goToEditMode(engine::Ref* sender);
    void goToCitySwitchingMode(engine::Ref* sender);
    void questAlert(engine::Ref* sender);

    // ---- the train: the top bar slides out to the right and back
    void trainMoveFarwordAction(engine::Ref* sender);
    void trainMoveBackToscreen();
    void setTrainPosition();
    bool isBarOnScreen() const { return barOnScreen; }
    // The top bar, once built.
    engine::LayerColor* getTrain() const { return topBar; }

    // ---- nothing in the game's flow calls these
    void resetHudBaseLayer();
    void addLayerToScene(engine::Scene* scene);
    static int getCurrentTimeinMillis();
    void animatedBubbleDidAnimation(engine::Sprite* sprite);

    // ---- nodes other screens read
    engine::Menu* getBottomMenu() const { return bottomMenu; }
    engine::MenuItem* getDesignItem() const { return designItem; }
    engine::MenuItem* getFreeBananasItem() const { return freeBananasItem; }
    engine::MenuItem* getCityItem() const { return cityItem; }
    engine::MenuItem* getShopItem() const { return shopItem; }
    engine::ProgressTimer* getXpBar() const { return xpBar; }
    engine::Label* getPointsLabel() const { return pointsLabel; }
    engine::Label* getLevelLabel() const { return levelLabel; }
    engine::Label* getTicketsLabel() const { return ticketsLabel; }
    engine::Label* getBananasLabel() const { return bananasLabel; }
    engine::Label* getCityPlateLabel() const { return cityPlateLabel; }
    // The quest icons' menu (built with the quest icons) and the arrow beside one of them.
    engine::Menu* getQuestColumn() const { return questColumn; }
    void setQuestColumn(engine::Menu* column) { questColumn = column; }
    engine::Sprite* getQuestArrow() const { return questArrow; }
    void setQuestArrow(engine::Sprite* arrow) { questArrow = arrow; }
    // The centre of the icon of in-progress quest `index` in the column's space; (0, 0) when
    // there is none.
    engine::Point getQuestIconPositionForQuestIndex(int index);
    engine::Point getFirstQuestIconPosition() const { return firstQuestIconPosition; }
    float getHudScale() const { return hudScale; }
    float getSettingsOffset() const { return settingsOffset; }

    // ---- object panels and hints
    void loadQuestItems();
    // Sell or Remove on the placement bar: cancels a new purchase, asks before selling a placed one.
    void objectSectionRemoveButton();
    // The open object panel's one-second countdown.
    void updateLabel();
    // The open object panel (construction, production, collection or stock), or null.
    engine::Node* getObjectPanel() const { return objectPanel; }
    void setObjectPanel(engine::Node* panel, bool isStockPanel);
    void removeObjectPanel();
    bool isStockPanelOpen() const { return objectPanel && stockPanel; }
    engine::Node* viewForHintLoop(const std::string& title, const std::string& description);
    void disappearHintView();
    bool isHintShown() const { return hintBubble != nullptr; }

    // The settings panel is folding out or in.
    bool settingsPanelClosing = false;
    // The top bar is sliding; most buttons wait for it.
    bool trainMoving = false;
    // The ship tutorial: started by the level-up, run as the ship tutorial, resumed from a save.
    bool freshShipTutorial = false;
    bool shipTutorialMode = false;
    bool resumeShipTutorial = false;
    // Edit mode and the Shop button may be used while a dialog shows (set by dialog buttons,
    // cleared by every new dialog layer).
    bool editModeFromDialog = false;
    bool shopFromDialog = false;
    bool cookingPanel = false;
    int remainingSeconds = 0;
    float panelDuration = 0;
    float panelStart = 0;
    BusinessProduct* panelProduct = nullptr;
    int citiesOpenedByTravelling = 0;
    bool goToCity = false;
    int targetCity = 0;
    AlertViewController* questDialog = nullptr;


private:
    UILayer();
    ~UILayer() override = default;

    void refreshScoreLabels();
    void removeSettingsPanel();
    bool tutorialRuns() const;
    bool tutorialAllowsShop() const;
    void playWhistle();

    float hudScale = 1;
    float settingsOffset = 0;
    bool wideScreen = false;
    bool settingsOpen = false;
    std::string cityName;
    engine::ProgressTimer* xpBar = nullptr;
    engine::Label* pointsLabel = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* bananasLabel = nullptr;
    engine::MenuItem* designItem = nullptr;
    engine::MenuItem* freeBananasItem = nullptr;
    engine::Label* countdownLabel = nullptr;
    float panelScaleDivisor = 1.0f;
    engine::MenuItem* shopItem = nullptr;
    engine::Menu* bottomMenu = nullptr;
    engine::Menu* questColumn = nullptr;
    engine::MenuItem* cityItem = nullptr;
    engine::LayerColor* topBar = nullptr;
    engine::Label* cityPlateLabel = nullptr;
    bool barOnScreen = true;
    engine::Node* settingsPanel = nullptr;
    engine::Point ticketsTokenTarget;
    engine::Label* ticketsLabel = nullptr;
    engine::Point experienceTokenTarget;
    engine::Point bananasTokenTarget;
    engine::Node* objectPanel = nullptr;
    engine::Sprite* questArrow = nullptr;
    engine::Node* hintBubble = nullptr;
    engine::Menu* editDoneMenu = nullptr;
    engine::Sprite* editBox = nullptr;
    engine::Point firstQuestIconPosition;
    bool stockPanel = false;

    // What the root scene and the tutorial asked to be visible, kept also before the nodes exist.
    bool uiItemsShown = true;
    bool questColumnVisible = true;
    bool bottomMenuVisible = true;
    bool shopIconMenu = false;


    // ---- object panels of placed objects (UILayerObjectPanel.cpp)
public:
    static constexpr int kObjectPanelTag = 10000;
    static constexpr int kStockPanelTag = 11111;
    static constexpr int kHintTag = 121212;
    static constexpr int kTutorialArrowTag = 99999;
    // The free-bananas button sits beside the panel, not on it.
    static constexpr int kFreeBananasTag = 10002;
    void constructionProgressTimer(long durationSeconds, long startSeconds, std::string label, int cheatCostType,
                                   int cheatCost);
    void showObjectCollectionProgressBar(std::string objectId, long durationSeconds, long startSeconds,
                                         std::string label, std::string caption);
    void showObjectCollectionProgressBar(std::string objectId, long durationSeconds, long startSeconds,
                                         std::string label);
    engine::Node* viewForObjectCollection(const std::string& objectId, long durationSeconds, long startSeconds,
                                          const std::string& title, const std::string& caption);
    void moveDownAnimation();
    void constructionSpeedUpTapped(engine::Ref* sender);
    void showFreeBananas();
    void showPopUpArrowOnDialog();
    void showArrowOnDialogWindow();
    engine::Size getObjectCollectionProgressBarSize() const;
    engine::Point getObjectCollectionProgressBarPosition() const;
    // "hh:mm:ss" of a countdown; hours of 10 or more in full.
    static std::string countdownText(int remaining);
    // The open panel's countdown label, or null.
    engine::Label* getCountdownLabel() const { return countdownLabel; }
    // Whole seconds left on the open panel's clock, taken wrap-safe on the game clock.
    int panelSecondsLeft() const;

    // ---- stall panels (UILayerStallPanels.cpp)
public:
    // The cooking panel of the product; the caller has stored the remaining seconds.
    void progressBarAnimation(BusinessProduct* product);
    // The stock panel of a ready product (no countdown); the state stays.
    void createStockBar(BusinessProduct* product);
    // Hurry on the cooking panel, Sell on the stock panel.
    void speedUpbuttontapped(engine::Ref* sender);
    // The stock panel on the HUD, also after the countdown forgot it as the object panel.
    engine::Node* getStockBar() const { return stockBar; }
    void removeStockBar();

    // ---- the placement bar of the selected object (UILayerPlacementBar.cpp)
public:
    static constexpr int kPlacementBarTag = 11111;
    // The bar with the name, Save, Rotate and Sell or Remove; the HUD holds it as a child.
    engine::Node* viewForObjectCreation(bool canRemove, bool canRotate, const char* name);
    void objectSectionSaveButton();
    void objectSectionRotateButton();

    // ---- edit mode and the city button (UILayerEditMode.cpp)
public:
    void editModeDone();
    void hideAllViews(bool entering);
    void removeDoneButton();
    void setBubblesInEditMode(bool visible);
    engine::Sprite* getEditBox() const { return editBox; }

private:
    // The sidebar art shared by the construction, cooking and stock panels.
    engine::Sprite* buildSidebarPanel(int tag, const std::string& title, float titleFont, float titleWidth);
    void addPanelButton(engine::Sprite* panel, const std::string& text, float textWidth, float textHeight,
                        float font, float textY, engine::MenuItem::Callback callback, engine::Ref* carried);
    void addPanelBar(engine::Sprite* panel, const engine::Point& at, float barScale, float fromPercent, float seconds);
    void addPanelCost(engine::MenuItem* button, int costType, int cost);
    void slideInPanel(engine::Node* panel, float from, float seconds);
    void clearTutorialStepForPanel(bool showNext);
    engine::Node* stockBar = nullptr;
    BusinessProduct* stockProduct = nullptr;  // retained while the stock panel shows
    int panelStartMillis = 0;
    int panelDurationMillis = 0;

    // ---- the snapshot (UILayerSnapshot.cpp; takeSnapShot is the camera button above)
public:
    // The dialog queue's snapshot request: adds the snapshot dialog.
    void showSnapshotAlert();

    // ---- the settings fold-out (UILayerSettings.cpp; settingButtonAction and
    // settingsStopAnimation are above). No button of the game reaches it.
public:
    // The fold-in ended: the panel leaves the HUD.
    void settingsViewAnimationDone();
    engine::Node* getSettingsPanel() const { return settingsPanel; }
    bool isSettingsOpen() const { return settingsOpen; }
};
