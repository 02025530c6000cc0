#pragma once

#include <string>

#include "engine/base/Size.h"
#include "engine/nodes/LayerColor.h"

namespace engine {
class Array;
class Label;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

class BaseEntity;
class PagedScrollLayer;
class ShopItemSprite;
class TkBaseScrollLayer;
class TutorialController;

// The shop screen: one layer for the whole run, shown in the shop state. It lists the catalogue's
// placeable objects by tab, the banana packs and conversions and two free offers as cards in a
// two-column grid that pages vertically, with the balances, a close button and the settings
// button. Everything is laid out in a 960 x 640 design space; the root scene places and scales
// the layer for the window.
class TkShop : public engine::LayerColor {
  public:
    // ShopCategoryType: tabs 0 (free offers) to 6 (bananas), filters -1 (all), -2 (new),
    // -3 (featured).
    static constexpr int kFreeTab = 0;
    static constexpr int kStoresTab = 1;
    static constexpr int kActsTab = 5;
    static constexpr int kBananasTab = 6;
    static constexpr int kFilterAll = -1;
    static constexpr int kFilterNew = -2;
    static constexpr int kFilterFeatured = -3;
    static constexpr int kTicketsCounterTag = 7;
    static constexpr int kBananasCounterTag = 6;
    static constexpr int kSettingsButtonTag = 321321;
    static constexpr int kTutorialArrowTag = 100;
    static constexpr float kDesignWidth = 960;
    static constexpr float kDesignHeight = 640;
    static constexpr float kPageStep = 290;
    static constexpr float kCardGap = 10;

    static TkShop* getInstance();
    // Drops the screen on quit.
    static void destroyInstance();

    // Tab, filter or counter handler; with no sender, rebuilds the current tab.
    void categoryCallBack(engine::Ref* sender);
    // A card's tap (the sender is the card's menu item).
    void itemSelectionCallback(engine::Ref* sender);
    void offerWallButtonAction(engine::Ref* sender);
    // Opens the tab of a catalogue object, scrolls to its card and marks it.
    void navigateToObject(const std::string& code);
    void showInsufficientMoneyAlert(int type, int amount, std::string extra);
    void showPromotionalAlert(BaseEntity* entity);
    void closeStore();
    void winControllersCallBack(engine::Ref* sender);
    void settingButtonAction(engine::Ref* sender);
    void removeSettingButtonAction();
    // The root scene's one-second tick in the shop state: the listed cards look for their pictures.
    void update(float dt) override;
    void updateScore();
    void getCategoryList(const std::string& text);
    void doNothingCallBack(engine::Ref* sender);

    // ---- what the root scene, the HUD and the dialogs read and set
    int m_vDefaultSelectPage = 0;
    // Set before entering the shop to navigate: the entry's rebuild then does nothing.
    bool navigationPending = false;

    int getCurrentTab() const { return currentCategory; }
    void setCurrentTab(int tab) { currentCategory = tab; }
    int getCurrentFilter() const { return currentFilter; }
    int getInsufficientMoneyType() const { return shortfallCurrency; }
    void setInsufficientMoneyType(int type) { shortfallCurrency = type; }
    bool isBusy() const { return busy; }
    void setBusy(bool value) { busy = value; }
    bool isSettingsPanelOpen() const { return settingsPanel != nullptr; }
    engine::Sprite* getSettingsPanel() const { return settingsPanel; }
    bool isPanelBusy() const { return panelBusy; }
    void setPanelBusy(bool value) { panelBusy = value; }
    bool getKeepStateOnClose() const { return keepStateOnClose; }
    // Leaving the shop: the pager forgets its touch, the grid stops polling, the pointed card
    // loses its marking.
    void clearTrackedTouch();
    bool isGridReady() const { return hasListedItems; }
    void setGridReady(bool value) { hasListedItems = value; }
    // Unmarks the card that navigateToObject marked and forgets it.
    void dropNavigatedItem();
    ShopItemSprite* getPointedCard() const { return pointedCard; }

    PagedScrollLayer* getItemPager() const { return itemPager; }
    PagedScrollLayer* getTabPager() const { return tabPager; }
    TkBaseScrollLayer* getItemViewport() const { return itemViewport; }
    TkBaseScrollLayer* getTabViewport() const { return tabViewport; }
    // The menus of the current grid in card order (null before the first rebuild).
    engine::Array* getPageLayers() const { return pageLayers; }
    // The card of a page menu (its one item's normal image).
    static engine::Node* cardOf(engine::Node* pageMenu);
    engine::MenuItem* getTabItem(int tab) const;
    engine::MenuItem* getFilterItem(int filter) const;
    engine::Menu* getFilterMenu() const { return filterMenu; }
    engine::Label* getTicketsLabel() const { return ticketsLabel; }
    engine::Label* getBananasLabel() const { return bananasLabel; }
    engine::Label* getPointsLabel() const { return pointsLabel; }
    engine::Label* getLevelLabel() const { return levelLabel; }
    engine::Menu* getSettingsMenu() const { return settingsMenu; }
    engine::Size getViewportSize() const { return viewportSize; }

  private:
    TkShop();
    ~TkShop() override;
    void buildLayout();
    void buildTabs();
    void buildCounters();
    void buildCards();
    void buildOfferCards();
    void buildCurrencyCards();
    void buildObjectCards();
    void placeCard(engine::Node* card, int k, int tag, bool offer);
    void closeSettingsPanel();
    void keepPanelButtonsBelowSettings();
    static TutorialController* runningTutorial();
    void selectCurrencyCard(engine::Node* card);
    void selectObjectCard(ShopItemSprite* card);

    engine::Size shopSize{kDesignWidth, kDesignHeight};
    engine::Size viewportSize;
    engine::Array* tabItems = nullptr;     // retained, index = tab
    engine::Array* filterItems = nullptr;  // retained, -3, -2, -1
    engine::Array* entities = nullptr;     // retained, the current tab's catalogue array
    engine::Label* ticketsLabel = nullptr;
    engine::Label* bananasLabel = nullptr;
    engine::Label* pointsLabel = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Array* pageLayers = nullptr;  // retained
    engine::Menu* filterMenu = nullptr;
    engine::Menu* filterBacks = nullptr;
    TkBaseScrollLayer* itemViewport = nullptr;
    TkBaseScrollLayer* tabViewport = nullptr;
    int shortfallCurrency = -1;
    bool hasListedItems = false;
    int currentCategory = kStoresTab;
    int currentFilter = kFilterAll;
    ShopItemSprite* pointedCard = nullptr;
    engine::Sprite* settingsPanel = nullptr;
    bool busy = false;
    PagedScrollLayer* itemPager = nullptr;
    PagedScrollLayer* tabPager = nullptr;
    engine::Menu* settingsMenu = nullptr;
    bool panelOpen = false;
    bool panelBusy = false;
    bool keepStateOnClose = false;
};
