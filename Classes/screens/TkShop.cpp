/*
 * Builds the fixed frame of the shop screen, writes the balances into its counters, and handles
 * closing the shop and folding the settings panel in and out. getInstance creates the single layer
 * and runs buildLayout, which places the bars, backgrounds and scroll areas, then the tabs and
 * filters, then the counters. Tabs, filters and the two balance bars share one handler,
 * categoryCallBack, and are told apart by their tags. The panel exists only while it is open:
 * settingButtonAction creates and retains it, and closeSettingsPanel removes and releases it.
 */
#include "screens/TkShop.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "screens/CounterLabel.h"
#include "screens/PagedScrollLayer.h"
#include "screens/SettingsView.h"
#include "screens/TkBaseScrollLayer.h"
#include "screens/TkStoreCategory.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

namespace {
// Holds the reference that came from new, so the shop outlives being removed from its parent;
// destroyInstance gives it back.
TkShop* instance = nullptr;

constexpr float W = TkShop::kDesignWidth;
constexpr float H = TkShop::kDesignHeight;

bool smallWindow() { return engine::Director::getInstance()->getWinSize().width == 480; }
const char* counterFont() { return smallWindow() ? "Arial" : "Fonts/FOO.ttf"; }

// The screen is drawn at half size 480 wide: there the counters are set larger, in boxes as tall as
// the bar's face, and a long amount steps down so it stays inside its box.
engine::Label* counterLabel(engine::Node* bar, engine::Size box, float x) {
    // The label becomes a child of the bar, so x and the height are in the bar's own units and the
    // text moves with the bar.
    const engine::Size size = bar->getContentSize();
    if (smallWindow()) box.height = size.height * 0.8f;
    engine::Label* label = CounterLabel::create(smallWindow() ? 26 : 18, box, counterFont());
    label->setPosition(engine::Point(x, size.height * 0.5f));
    bar->addChild(label, 1);
    return label;
}

// An inert picture in a menu (the top bar, the filter backs).
engine::MenuItemSprite* inertItem(const std::string& file, bool flipX, TkShop* shop) {
    // flipX lets one picture serve as both the left and the right half of a bar.
    engine::Sprite* picture = engine::Sprite::create(file);
    picture->setFlipX(flipX);
    return engine::MenuItemSprite::create(picture, nullptr, shop,
                                          engine::menuSelector(&TkShop::doNothingCallBack));
}
}  // namespace

TkShop* TkShop::getInstance() {
    // The pointer is set before buildLayout runs, so a getInstance call made during the build gets
    // this same object instead of starting a second one.
    if (!instance) {
        instance = new TkShop();
        instance->buildLayout();
    }
    return instance;
}

void TkShop::destroyInstance() {
    if (!instance) return;
    // Removing the shop from its parent drops only the parent's reference; the final release
    // balances the new in getInstance. The static pointer is cleared first, so a repeated call
    // returns at once.
    TkShop* shop = instance;
    instance = nullptr;
    shop->removeFromParentAndCleanup(true);
    shop->release();
}

TkShop::TkShop() = default;

// Only what the shop retained itself is released. The labels, menus and pagers are plain pointers
// to nodes that the layer's own tree keeps alive.
TkShop::~TkShop() {
    engine::safeRelease(tabItems);
    engine::safeRelease(filterItems);
    engine::safeRelease(entities);
    engine::safeRelease(pageLayers);
    engine::safeRelease(settingsPanel);
}

void TkShop::buildLayout() {
    // Alpha 0 makes the layer itself invisible, leaving just its children to be seen.
    initWithColor(engine::Color4B(255, 255, 255, 0), W, H);

    // The picture and its mirror image meet in the middle because the padding is 0. The bar's z of
    // 2 keeps it under the title and counters at 3 and the settings menu at 4.
    engine::Menu* topBar = engine::Menu::create(
        {inertItem("Store/New/Hud1.png", false, this), inertItem("Store/New/Hud1.png", true, this)});
    topBar->alignItemsHorizontallyWithPadding(0);
    topBar->setPosition(engine::Point(W * 0.5f, H * 0.9375f));
    addChild(topBar, 2);

    viewportSize = engine::Size(W * 0.70833f, H * 0.7425f);
    itemViewport = TkBaseScrollLayer::create();
    itemViewport->setContentSize(viewportSize);
    itemViewport->setPosition(engine::Point(W * 0.2688f, H * 0.03125f));
    addChild(itemViewport, 1);

    // One picture makes both backgrounds: flipped upside down for the lower half, upright for the
    // upper.
    engine::Sprite* lowerBackground = engine::Sprite::create("Store/New/Navigation_Bg1.png");
    lowerBackground->setFlipY(true);
    lowerBackground->setPosition(engine::Point(480, 140));
    addChild(lowerBackground, 0);
    engine::Sprite* upperBackground = engine::Sprite::create("Store/New/Navigation_Bg1.png");
    upperBackground->setPosition(engine::Point(480, 420));
    addChild(upperBackground, 0);

    // The autoreleased pager is kept alive by addChild below, so itemPager is not an owning
    // pointer.
    itemPager = new PagedScrollLayer();
    itemPager->autorelease();
    itemPager->init();
    itemPager->setContentSize(engine::Size(viewportSize.width, kPageStep));
    itemPager->setPosition(engine::Point(0, 0));
    itemViewport->addChild(itemPager);

    engine::Sprite* title = engine::Sprite::create("Store/New/Buttons_Icons/Texts/Shop_Title.png");
    // The sprite is placed by its centre, so half its width is added to keep the left edge at 19.2
    // whatever the picture's width.
    title->setPosition(engine::Point(W * 0.02f + title->getContentSize().width * 0.5f, H * 0.9375f));
    addChild(title, 3);

    buildTabs();
    buildCounters();
    // Has to follow buildCounters, which creates the labels written here.
    updateScore();
}

