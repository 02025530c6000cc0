#include "screens/TkShop.h"

#include "engine/app/Director.h"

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
