#include "screens/UILayer.h"

#include <algorithm>

#include "progress/LevelsController.h"
#include "shell/GameScoreDetails.h"

UILayer* UILayer::getLayer() {
    static UILayer* layer = new UILayer();
    return layer;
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
