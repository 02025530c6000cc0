#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/text/Label.h"
#include "screens/HudFixture.h"

namespace {

class HudRootScene : public HudFixture {
protected:
    // The root scene with the sample catalogue read, the way the loader leaves it.
    void loadSampleCatalogue() {
        game->refineGameInfoFromFile(TEMBOLARIA_SOURCE_DIR "/content/server/GameInfo.json");
        ASSERT_TRUE(game->isGameInfoLoaded());
        GameScoreDetails::getInstance()->setCurrentCityID(1);
    }
};

TEST_F(HudRootScene, TheCatalogueLeavesLevelOneAndTheFirstRequirementOnTheBar) {
    UILayer* hud = makeHud();
    loadSampleCatalogue();
    EXPECT_EQ(hud->getLevelLabel()->getString(), "1");
    EXPECT_EQ(hud->getPointsLabel()->getString(), "0/37");
    EXPECT_FLOAT_EQ(hud->getXpBar()->getPercentage(), 0);
    EXPECT_EQ(hud->getCityPlateLabel()->getString(), "Rome");
    EXPECT_EQ(hud->getFreeBananasItem(), nullptr);  // level 1: no free bananas yet
    EXPECT_EQ(hud->getBottomMenu()->getChildrenCount(), 3u);
}

// 40 points reach level 2 (37): the next frame shows level 2, the 3 points over and the
// level's income, with the level-up dialog queued and held by the root scene.
TEST_F(HudRootScene, FortyPointsShowLevelTwoWithItsIncomeAndQueueTheLevelUpDialog) {
    UILayer* hud = makeHud();
    loadSampleCatalogue();
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    wallet->setTickets(1000);
    wallet->setBananas(5);
    hud->updateScore(0, 0, 40, 0);
    stepFrames(1, 1.0f / 20);
    EXPECT_EQ(wallet->getCurrentLevel(), 2);
    EXPECT_EQ(wallet->getPoints(), 3);
    EXPECT_EQ(wallet->getRequiredPoints(), 70);
    EXPECT_EQ(wallet->getTicketStubs(), 1200);
    EXPECT_EQ(wallet->getBananas(), 6);
    EXPECT_EQ(hud->getLevelLabel()->getString(), "2");
    EXPECT_EQ(hud->getPointsLabel()->getString(), "3/70");
    EXPECT_EQ(hud->getTicketsLabel()->getString(), "1200");
    EXPECT_EQ(hud->getBananasLabel()->getString(), "6");
    EXPECT_NEAR(hud->getXpBar()->getPercentage(), 300.0f / 70, 0.01);
    EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
    AlertViewController* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getShownType(), 17);
    EXPECT_EQ(game->pendingImageAlert, dialog);
    auto* data = dynamic_cast<engine::Dictionary*>(dialog->getShownData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->stringForKey("level_id"), "2");
    EXPECT_EQ(data->stringForKey("ticketStubs"), "200");
    EXPECT_EQ(data->stringForKey("gems"), "1");
    EXPECT_EQ(game->getState(), GameStateAlert);
    EXPECT_FALSE(hud->getTrain()->isVisible());  // the dialog state hides the HUD's items
}

TEST_F(HudRootScene, ALevelUpInEditModeWaitsOffTheHud) {
    UILayer* hud = makeHud(960, 640, GameStateEditMode);
    loadSampleCatalogue();
    hud->updateScore(0, 0, 37, 0);
    EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentLevel(), 2);
    EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
    EXPECT_EQ(game->getState(), GameStateEditMode);
    for (engine::Node* child : hud->getChildren()) EXPECT_EQ(dynamic_cast<AlertViewController*>(child), nullptr);
    ASSERT_NE(game->pendingImageAlert, nullptr);
    // The waiting layer leaves at the next step; then only the root scene holds it.
    engine::Director::getInstance()->getScheduler()->update(0);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(game->pendingImageAlert->retainCount(), 1u);  // the root scene's one reference
}

// The bar sits at the top by the width classes, and the token targets are the counters' places.
TEST_F(HudRootScene, TopBarPlacementAndTokenTargetsBySize) {
    struct Case {
        float w, h;
        float barY;
        float labelFont;
    } cases[] = {{960, 640, 0.86f, 24}, {800, 480, 0.86f, 24}, {480, 320, 0.9f, 12}, {1280, 800, 0.9f, 24},
                 {1024, 768, 0.86f, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        resetSingletons();
        UILayer* hud = makeHud(c.w, c.h);
        engine::LayerColor* bar = hud->getTrain();
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->getContentSize().width, c.w);
        EXPECT_FLOAT_EQ(bar->getContentSize().height, c.h / 9);
        EXPECT_FLOAT_EQ(bar->getPositionY(), c.barY * c.h);
        EXPECT_FLOAT_EQ(hud->getHudScale(), c.w > 480 ? c.w / 960 : 1.0f);
        EXPECT_FLOAT_EQ(hud->getTicketsLabel()->getFontSize(), c.labelFont);
        const engine::Point xp = hud->getExperienceTokenTarget();
        const engine::Point tickets = hud->getTicketsTokenTarget();
        const engine::Point bananas = hud->getBananasTokenTarget();
        EXPECT_LT(xp.x, tickets.x);
        EXPECT_LT(tickets.x, bananas.x);
        EXPECT_LT(bananas.x, c.w);
        for (const engine::Point& p : {xp, tickets, bananas}) {
            EXPECT_GT(p.y, 0.8f * c.h);
            EXPECT_LT(p.y, c.h);
        }
        // The counters' own places on screen.
        const engine::Node* ticketsBox = hud->getTicketsLabel()->getParent();
        EXPECT_EQ(ticketsBox->getParent()->convertToWorldSpace(ticketsBox->getPosition()), tickets);
        // Shop at the bottom right, Design above City's place in the column.
        const engine::MenuItem* shop = hud->getShopItem();
        EXPECT_LT(shop->getPositionY(), 0.2f * c.h);
        EXPECT_GT(shop->getPositionX(), 0.8f * c.w);
        EXPECT_GT(hud->getDesignItem()->getPositionY(), hud->getCityItem()->getPositionY());
    }
}

}  // namespace