void TkShop::buildTabs() {
    tabViewport = TkBaseScrollLayer::create();
    tabViewport->setContentSize(engine::Size(W * 0.2396f, H * 0.8281f));
    tabViewport->setPosition(engine::Point(W * 0.01f, H * 0.0162f));
    addChild(tabViewport, 1);

    // tabItems is retained for getTabItem, while tabMenus is a temporary list handed to the pager.
    tabItems = engine::Array::createRetained();
    engine::Array* tabMenus = engine::Array::create();
    const float viewportHeight = tabViewport->getContentSize().height;
    for (int j = 0; j <= kBananasTab; ++j) {
        TkStoreCategory* face = TkStoreCategory::create(j, false);
        engine::MenuItemSprite* item =
            engine::MenuItemSprite::create(face, nullptr, TkStoreCategory::create(j, true), this,
                                           engine::menuSelector(&TkShop::categoryCallBack));
        // The tag is the tab number, which also equals the item's index in tabItems.
        item->setTag(j);
        tabItems->addObject(item);
        engine::Menu* menu = engine::Menu::createWithItem(item);
        const float tabHeight = face->getContentSize().height;
        // Tabs stack downwards from the viewport's top with a gap of 20. With a viewport about 530
        // high and tabs 60 high, tab 0 is centred at 500 and tab 1 at 420.
        menu->setPosition(
            engine::Point(W * 0.127f, viewportHeight - j * (tabHeight + 20) - tabHeight * 0.5f));
        tabMenus->addObject(menu);
    }
    tabPager = new PagedScrollLayer();
    tabPager->autorelease();
    tabPager->initWithLayers(tabMenus, 0, 4);
    tabPager->setContentSize(engine::Size(tabViewport->getContentSize().width, 30));
    tabPager->setShowPagesIndicator(false);
    tabPager->updatePages();
    tabPager->setPosition(engine::Point(0, 0));
    tabViewport->addChild(tabPager);

    // These plates share position and z with filterMenu, so they are added first in order to lie
    // beneath it.
    filterBacks = engine::Menu::create({inertItem("Store/254x62-1.png", false, this),
                                        inertItem("Store/254x62-1.png", false, this),
                                        inertItem("Store/254x62-1.png", false, this)});
    filterBacks->alignItemsHorizontallyWithPadding(0);
    filterBacks->setPosition(engine::Point(W * 0.62f, H * 0.82f));
    addChild(filterBacks, 3);

    filterItems = engine::Array::createRetained();
    std::vector<engine::MenuItem*> filters;
    // Counting down from -1 to -3 puts "all" leftmost, then "new", then "featured".
    for (int i = kFilterAll; i >= kFilterFeatured; --i) {
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(
            TkStoreCategory::create(i, false), nullptr, TkStoreCategory::create(i, true), this,
            engine::menuSelector(&TkShop::categoryCallBack));
        item->setTag(i);
        filters.push_back(item);
    }
    // Stored in reverse of the screen order, giving -3, -2, -1; getFilterItem computes its index
    // from that order.
    for (auto it = filters.rbegin(); it != filters.rend(); ++it) filterItems->addObject(*it);
    filterMenu = engine::Menu::createWithItems(filters);
    filterMenu->alignItemsHorizontallyWithPadding(50);
    filterMenu->setPosition(engine::Point(W * 0.62f, H * 0.82f));
    addChild(filterMenu, 3);
}

