// A stall brought back from its saved record, in each saved state, with the shipped catalogue:
// what it shows, what its products do, what is credited at once and what waits for the
// welcome-back totals.
#include <gtest/gtest.h>

#include <string>

#include "GameReset.h"
#include "alerts/AlertViewController.h"
#include "catalogue/BaseEntity.h"
#include "catalogue/FoodEntity.h"
#include "catalogue/StoresEntity.h"
#include "catalogue/ProductsEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessGameObject.h"
#include "map/BusinessProduct.h"
#include "map/FoodGameObject.h"
#include "map/MapLayer.h"
#include "map/MapViewBridge.h"
#include "root/RootSceneFixture.h"
#include "shell/DeviceHandler.h"
#include "shell/GameScoreDetails.h"

namespace {

class StallRestore : public RootSceneFixture {
  protected:
    void SetUp() override {
        RootSceneFixture::SetUp();
        resetSavedGameSingletons();
        makeGame(false);
        game->refineGameInfoFromFile(TEMBOLARIA_SOURCE_DIR "/content/server/GameInfo.json");
        BaseGameLayer::getLayer();
        java->setAnswer("getResetGameObjectsFlag", false);
    }
    void TearDown() override {
        BaseGameLayer::destroyInstance();
        MapLayer::destroyInstance();
        DeviceHandler::destroyInstance();
        RootSceneFixture::TearDown();
        resetSavedGameSingletons();
    }
    static MapLayer* model() { return MapLayer::getInstance(); }
    static int now() { return BaseGameLayer::getCurrentTimeinMillis(); }

