#include "screens/TkShop.h"

#include "engine/app/Director.h"
#include "screens/PagedScrollLayer.h"

#include <cstdio>

#include "alerts/AlertViewController.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "screens/UILayer.h"

namespace {
TkShop* instance = nullptr;
}

TkShop* TkShop::getInstance() {
    if (!instance) {
        instance = new TkShop();
        instance->init();
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        instance->setContentSize(win);
    }
    return instance;
}

void TkShop::destroyInstance() {
    if (!instance) return;
    TkShop* shop = instance;
    instance = nullptr;
    shop->release();
}

TkShop::TkShop() = default;
TkShop::~TkShop() {
    if (settingsPanel) settingsPanel->release();
    engine::safeRelease(itemPager);
    engine::safeRelease(tabPager);
}

void TkShop::categoryCallBack(engine::Ref*) {
    ++gridBuilds;
    gridReady = true;
}

void TkShop::settingButtonAction(engine::Ref*) {
    if (settingsPanel) {
        settingsPanel->removeFromParentAndCleanup(true);
        settingsPanel->release();
        settingsPanel = nullptr;
        return;
    }
    settingsPanel = engine::Node::create();
    settingsPanel->retain();
    addChild(settingsPanel, 10);
}

void TkShop::update(float) {
    if (!gridReady) return;
    ++updates;
}

void TkShop::dropNavigatedItem() { navigatedItem = nullptr; }

void TkShop::showInsufficientMoneyAlert(int type, int amount, std::string extra) {
    constexpr int kAlertTypeNeedMoreCurrency = 10;
    insufficientMoneyType = type;
    char message[128];
    std::string title;
    if (type == 1) {
        title = "Need More Bananas";
        std::snprintf(message, sizeof message, "You need %d more bananas to make this Purchase.", amount);
    } else {
        title = "Need More Tickets";
        std::snprintf(message, sizeof message, "You need %d more tickets to make this Purchase.", amount);
    }
    engine::Dictionary* data = engine::Dictionary::create();
    data->setString(title, "alertTitle");
    data->setString(type == 1 ? message + extra : std::string(message), "message");
    data->setString("Normal Methods", "compare");
    AlertViewController* alert = AlertViewController::create();
    if (!alert) return;
    alert->showAlert(kAlertTypeNeedMoreCurrency, data);
    UILayer::getLayer()->addChild(alert, 0);
}

// ---- pagers

PagedScrollLayer* TkShop::getItemPager() {
    if (!itemPager) engine::assignRetained(itemPager, PagedScrollLayer::create());
    return itemPager;
}

PagedScrollLayer* TkShop::getTabPager() {
    if (!tabPager) engine::assignRetained(tabPager, PagedScrollLayer::create());
    return tabPager;
}

// ---- opened at an item from the map

// The cards come with the shop; until then the item is named in the log.
void TkShop::navigateToObject(const std::string& code) { engine::log("shop: navigate to %s", code.c_str()); }
