/*
 * Changes the player's balances through the HUD and checks that the wallet and the labels agree
 * afterwards. The tests fill the wallet with setWallet, call one of the HUD's score methods, and
 * read the results from GameScoreDetails and the label and bar nodes. Two variants of updateScore
 * are told apart: the one taking four integers stops balances at zero, the one ending in a bool
 * lets them go negative. The wallet must be set before the call, since the amounts are added to
 * what it holds.
 */
#include <gtest/gtest.h>

#include "screens/HudFixture.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/text/Label.h"

namespace {

class UILayerScore : public HudFixture {};

// An empty level table keeps the level rule out of the balances.
TEST_F(UILayerScore, BalanceTable) {
    // Amounts are signed changes to a wallet of 100 tickets, 200 bananas, 30 points and 7 bolts.
    // Charging 500 bananas gives 200 - 500 = -300, which the integer variant stores as 0, while
    // restoring -150 tickets keeps 100 - 150 = -50.
    struct Case {
        const char* name;
        bool play;  // the four-integer variant, else the restoring one
        int tickets, bananas, points, bolts;
        int expTickets, expBananas, expPoints, expBolts;
    } cases[] = {
        {"bananas charged beyond the balance", true, 0, -500, 0, 0, 100, 0, 30, 7},
        {"tickets clamped alone", true, -101, 1, 0, 0, 0, 201, 30, 7},
        {"points clamped alone", true, 5, 0, -31, 0, 105, 200, 0, 7},
        {"bolts clamped alone", true, 0, 0, 0, -8, 100, 200, 30, 0},
        {"bolts credited", true, 0, 0, 0, 3, 100, 200, 30, 10},
        {"restoring leaves a negative", false, -150, -201, 0, 0, -50, -1, 30, 7},
        {"restoring never touches bolts", false, 1, 2, 3, 0, 101, 202, 33, 7},
    };
    makeHud();
    LevelsController::getInstance()->getLevelsArray()->removeAllObjects();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One HUD serves the whole table, so the wallet is refilled to keep each row independent
        // of the one before.
        setWallet(4, 30, 1000, 100, 200, 7);
        if (c.play) {
            game->hud->updateScore(c.tickets, c.bananas, c.points, c.bolts);
        } else {
            // The type of the last argument picks the variant: false selects the restoring one,
            // while an integer 0 would be taken as a bolt amount. The row's bolts are therefore
            // not passed.
            game->hud->updateScore(c.tickets, c.bananas, c.points, false);
        }
        GameScoreDetails* wallet = GameScoreDetails::getInstance();
        EXPECT_EQ(wallet->getTicketStubs(), c.expTickets);
        EXPECT_EQ(wallet->getBananas(), c.expBananas);
        EXPECT_EQ(wallet->getPoints(), c.expPoints);
        EXPECT_EQ(wallet->getBolts(), c.expBolts);
        EXPECT_EQ(game->hud->getTicketsLabel()->getString(), std::to_string(c.expTickets));
        EXPECT_EQ(game->hud->getBananasLabel()->getString(), std::to_string(c.expBananas));
    }
}

// Amounts to deduct are given as positive numbers. Tickets go from 100 to 60 and points from 30 to
// 25; 300 bananas against 200 stop at 0, and the bolts stay untouched.
TEST_F(UILayerScore, DeductChargesTheThreeCurrencies) {
    makeHud();
    setWallet(4, 30, 1000, 100, 200, 7);
    game->hud->deductScore(40, 300, 5);
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    EXPECT_EQ(wallet->getTicketStubs(), 60);
    EXPECT_EQ(wallet->getBananas(), 0);
    EXPECT_EQ(wallet->getPoints(), 25);
    EXPECT_EQ(wallet->getBolts(), 7);
}

TEST_F(UILayerScore, SumsStopAtTheEndOfTheRange) {
    makeHud();
    setWallet(4, 30, 1000, INT32_MAX - 5, 0, 0);
    // The plain sum would pass the largest 32-bit value by 5, and signed overflow is undefined in
    // C++, so the balance has to stop at the limit.
    game->hud->updateScore(10, 0, 0, 0);
    EXPECT_EQ(GameScoreDetails::getInstance()->getTicketStubs(), INT32_MAX);
}