void TkShop::buildCounters() {
    engine::MenuItemImage* settings =
        engine::MenuItemImage::create("UI_Images/Settings.png", "UI_Images/Settings.png", this,
                                      engine::menuSelector(&TkShop::settingButtonAction));
    // keepPanelButtonsBelowSettings finds the button by this tag.
    settings->setTag(kSettingsButtonTag);
    engine::MenuItemImage* close =
        engine::MenuItemImage::create("Store/New/Close_icon.png", "Store/New/Close_icon.png", this,
                                      engine::menuSelector(&TkShop::winControllersCallBack));
    // The wider box must be set before the row is aligned, since the alignment uses each item's
    // width.
    close->setContentSize(engine::Size(close->getContentSize().width + 20, close->getContentSize().height));
    settingsMenu = engine::Menu::create({settings, close});
    settingsMenu->alignItemsHorizontallyWithPadding(0);
    settingsMenu->setPosition(engine::Point(W * 0.91f, H * 0.935f));
    addChild(settingsMenu, 4);

    engine::MenuItemImage* tickets =
        engine::MenuItemImage::create("Store/New/TicketsBar.png", "Store/New/TicketsBar.png", this,
                                      engine::menuSelector(&TkShop::categoryCallBack));
    // Tag 7 lies just past the last tab, 6, so it cannot be mistaken for one. The banana counter's
    // tag is 6, the same number as the bananas tab.
    tickets->setTag(kTicketsCounterTag);
    engine::MenuItemImage* bananas =
        engine::MenuItemImage::create("Store/New/BananasBar.png", "Store/New/BananasBar.png", this,
                                      engine::menuSelector(&TkShop::categoryCallBack));
    bananas->setTag(kBananasCounterTag);
    engine::Menu* counters = engine::Menu::create({tickets, bananas});
    counters->alignItemsHorizontallyWithPadding(W * 0.025666f);
    counters->setPosition(engine::Point(W * 0.6f, H * 0.9375f));
    addChild(counters, 3);
    ticketsLabel = counterLabel(tickets, engine::Size(90, 20), tickets->getContentSize().width * 0.5925f);
    bananasLabel = counterLabel(bananas, engine::Size(90, 20), bananas->getContentSize().width * 0.5925f);

    engine::Sprite* xpBar = engine::Sprite::create("Store/New/XpBar.png");
    xpBar->setPosition(engine::Point(W * 0.25f, H * 0.9375f));
    addChild(xpBar, 3);
    const engine::Size xp = xpBar->getContentSize();
    pointsLabel = counterLabel(xpBar, engine::Size(120, 20), xp.width * 0.5925f);
    // The level sits in the left part of the bar. For a bar of 290 by 40 the box is 72.5 by 20,
    // centred at x 50; in a 480 wide window counterLabel replaces the height with 32.
    levelLabel = counterLabel(xpBar, engine::Size(xp.width * 0.25f, xp.height * 0.5f), xp.width / 5.8f);
    levelLabel->setColor(engine::Color3B::black());
}

// Copies the current amounts into the labels; they do not follow later changes, so call this again
// after a balance, the points or the level changes. The labels must already exist.
void TkShop::updateScore() {
    GameScoreDetails* score = GameScoreDetails::getInstance();
    char text[48];
    std::snprintf(text, sizeof text, "%d", score->getTicketStubs());
    ticketsLabel->setString(text);
    std::snprintf(text, sizeof text, "%d", score->getBananas());
    bananasLabel->setString(text);
    std::snprintf(text, sizeof text, "%d/%d", score->getPoints(), score->getRequiredPoints());
    pointsLabel->setString(text);
    std::snprintf(text, sizeof text, "%d", score->getCurrentLevel());
    levelLabel->setString(text);
}

void TkShop::clearTrackedTouch() {
    if (itemPager) itemPager->clearTrackedTouch();
}

engine::MenuItem* TkShop::getTabItem(int tab) const {
    // Gives null before the tabs are built and for any number outside 0 to 6, including the
    // filters' negative values and the tickets counter's 7.
    if (!tabItems || tab < 0 || tab >= static_cast<int>(tabItems->count())) return nullptr;
    return tabItems->objectAtIndexAs<engine::MenuItem>(static_cast<std::size_t>(tab));
}

engine::MenuItem* TkShop::getFilterItem(int filter) const {
    // Kept in the order -3, -2, -1.
    const int index = filter + 3;
    // Filter -3 gives index 0 and -1 gives 2; a tab number such as 0 gives 3, which is out of
    // range and returns null.
    if (!filterItems || index < 0 || index >= static_cast<int>(filterItems->count())) return nullptr;
    return filterItems->objectAtIndexAs<engine::MenuItem>(static_cast<std::size_t>(index));
}

// ---- leaving, closing, the settings panel