    // The popcorn cart (food) or the souvenir booth (business), as the loader builds it before
    // the restore: durations in milliseconds, one idle product per catalogue product.
    StallGameObject* stall(bool food) {
        StallGameObject* object = nullptr;
        if (food) {
            auto* entity = dynamic_cast<FoodEntity*>(game->getFoodObject("o9"));
            auto* f = new FoodGameObject(2, 2, "o9", "");
            f->SetconstructionDuration(entity->getConstructionDuration() * 60000L);
            f->setStoreObject(entity);
            object = f;
        } else {
            auto* entity = dynamic_cast<StoresEntity*>(game->getStoreObject("o4"));
            auto* b = new BusinessGameObject(2, 2, "o4", "");
            b->SetconstructionDuration(entity->getConstructionDuration() * 60000L);
            b->setStoreObject(entity);
            object = b;
        }
        object->autorelease();
        object->loadProducts();
        EXPECT_GE(object->getProducts()->count(), 2u);
        return object;
    }
    static BusinessProduct* product(StallGameObject* s, std::size_t i) {
        return dynamic_cast<BusinessProduct*>(s->getProducts()->objectAtIndex(i));
    }
    static engine::Dictionary* productRecord(const std::string& code, int state, int startOrMakes) {
        engine::Dictionary* p = engine::Dictionary::create();
        p->setString(code, "productCode");
        p->setString(std::to_string(state), "productState");
        p->setString(std::to_string(startOrMakes), state == BusinessProduct::kCooking ? "productStartTime"
                                                                                     : "productCurrentMakes");
        return p;
    }
    void restore(StallGameObject* s, engine::Dictionary* record) {
        if (auto* f = dynamic_cast<FoodGameObject*>(s)) model()->updateFoodObjectState(f, record);
        else model()->updateBusinessObjectState(dynamic_cast<BusinessGameObject*>(s), record);
    }
};

TEST_F(StallRestore, EachSavedStateComesBackWithItsProductsAndIncome) {
    // Product 0 of the record is the stall's first product, product 1 its second.
    enum Saved { Building, BuildingEnded, Selling, CookingStill, CookingDone, CookingGone, Ready };
    struct Case {
        const char* what;
        Saved saved;
        int state;            // the stall's state after the restore
        int first, second;    // its two products' states
        bool incomeNow;       // construction income credited to the wallet at once
        bool xpWaits;         // the cooked product's experience in the points total
    } cases[] = {
        {"still building", Building, 1, 1, 1, false, false},
        {"built while away", BuildingEnded, 2, 1, 1, true, false},
        {"open, one product selling", Selling, 2, 1, 4, false, false},
        {"still cooking", CookingStill, 3, 2, 4, false, false},
        {"cooked while away", CookingDone, 4, 3, 4, false, true},
        {"cooking a product the stall no longer sells", CookingGone, 2, 1, 4, false, false},
        {"saved ready", Ready, 4, 3, 4, false, false},
    };
    for (bool food : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(food ? "food: " : "business: ") + c.what);
            model()->offlineTickets = model()->offlineBananas = model()->offlinePoints = 0;
            StallGameObject* s = stall(food);
            const std::string first = product(s, 0)->getCode(), second = product(s, 1)->getCode();
            const int cook = product(s, 0)->getCookingDuration();
            const int build = static_cast<int>(s->GetconstructionDuration());
            ASSERT_GT(cook, 0);

            engine::Dictionary* r = engine::Dictionary::create();
            engine::Array* products = engine::Array::create();
            int state = 0, stamp = 0;
            switch (c.saved) {
                case Building: state = 1, stamp = now() - build; break;
                case BuildingEnded: state = 1, stamp = now() - build - 1; break;
                case Selling: state = 2; break;
                case CookingStill: state = 3, products->addObject(productRecord(first, 2, now() - cook)); break;
                case CookingDone: state = 3, products->addObject(productRecord(first, 2, now() - cook - 1)); break;
                case CookingGone: state = 3, products->addObject(productRecord("o999", 2, now() - cook)); break;
                case Ready: state = 4, products->addObject(productRecord(first, 3, 0)); break;
            }
            if (state >= 2) products->addObject(productRecord(second, 4, 7));
            r->setString(std::to_string(state), "objState");
            r->setString(std::to_string(stamp), "objTimeStamp");
            r->setObject(products, "products_data");
            r->setString("12", "pendingTickets");
            r->setString("3", "pendingBananas");
            r->setString("5", "pendingPoints");

            GameScoreDetails* wallet = GameScoreDetails::getInstance();
            const int tickets = wallet->getTicketStubs(), points = wallet->getPoints();
            restore(s, r);

            EXPECT_EQ(s->getObjectState(), c.state);
            EXPECT_EQ(product(s, 0)->getProductState(), c.first);
            EXPECT_EQ(product(s, 1)->getProductState(), c.second);
            if (c.second == 4) { EXPECT_EQ(product(s, 1)->getCurrentMakes(), 7); }
            if (c.saved == Building) { EXPECT_EQ(s->getStartTime(), stamp); }
            if (c.saved == CookingStill) {
                EXPECT_EQ(product(s, 0)->getStartTime(), now() - cook);
                EXPECT_EQ(s->getStartTime(), now() - cook);
                EXPECT_EQ(s->getEventDuration(), cook);
            }
            BaseEntity* entity = food ? game->getFoodObject("o9") : game->getStoreObject("o4");
            EXPECT_EQ(wallet->getTicketStubs() - tickets, c.incomeNow ? entity->getIncome() : 0);
            EXPECT_EQ(wallet->getPoints() - points, c.incomeNow ? entity->getIncomePoints() : 0);
            if (c.incomeNow) { EXPECT_GT(entity->getIncome(), 0); }
            // The pending amounts wait for the first tap, and count in the welcome-back totals.
            EXPECT_EQ(s->getPendingTickets(), 12);
            EXPECT_EQ(s->getPendingBananas(), 3);
            EXPECT_EQ(s->getPendingPoints(), 5);
            EXPECT_EQ(model()->offlineTickets, 12);
            EXPECT_EQ(model()->offlineBananas, 3);
            const int xp = product(s, 0)->getStoreObject()->getXP();
            if (c.xpWaits) { EXPECT_GT(xp, 0); }
            EXPECT_EQ(model()->offlinePoints, 5 + (c.xpWaits ? xp : 0));
        }
    }
}

}  // namespace

