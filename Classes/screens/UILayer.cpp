#include "screens/UILayer.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "progress/LevelsController.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

namespace {
UILayer* instance = nullptr;
}

UILayer* UILayer::getLayer() {
    if (!instance) {
        instance = new UILayer();
        instance->init();
        instance->setContentSize(engine::Director::getInstance()->getWinSize());
    }
    return instance;
}

void UILayer::destroyInstance() {
    UILayer* layer = instance;
    instance = nullptr;
    if (layer) layer->release();
}

void UILayer::updateScore(int tickets, int bananas, int points, int bolts) {
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    wallet->setTickets(std::max(0, wallet->getTicketStubs() + tickets));
    wallet->setBananas(std::max(0, wallet->getBananas() + bananas));
    wallet->setPoints(std::max(0, wallet->getPoints() + points));
    wallet->setBolts(std::max(0, wallet->getBolts() + bolts));
    LevelsController::getInstance()->updateLevels(true);
}

void UILayer::updateScore(int tickets, int bananas, int points, bool showLevelUp) {
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    wallet->setTickets(wallet->getTicketStubs() + tickets);
    wallet->setBananas(wallet->getBananas() + bananas);
    wallet->setPoints(wallet->getPoints() + points);
    LevelsController::getInstance()->updateLevels(showLevelUp);
}

void UILayer::createHud() {}
void UILayer::createOtherControlButtonsOnGameScreen() {}
void UILayer::showUIItems() { uiItemsShown = true; }
void UILayer::hideUIItems() { uiItemsShown = false; }
void UILayer::moveControlButtonsInTheScreen(float) {}

void UILayer::showShopIcon() {
    bottomMenuVisible = true;
    shopIconMenu = true;
}

void UILayer::objectSectionRemoveButton() { ++placementCancels; }

void UILayer::setObjectPanel(engine::Node* panel, bool isStockPanel) {
    removeObjectPanel();
    objectPanel = panel;
    stockPanel = isStockPanel;
    if (panel) addChild(panel, 5);
}

void UILayer::removeObjectPanel() {
    if (!objectPanel) return;
    objectPanel->removeFromParentAndCleanup(true);
    objectPanel = nullptr;
    stockPanel = false;
}

void UILayer::updateLabel() { ++labelUpdates; }

engine::Node* UILayer::viewForHintLoop(const std::string&, const std::string&) {
    disappearHintView();
    hintView = engine::Node::create();
    addChild(hintView, 50);
    return hintView;
}

void UILayer::disappearHintView() {
    if (!hintView) return;
    hintView->removeFromParentAndCleanup(true);
    hintView = nullptr;
}

void UILayer::setTrain(engine::Node* node) {
    if (train) train->removeFromParentAndCleanup(true);
    train = node;
    if (node) addChild(node, 20);
}
