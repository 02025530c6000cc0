#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "progress/Level.h"
#include "progress/LevelsController.h"
#include "screens/UILayer.h"
#include "shell/GameScoreDetails.h"

namespace {

// Levels built straight from dictionaries: {"id", "points", "income": {"points", "gems", "ticketStubs"}}.
void addLevel(int id, int points, int incomePoints = 0, int bananas = 0, int tickets = 0, bool income = true) {
    engine::Dictionary* entry = engine::Dictionary::createRetained();
    entry->setString(std::to_string(id), "id");
    entry->setString(std::to_string(points), "points");
    if (income) {
        engine::Dictionary* pay = engine::Dictionary::createRetained();
        pay->setString(std::to_string(incomePoints), "points");
        pay->setString(std::to_string(bananas), "gems");
        pay->setString(std::to_string(tickets), "ticketStubs");
        entry->setObject(pay, "income");
        pay->release();
    }
    Level* level = new Level(entry);
    LevelsController::getInstance()->getLevelsArray()->addObject(level);
    level->release();
    entry->release();
}

std::vector<int> pendingIds() {
    std::vector<int> ids;
    for (engine::Ref* object : *LevelsController::getInstance()->getLevelsArray()) {
        ids.push_back(static_cast<Level*>(object)->getLevelID());
    }
    return ids;
}

TEST(LevelsController, FirstCheckTakesLevelOneAndSetsTheNextRequirement) {
    addLevel(1, 0);
    addLevel(2, 20, 0, 1, 100);
    addLevel(3, 50);
    LevelsController::getInstance()->updateLevels(true);
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    EXPECT_EQ(wallet->getCurrentLevel(), 1);
    EXPECT_EQ(wallet->getRequiredPoints(), 20);
    EXPECT_EQ(pendingIds(), (std::vector<int>{2, 3}));
    EXPECT_EQ(wallet->getTicketStubs(), 0);  // level 1 pays nothing
}

TEST(LevelsController, SeveralLevelsAtOnceSumTheirIncomes) {
    addLevel(1, 0);
    addLevel(2, 10, 1, 1, 100);
    addLevel(3, 20, 2, 0, 200);
    addLevel(4, 30, 0, 3, 300);
    addLevel(5, 1000);
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    LevelsController::getInstance()->updateLevels(false);
    wallet->setPoints(65);  // 10 + 20 + 30 and 5 over
    LevelsController::getInstance()->updateLevels(false);
    EXPECT_EQ(wallet->getCurrentLevel(), 4);
    EXPECT_EQ(wallet->getRequiredPoints(), 1000);
    EXPECT_EQ(wallet->getPoints(), 5 + 1 + 2);  // the rest plus the incomes' points, not checked again
    EXPECT_EQ(wallet->getBananas(), 4);
    EXPECT_EQ(wallet->getTicketStubs(), 600);
}

TEST(LevelsController, ConsumingTheLastLevelKeepsTheLevel) {
    addLevel(1, 0, 0, 0, 0, false);
    LevelsController::getInstance()->updateLevels(true);
    EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentLevel(), 0);
    EXPECT_TRUE(pendingIds().empty());
    GameScoreDetails::getInstance()->setPoints(500);
    LevelsController::getInstance()->updateLevels(true);  // an empty table stops the rule
    EXPECT_EQ(GameScoreDetails::getInstance()->getPoints(), 500);
}

TEST(LevelsController, RequiredScoreAfterARestoredLevel) {
    addLevel(1, 0);
    addLevel(2, 20);
    addLevel(3, 50);
    addLevel(4, 90);
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    wallet->setCurrentLevel(2);
    wallet->setRequiredPoints(7);
    LevelsController::getInstance()->updateRequiredScore();
    EXPECT_EQ(pendingIds(), (std::vector<int>{3, 4}));
    EXPECT_EQ(wallet->getRequiredPoints(), 50);
    LevelsController::getInstance()->updateRequiredScore();  // nothing reached: left as it is
    EXPECT_EQ(wallet->getRequiredPoints(), 50);
}

TEST(UILayerScore, PlayClampsEveryBalanceAndRestoringDoesNot) {
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    wallet->setRequiredPoints(1000000);
    wallet->setTickets(100);
    wallet->setBananas(5);
    wallet->setBolts(2);
    UILayer::getLayer()->updateScore(-150, -1, 10, -3);
    EXPECT_EQ(wallet->getTicketStubs(), 0);
    EXPECT_EQ(wallet->getBananas(), 4);
    EXPECT_EQ(wallet->getPoints(), 10);
    EXPECT_EQ(wallet->getBolts(), 0);
    UILayer::getLayer()->updateScore(-50, -10, 0, false);
    EXPECT_EQ(wallet->getTicketStubs(), -50);
    EXPECT_EQ(wallet->getBananas(), -6);
}

}  // namespace