// Level 2's income points would reach level 3 if the rule ran a second time on one update.
TEST_F(UILayerScore, OneLevelRuleRunPerUpdateAndTheLabelsShowItsOutcome) {
    struct Case {
        const char* name;
        int variant;  // 0: play, 1: restoring with the dialog, 2: restoring without it
        bool dialog;
    } cases[] = {{"play", 0, true}, {"restoring, dialog allowed", 1, true}, {"restoring, no dialog", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetSingletons();
        makeHud();
        // Ten points meet the 10 that level 1 requires. Level 2 then brings 10 points, 1 banana
        // and 5 tickets, so the wallet ends at 10 of 10, just enough for another level if the rule
        // ran again.
        addLevel(2, 10, 10, 1, 5);
        addLevel(3, 10, 0, 0, 7);
        addLevel(4, 50);
        setWallet(1, 0, 10);
        // Taken before the update, so that the difference below counts this row's level-ups alone.
        const int levelUps = countLog("LevelsController::levelUp");
        if (c.variant == 0) game->hud->updateScore(0, 0, 10, 0);
        if (c.variant == 1) game->hud->updateScore(0, 0, 10, true);
        if (c.variant == 2) game->hud->updateScore(0, 0, 10, false);
        GameScoreDetails* wallet = GameScoreDetails::getInstance();
        EXPECT_EQ(wallet->getCurrentLevel(), 2);
        EXPECT_EQ(wallet->getPoints(), 10);
        EXPECT_EQ(wallet->getRequiredPoints(), 10);
        EXPECT_EQ(wallet->getTicketStubs(), 5);
        EXPECT_EQ(game->hud->getLevelLabel()->getString(), "2");
        EXPECT_EQ(game->hud->getPointsLabel()->getString(), "10/10");
        EXPECT_EQ(game->hud->getTicketsLabel()->getString(), "5");
        EXPECT_EQ(game->hud->getBananasLabel()->getString(), "1");
        EXPECT_FLOAT_EQ(game->hud->getXpBar()->getPercentage(), 100);
        // The balances come out the same in all three rows; among these checks the dialog flag
        // shows in the alert queue alone.
        EXPECT_EQ(AlertViewController::alertQueueSize(), c.dialog ? 1u : 0u);
        EXPECT_EQ(countLog("LevelsController::levelUp") - levelUps, 1);
    }
}

// The bar shows points over required points: 10 of 40 is 25 percent. A requirement of zero or less
// gives no usable quotient and must show as a full bar. The level table is emptied so that no
// level-up changes the numbers first.
TEST_F(UILayerScore, ExperienceBarFillsFromTheRemainderAndIsFullWithoutARequirement) {
    makeHud();
    LevelsController::getInstance()->getLevelsArray()->removeAllObjects();
    setWallet(3, 10, 40);
    game->hud->updateScore(0, 0, 0, 0);
    EXPECT_FLOAT_EQ(game->hud->getXpBar()->getPercentage(), 25);
    EXPECT_EQ(game->hud->getPointsLabel()->getString(), "10/40");
    setWallet(3, 10, 0);
    game->hud->updateScore(0, 0, 0, 0);
    EXPECT_FLOAT_EQ(game->hud->getXpBar()->getPercentage(), 100);
    setWallet(3, 10, -4);
    game->hud->updateActivityLoaderBar(10, -4, 0);
    EXPECT_FLOAT_EQ(game->hud->getXpBar()->getPercentage(), 100);
}

TEST_F(UILayerScore, CreateLabelIsWhiteCentredAndNineWider) {
    makeHud();
    // The requested width of 100 comes back as 109, so callers get a label slightly wider than
    // they asked for.
    engine::Label* label = game->hud->createLabel("12", engine::Size(100, 20), 24);
    EXPECT_EQ(label->getFontName(), "Fonts/FOO.ttf");
    EXPECT_EQ(label->getDimensions().width, 109);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(label->getColor().r, 255);
    EXPECT_EQ(label->getColor().b, 255);
}

}  // namespace
