#pragma once

#include <string>

#include "engine/nodes/LayerColor.h"

class PagedScrollLayer;
class ShopItemSprite;

// The shop screen: a colour layer built once during start-up and kept for the run. For now only
// what the root scene touches when it opens and closes the shop; the cards and tabs come with
// the shop itself.
class TkShop : public engine::LayerColor {
public:
    static TkShop* getInstance();
    // Drops the screen on quit.
    static void destroyInstance();

    // With no sender: rebuilds the grid of the current tab.
    void categoryCallBack(engine::Ref* sender);
    // Toggles the settings panel; with the panel open it closes it.
    void settingButtonAction(engine::Ref* sender);
    // The per-tick poll of the listed cards for downloaded pictures.
    void update(float dt) override;

    bool isSettingsPanelOpen() const { return settingsPanel != nullptr; }
    // Leaving the shop: the pager forgets its touch, the grid stops polling, the pointed card
    // loses its marking.
    void clearTrackedTouch() { trackedTouch = false; }
    bool hasTrackedTouch() const { return trackedTouch; }
    void setTrackedTouch(bool value) { trackedTouch = value; }
    bool isGridReady() const { return gridReady; }
    void setGridReady(bool value) { gridReady = value; }
    void dropNavigatedItem();

    int getCurrentTab() const { return currentTab; }
    void setCurrentTab(int tab) { currentTab = tab; }
    int getGridBuilds() const { return gridBuilds; }
    int getUpdates() const { return updates; }

    // ---- the item grid's and the tab column's pagers (the HUD turns their pages)
    PagedScrollLayer* getItemPager();
    PagedScrollLayer* getTabPager();

private:
    TkShop();
    ~TkShop() override;

    bool trackedTouch = false;
    bool gridReady = false;
    int currentTab = 1;
    int gridBuilds = 0;
    int updates = 0;
    engine::Node* settingsPanel = nullptr;
    ShopItemSprite* navigatedItem = nullptr;

    // ---- the not-enough-currency dialog (bananas for type 1, tickets otherwise)
public:
    void showInsufficientMoneyAlert(int type, int amount, std::string extra);
    int getInsufficientMoneyType() const { return insufficientMoneyType; }

private:
    int insufficientMoneyType = -1;
    PagedScrollLayer* itemPager = nullptr;  // retained
    PagedScrollLayer* tabPager = nullptr;   // retained

    // ---- opened at an item from the map (the tabs and cards come with the shop itself)
public:
    // Opens the tab of the record's category, scrolls to its card and marks it.
    void navigateToObject(const std::string& code);
    // Set before the shop is entered so that it keeps the tab navigateToObject chose.
    bool navigationPending = false;
};