namespace {

// Back from the background, stock sells for the time away; a stall that now holds income is
// drawn again at once with the bubble that tells the player.
TEST_F(StallRestore, TheCatchUpSellingRedrawsAStallThatEarned) {
    StallGameObject* s = stall(true);
    s->setObjectState(2);
    BusinessProduct* line = nullptr;
    for (std::size_t i = 0; i < s->getProducts()->count(); ++i)
        if (!product(s, i)->isBananaProduct() && product(s, i)->getUnitIncome() > 0) line = product(s, i);
    ASSERT_NE(line, nullptr);
    line->setProductState(BusinessProduct::kSelling);
    line->setCurrentMakes(20);
    model()->objectList->addObject(s);
    ASSERT_EQ(s->getChildByTag(GameObject::kBubbleTag), nullptr);

    MapViewBridge::shared()->sellOffline(30, 3);
    EXPECT_EQ(line->getCurrentMakes(), 17);
    EXPECT_EQ(s->getPendingTickets(), 3 * line->getUnitIncome());
    engine::Node* bubble = s->getChildByTag(GameObject::kBubbleTag);
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->isVisible());
}

}  // namespace

namespace {

// Only an object that holds income from the time away is drawn again, and then once, as a fresh
// drawing of it would be; one with nothing waiting keeps what it shows (here its focus arrow).
TEST_F(StallRestore, TheCatchUpSellingRedrawsOnlyObjectsHoldingIncome) {
    struct Case {
        const char* what;
        int tickets, bananas, points;
        bool redrawn;
    } cases[] = {
        {"one ticket", 1, 0, 0, true},
        {"one banana", 0, 1, 0, true},
        {"one point", 0, 0, 1, true},
        {"nothing", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model()->objectList->removeAllObjects();
        // Cooking: without income waiting, such a stall shows no bubble.
        StallGameObject* s = stall(true);
        s->setObjectState(3);
        s->render();
        ASSERT_EQ(s->getChildByTag(GameObject::kBubbleTag), nullptr);
        s->updatePendingScores(c.tickets, 0);
        s->updatePendingScores(c.bananas, 1);
        s->updatePendingScores(c.points, 2);
        s->setFocus();
        ASSERT_NE(s->getFocusArrow(), nullptr);
        model()->objectList->addObject(s);

        MapViewBridge::shared()->sellOffline(0, 0);
        if (c.redrawn) {
            StallGameObject* fresh = stall(true);
            fresh->setObjectState(3);
            fresh->updatePendingScores(c.tickets, 0);
            fresh->updatePendingScores(c.bananas, 1);
            fresh->updatePendingScores(c.points, 2);
            fresh->render();
            ASSERT_NE(s->getChildByTag(GameObject::kBubbleTag), nullptr);
            EXPECT_TRUE(s->getChildByTag(GameObject::kBubbleTag)->isVisible());
            EXPECT_EQ(s->getChildrenCount(), fresh->getChildrenCount());
        } else {
            EXPECT_EQ(s->getChildByTag(GameObject::kBubbleTag), nullptr);
            EXPECT_NE(s->getFocusArrow(), nullptr);
        }
    }
    model()->objectList->removeAllObjects();
}

}  // namespace

namespace {

// The income of a stall that finished building while the player was away goes straight into the
// balances, and so does that of a stall saved building when the load ends every timer; when its
// points reach the next level, the level rises without a level-up dialog.
TEST_F(StallRestore, IncomeBuiltWhileAwayRaisesTheLevelWithoutADialog) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "every timer ended" : "built while away");
        java->setAnswer("getResetGameObjectsFlag", reset);
        GameScoreDetails* wallet = GameScoreDetails::getInstance();
        const int level = wallet->getCurrentLevel();
        ASSERT_GT(wallet->getRequiredPoints(), 0);
        wallet->setPoints(wallet->getRequiredPoints() - 1);
        AlertViewController::clearQueue();

        StallGameObject* s = stall(true);
        ASSERT_GT(game->getFoodObject("o9")->getIncomePoints(), 0);
        engine::Dictionary* r = engine::Dictionary::create();
        r->setString("1", "objState");
        r->setString(std::to_string(now() - static_cast<int>(s->GetconstructionDuration()) - 1), "objTimeStamp");
        r->setObject(engine::Array::create(), "products_data");
        restore(s, r);

        EXPECT_EQ(s->getObjectState(), 2);
        EXPECT_EQ(wallet->getCurrentLevel(), level + 1);
        EXPECT_EQ(AlertViewController::alertQueueSize(), 0u);
        EXPECT_NE(game->getState(), GameStateAlert);
    }
}

}  // namespace
