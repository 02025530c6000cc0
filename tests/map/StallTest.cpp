#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "StallFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "progress/TutorialController.h"
#include "shell/GameController.h"

using namespace engine;

namespace {

class StallTest : public StallFixture {
  protected:
    // Tokens in the model's list of one currency.
    std::vector<int> tokens(int currency) {
        std::vector<int> amounts;
        for (std::size_t i = 0; i < model()->tokenList->count(); ++i)
            if (token(i)->currency == currency) amounts.push_back(token(i)->amount);
        return amounts;
    }
    // The collection bar has run and popped its tokens.
    void popTokens() { stepFrames(20, 0.05f); }
};

TEST_F(StallTest, TheTutorialBoothFinishedByTheTickIsUnpaidButItsHurryPays) {
    TutorialController* tutorial = TutorialController::create();
    model()->setTutorialController(tutorial);
    PricedEntity<StoresEntity>* booth = nullptr;
    PricedEntity<StoresEntity>* other = nullptr;
    PricedEntity<FoodEntity>* food = nullptr;
    auto* o4 = stall<BusinessGameObject, StoresEntity>("o4", 1, 3, 14, &booth);
    auto* o5 = stall<BusinessGameObject, StoresEntity>("o5", 1, 10, 20, &other);
    auto* cart = stall<FoodGameObject, FoodEntity>("o4", 1, 20, 20, &food);
    booth->income = other->income = food->income = 20;
    o4->render();
    const int hammer = stalls.constructionMusicId;
    advanceClockMillis(20000);
    o4->update();
    EXPECT_EQ(o4->getObjectState(), 1);
    EXPECT_EQ(o4->getBalenceConstructionTime(), 0);
    advanceClockMillis(1);
    for (StallGameObject* s : {static_cast<StallGameObject*>(o4), static_cast<StallGameObject*>(o5),
                               static_cast<StallGameObject*>(cart)})
        s->update();
    EXPECT_EQ(o4->getObjectState(), 2);
    EXPECT_EQ(stalls.stoppedEffects.front(), hammer);
    EXPECT_FALSE(o4->isCollectionBarRunning());
    EXPECT_TRUE(o5->isCollectionBarRunning());
    EXPECT_TRUE(cart->isCollectionBarRunning());

    // The same booth hurried: charged its banana and paid its construction income.
    auto* hurried = stall<BusinessGameObject, StoresEntity>("o4", 1, 30, 30, &booth);
    booth->income = 20;
    booth->incomePoints = 5;
    booth->cheat = 1;
    booth->cheatType = 1;
    stalls.scores.clear();
    hurried->constructionHurryButtonTapped();
    EXPECT_EQ(hurried->getObjectState(), 2);
    EXPECT_EQ(stalls.scores, (std::vector<std::array<int, 4>>{{0, -1, 0, 0}}));
    EXPECT_EQ(stalls.speedUps, std::vector<std::string>{"Stall o4 StoresGameObject 1 1 1"});
    popTokens();
    // The other business stall, the food stall and the hurried booth; not the booth of the tick.
    EXPECT_EQ(tokens(0), (std::vector<int>{20, 20, 20}));
    EXPECT_EQ(tokens(2), std::vector<int>{5});
    model()->setTutorialController(nullptr);
}

TEST_F(StallTest, HurriesAndQuickSellCheckTheirOwnCurrency) {
    TestProduct* p = product("th");
    FoodGameObject* s = stall("th", 2);
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    s->selectObjFromMenu(line(s, 0));
    ASSERT_EQ(line(s, 0)->getProductState(), BusinessProduct::kCooking);
    stalls.scores.clear();

    // Bananas as before: 5 asked with 4 held leaves it cooking.
    p->hurry = 5;
    p->hurryType = 1;
    wallet->setBananas(4);
    s->hurryButtonTapped(line(s, 0));
    EXPECT_EQ(stalls.moneyAlerts, std::vector<std::string>{"1 1"});
    EXPECT_EQ(line(s, 0)->getProductState(), BusinessProduct::kCooking);
    // A ticket price is real: plenty of bananas do not pay 50 tickets out of 10.
    p->hurry = 50;
    p->hurryType = 0;
    wallet->setBananas(100);
    wallet->setTickets(10);
    s->hurryButtonTapped(line(s, 0));
    EXPECT_EQ(stalls.moneyAlerts.back(), "0 40");
    EXPECT_EQ(s->getObjectState(), 3);
    EXPECT_TRUE(stalls.scores.empty());
    // With the tickets it is charged and the stock is ready.
    wallet->setTickets(60);
    s->hurryButtonTapped(line(s, 0));
    EXPECT_EQ(stalls.scores, (std::vector<std::array<int, 4>>{{-50, 0, 0, 0}}));
    EXPECT_EQ(line(s, 0)->getProductState(), BusinessProduct::kReady);
    EXPECT_EQ(s->getObjectState(), 4);
    EXPECT_NE(s->getChildByTag(GameObject::kBubbleTag), nullptr);
    EXPECT_EQ(stalls.speedUps, std::vector<std::string>{"Stall th FoodGameObject 1 0 50"});

    // The quick sell of a ticket price, likewise.
    s->sellButtonTapped(line(s, 0));
    p->quick = 30;
    p->quickType = 0;
    wallet->setTickets(20);
    stalls.scores.clear();
    s->validateQuickSellForProduct(line(s, 0));
    EXPECT_EQ(stalls.moneyAlerts.back(), "0 10");
    EXPECT_TRUE(stalls.scores.empty());
    EXPECT_EQ(line(s, 0)->getProductState(), BusinessProduct::kSelling);

    // A construction hurry priced in tickets.
    PricedEntity<FoodEntity>* record = nullptr;
    FoodGameObject* building = stall<FoodGameObject, FoodEntity>("th", 1, 10, 20, &record);
    record->cheat = 25;
    record->cheatType = 0;
    building->constructionHurryButtonTapped();
    EXPECT_EQ(stalls.moneyAlerts.back(), "0 5");
    EXPECT_EQ(building->getObjectState(), 1);
}

TEST_F(StallTest, StartingChargesCooksAndOpensTheCookingPanel) {
    TestProduct* p = product("ts");
    FoodGameObject* s = stall("ts", 2);
    p->cost = 2000;
    s->selectObjFromMenu(line(s, 0));
    EXPECT_EQ(stalls.moneyAlerts, std::vector<std::string>{"0 1000"});
    EXPECT_EQ(s->getObjectState(), 2);
    EXPECT_EQ(line(s, 0)->getProductState(), BusinessProduct::kIdle);
    EXPECT_TRUE(stalls.scores.empty());

    p->cost = 20;
    setGameClock(777'000);
    s->selectObjFromMenu(line(s, 0));
    EXPECT_EQ(stalls.scores, (std::vector<std::array<int, 4>>{{-20, 0, 0, 0}}));
    EXPECT_EQ(s->getObjectState(), 3);
    EXPECT_EQ(s->getStartTime(), 777'000);
    EXPECT_EQ(line(s, 0)->getStartTime(), 777'000);
    EXPECT_EQ(s->getPreparingProduct(), line(s, 0));
    EXPECT_EQ(stalls.quests, std::vector<std::string>{"4 ts-p1"});
    EXPECT_EQ(stalls.cookingPanels, std::vector<BusinessProduct*>{line(s, 0)});
    EXPECT_EQ(stalls.remainingSeconds, 60);

    // A later tap shows the seconds left, truncated.
    stalls.state = GameStateCircus;
    advanceClockMillis(15'500);
    s->touchUpdate();
    EXPECT_EQ(stalls.remainingSeconds, 44);
    EXPECT_EQ(stalls.cookingPanels.size(), 2u);
}

TEST_F(StallTest, EveryFourthTicketStartAcrossStallsAndEveryBananaStartPopsABolt) {
    product("tk");
    TestProduct* banana = product("tn");
    banana->costType = 1;
    banana->cost = 1;
    FoodGameObject* a = stall("tk", 2);
    FoodGameObject* b = stall("tk", 2, 10, 20);
    for (int start = 1; start <= 4; ++start) {
        FoodGameObject* s = start % 2 ? a : b;
        s->setObjectState(2);
        line(s, 0)->setProductState(BusinessProduct::kIdle);
        s->selectObjFromMenu(line(s, 0));
        EXPECT_EQ(tokens(3).size(), start < 4 ? 0u : 1u) << start;
    }
    FoodGameObject* c = stall("tn", 2, 20, 20);
    c->selectObjFromMenu(line(c, 0));
    EXPECT_EQ(tokens(3), (std::vector<int>{1, 1}));
    EXPECT_EQ(model()->ticketProductsCount, 0);
}

TEST_F(StallTest, TapsInTheirOrder) {
    product("tt");
    FoodGameObject* s = stall("tt", 4);
    line(s, 0)->setProductState(BusinessProduct::kReady);

    // Other screens, a placement from the shop and a tutorial that waits elsewhere take no tap.
    stalls.state = GameStateAlert;
    s->touchUpdate();
    stalls.state = GameStateCircus;
    auto* bought = new FoodGameObject(2, 2, "tt", "");
    view()->setTempObject(bought, BaseGameLayer::PlacementNew, -1, -1);
    s->touchUpdate();
    view()->setTempObject(nullptr, 0, 0, 0);
    bought->release();
    TutorialController* tutorial = TutorialController::create();
    model()->setTutorialController(tutorial);
    s->touchUpdate();
    EXPECT_EQ(line(s, 0)->getProductState(), BusinessProduct::kReady);

    // Pending income is paid first, and nothing else happens on that tap.
    tutorial->tapTargetObject = s;
    s->updatePendingScores(30, 0);
    stalls.state = GameStateProgressPanel;
    s->touchUpdate();
    EXPECT_EQ(stalls.state, GameStateCircus);
    EXPECT_FALSE(s->getPendingStatus());
    EXPECT_EQ(line(s, 0)->getProductState(), BusinessProduct::kReady);
    EXPECT_EQ(s->getObjectState(), 4);
    popTokens();
    EXPECT_EQ(tokens(0), std::vector<int>{30});
    model()->setTutorialController(nullptr);
    model()->tokenList->removeAllObjects();

    // The next tap collects: only the product's points, the stock goes on sale.
    stalls.scores.clear();
    s->touchUpdate();
    EXPECT_EQ(s->getObjectState(), 2);
    EXPECT_EQ(line(s, 0)->getProductState(), BusinessProduct::kSelling);
    EXPECT_EQ(line(s, 0)->getCurrentMakes(), 10);
    EXPECT_EQ(stalls.quests, std::vector<std::string>{"2 tt-p1"});
    popTokens();
    EXPECT_EQ(tokens(2), std::vector<int>{2});
    EXPECT_TRUE(tokens(0).empty());
    EXPECT_TRUE(tokens(1).empty());
    EXPECT_TRUE(stalls.scores.empty());

    // Open with nothing cooking: the stall-products dialog with the product list, at z 3.
    line(s, 0)->setProductState(BusinessProduct::kIdle);
    model()->setCurrentObject(nullptr);
    s->touchUpdate();
    ASSERT_EQ(stalls.dialogs, (std::vector<std::pair<int, int>>{{12, 3}}));
    EXPECT_EQ(stalls.dialogData, s->getProducts());
    EXPECT_EQ(model()->getCurrentObject(), s);

    // Under construction: the construction panel, or the plain timer without a speed-up price.
    PricedEntity<FoodEntity>* record = nullptr;
    setGameClock(90'000);
    FoodGameObject* building = stall<FoodGameObject, FoodEntity>("tt", 1, 10, 20, &record);
    building->touchUpdate();
    record->cheat = 2;
    building->touchUpdate();
    EXPECT_EQ(stalls.panels, (std::vector<std::string>{"timer tt 20 90 Stall tt Constructs in",
                                                       "construction 20 90 Stall tt 1 2"}));
}

TEST_F(StallTest, SellButtonCollectsWithItsSound) {
    product("tu");
    FoodGameObject* s = stall("tu", 4);
    line(s, 0)->setProductState(BusinessProduct::kReady);
    s->sellButtonTapped(nullptr);
    EXPECT_EQ(s->getObjectState(), 2);
    EXPECT_EQ(line(s, 0)->getProductState(), BusinessProduct::kSelling);
    EXPECT_EQ(stalls.effects.back(), "ZLC_Generic_7.wav");
    EXPECT_NE(std::find(stalls.effects.begin(), stalls.effects.end(), "Ticket_Kalimba_01.wav"),
              stalls.effects.end());
}

TEST_F(StallTest, TheEmptyStallBubbleAsksForAnUnlockedProductNotBoughtWithBananas) {
    struct Row {
        const char* what;
        int costType;
        int level;
        bool bubble;
    };
    const Row rows[] = {
        {"a ticket product", 0, 1, true},
        {"only banana products", 1, 1, false},
        {"a ticket product above the player's level", 0, 5, false},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string code = "tv" + std::to_string(n++);
        TestProduct* p = product(code);
        p->costType = r.costType;
        p->level = r.level;
        FoodGameObject* s = stall(code, 2, 3 + 5 * n, 14);
        EXPECT_EQ(s->getBubbleStatus(), r.bubble);
        s->render();
        EXPECT_EQ(s->getChildByTag(GameObject::kBubbleTag) != nullptr, r.bubble);
    }
    // A stall whose code no product names has no lines and no bubble.
    FoodGameObject* bare = stall("tv-none", 2, 30, 30);
    EXPECT_EQ(bare->getProducts()->count(), 0u);
    bare->render();
    EXPECT_EQ(bare->getChildByTag(GameObject::kBubbleTag), nullptr);
    // A product that is cooking or selling asks for nothing either.
    TestProduct* p = product("tw");
    FoodGameObject* s = stall("tw", 2, 35, 35);
    line(s, 0)->setProductState(BusinessProduct::kSelling);
    EXPECT_FALSE(s->getBubbleStatus());
    p->level = 1;
}

}  // namespace

namespace {

class StallArtTest : public StallFixture {};

TEST_F(StallArtTest, BuiltPictureKeepsItsPlaceWithoutTheAtlasFrameAndAnimatesFromTheFrameListAlone) {
    // An atlas that arrived after the stall was made, without the stall's frame.
    auto* late = place(new FoodGameObject(2, 2, "o70", "lk"), 3, 14);
    ASSERT_TRUE(objectart::writePicture(images("o70_1.png"), 64, 48));
    late->setObjectState(1);
    late->render();
    const Point building = late->getPosition();
    ASSERT_TRUE(objectart::writeFrameList(images("lk_object_sprite"), {"o70_x.png"}, 100, 80));
    late->setObjectState(2);
    late->render();
    EXPECT_EQ(late->getPosition(), building);
    // With the frame it shows it on its anchor tile, lifted like every atlas picture.
    ASSERT_TRUE(objectart::writeFrameList(images("lk_object_sprite"), {"o70_x.png", "o70_2.png"}, 100, 80));
    SpriteFrameCache::destroyInstance();
    late->render();
    EXPECT_EQ(late->getContentSize().width, 100);
    EXPECT_NE(late->getPosition(), building);

    // A frame list whose sheet is missing still decides: the plain picture is not used.
    auto* cart = place(new FoodGameObject(2, 2, "o71", ""), 10, 20);
    ASSERT_TRUE(objectart::writePicture(images("o71_1.png"), 64, 48));
    ASSERT_TRUE(objectart::writeFrameList(images("o71_2"), {"o71_a.png", "o71_b.png", "o71_c.png"}, 30, 20));
    std::remove(images("o71_2.png").c_str());
    cart->setObjectState(2);
    cart->render();
    EXPECT_NE(cart->getContentSize().width, 64);
}

}  // namespace