void TkShop::closeStore() {
    DeviceHandler* device = DeviceHandler::getInstance();
    device->playEffect(device->getCachePath() + "Images" + "/Ticket_Kalimba_01.wav");
    retain();  // the shop may be inside its own menu's handler
    removeFromParentAndCleanup(true);
    // keepStateOnClose suppresses the return to the circus state for one close only, as it is
    // reset right after. The reset stays ahead of release, which could drop the last reference.
    // hasInstance avoids creating a controller just to close the shop.
    if (!keepStateOnClose && GameController::hasInstance())
        GameController::getInstance()->setState(GameStateCircus);
    keepStateOnClose = false;
    release();
}

// The close button's handler, ignored while a tutorial runs. The panel can still be removed after
// closeStore because the singleton's reference keeps the shop alive.
void TkShop::winControllersCallBack(engine::Ref*) {
    if (runningTutorial()) return;
    UILayer::getLayer()->showUIItems();
    closeStore();
    removeSettingButtonAction();
}

// Needs an open panel; both callers check settingsPanel first. The member is cleared before the
// node is removed, so isSettingsPanelOpen already answers false during removal. The release
// matches the retain in settingButtonAction, and panelBusy stays true until setPanelBusy clears
// it.
void TkShop::closeSettingsPanel() {
    panelBusy = true;
    panelOpen = false;
    engine::Sprite* panel = settingsPanel;
    settingsPanel = nullptr;
    panel->removeFromParentAndCleanup(true);
    panel->release();
}

void TkShop::settingButtonAction(engine::Ref*) {
    if (runningTutorial()) return;
    // The same button toggles: a tap while the panel is showing just closes it.
    if (settingsPanel) {
        closeSettingsPanel();
        return;
    }
    if (panelOpen) return;
    panelBusy = true;
    const float width = engine::Director::getInstance()->getWinSize().width;
    // Scale and height are picked by exact window width; any other width keeps full scale and
    // 0.701. At 800 the scale is about 0.833.
    float scaleX = 1, scaleY = 1, yFactor = 0.701f;
    if (width == 800) {
        scaleX = scaleY = 800.0f / 960.0f;
        yFactor = 0.771f;
    } else if (width == 854) {
        scaleX = scaleY = 854.0f / 960.0f;
        yFactor = 0.751f;
    } else if (width == 960 || width == 1024 || width == 1280) {
        scaleX = 0.9f;
        scaleY = 0.7f;
        yFactor = 0.771f;
    }
    settingsPanel = engine::Sprite::create("UI_Images/settings_BG6.png");
    // A second reference besides the parent's, so the pointer stays valid until closeSettingsPanel
    // releases it.
    settingsPanel->retain();
    settingsPanel->setScaleX(scaleX);
    settingsPanel->setScaleY(scaleY);
    addChild(settingsPanel, 3);
    SettingsView::createFbFriendsInvite(settingsPanel);
    settingsPanel->setPosition(engine::Point(W * 0.91f - 40, yFactor * H));
    // Drawn near full size at 800 and 854 the board ran above the window's top: it hangs from the
    // shop's top edge, which is the window's there.
    if (width == 800 || width == 854)
        settingsPanel->setPositionY(H - settingsPanel->getContentSize().height * scaleY * 0.5f);
    // Runs last because it measures the panel's buttons at their final scale and position.
    keepPanelButtonsBelowSettings();
    panelOpen = true;
}

void TkShop::keepPanelButtonsBelowSettings() {
    // The wider windows' y factor puts the fold-out's top button under the Settings button, which
    // stands above the panel; the panel drops until that button shows whole.
    const engine::Node* settings = settingsMenu->getChildByTag(kSettingsButtonTag);
    if (!settings) return;
    // Going through world space brings the button's lower edge into the shop's coordinates, so it
    // can be compared with items nested in the scaled panel.
    const float buttonBottom = convertToNodeSpace(settings->convertToWorldSpace(engine::Point())).y;
    // Starts far below everything, so a panel without menu items is never moved.
    float top = -1e9f;
    for (engine::Node* child : settingsPanel->getChildren()) {
        auto* menu = dynamic_cast<engine::Menu*>(child);
        if (!menu) continue;
        for (engine::Node* item : menu->getChildren()) {
            const engine::Point high(0, item->getContentSize().height);
            top = std::max(top, convertToNodeSpace(item->convertToWorldSpace(high)).y);
        }
    }
    constexpr float gap = 4;
    // With the button's bottom at 560 and the highest item's top at 580, the panel drops by 24,
    // leaving that top at 556, exactly the gap below. A panel that is already low enough stays
    // put.
    if (top > buttonBottom - gap)
        settingsPanel->setPositionY(settingsPanel->getPositionY() - (top - buttonBottom + gap));
}

void TkShop::removeSettingButtonAction() {
    engine::logDebug("TkShop::%s", "removeSettingButtonAction");
    // Without an open panel this does nothing, so callers need not check first.
    if (settingsPanel) closeSettingsPanel();
}

void TkShop::getCategoryList(const std::string&) {}

void TkShop::doNothingCallBack(engine::Ref*) {}
