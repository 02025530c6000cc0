/*
 * Restores an attraction and a food stall from hand-built saved records and compares the result
 * with the time passed since the saved start. A test builds the object from its catalogue entry,
 * hands it to the map model with a record, then reads the object's state and the model's offline
 * totals. Those totals are shared, so they are zeroed before each restore. The cases on the edge
 * of a deadline also need a clock that reads the same throughout a case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/FoodEntity.h"
#include "catalogue/FunEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessProduct.h"
#include "map/FoodGameObject.h"
#include "map/FunGameObject.h"
#include "map/MapLayer.h"
#include "shell/DeviceHandler.h"
#include "shell/GameScoreDetails.h"
#include "support/SavedGameFixture.h"

namespace {

class RestoreStateTest : public SavedGameFixture {
  protected:
    void SetUp() override {
        SavedGameFixture::SetUp();
        BaseGameLayer::getLayer();
    }
    static int now() { return BaseGameLayer::getCurrentTimeinMillis(); }
    // Numbers go in as text, value first and key second, under the keys the saved city file uses.
    static engine::Dictionary* record(int state, int stamp) {
        engine::Dictionary* r = engine::Dictionary::create();
        r->setString(std::to_string(state), "objState");
        r->setString(std::to_string(stamp), "objTimeStamp");
        return r;
    }
    // A stall's record with 40 tickets pending and its product cooking since `started`.
    static engine::Dictionary* cookingRecord(const std::string& product, int started) {
        // The stall's own stamp can be 0, because cooking is timed from the product's
        // productStartTime.
        engine::Dictionary* r = record(3, 0);
        r->setString("40", "pendingTickets");
        engine::Array* products = engine::Array::create();
        engine::Dictionary* p = engine::Dictionary::create();
        p->setString(product, "productCode");
        p->setString("2", "productState");
        p->setString(std::to_string(started), "productStartTime");
        products->addObject(p);
        r->setObject(products, "products_data");
        return r;
    }
    FunGameObject* fun() {
        auto* entity = dynamic_cast<FunEntity*>(game->getFunObject("o13"));
        auto* object = new FunGameObject(2, 2, "o13", "");
        object->autorelease();
        object->setStoreObject(entity);
        // The catalogue gives minutes and the object takes milliseconds: 2 minutes become 2 *
        // 60000 = 120000.
        object->SetconstructionDuration(entity->getConstructionDuration() * 60000L);
        object->setCollectionDuration(entity->getCollectionTime() * 60000L);
        return object;
    }
    FoodGameObject* food() {
        auto* entity = dynamic_cast<FoodEntity*>(game->getFoodObject("o9"));
        auto* object = new FoodGameObject(2, 2, "o9", "");
        object->autorelease();
        object->SetconstructionDuration(entity->getConstructionDuration() * 60000L);
        object->setStoreObject(entity);
        object->loadProducts();
        return object;
    }
    void reset() { model()->offlineTickets = model()->offlineBananas = model()->offlinePoints = 0; }
};

// o13 builds for 2 minutes and collects for 3, earning 10 tickets and its points per collection.
TEST_F(RestoreStateTest, AttractionStatesAgainstTheTimeAway) {
    constexpr int kBuild = 120000, kCollect = 180000;
    struct Case {
        const char* what;
        // 1 is building, 2 collecting and 3 ready, here and in the expected state. A phase ends
        // only once more than its length has passed: at age 120000 a building object stays in 1,
        // at 120001 it moves to 2.
        int saved;
        int age;  // ms between the saved start and now
        bool resetFlag;
        int state;
        // Collecting starts when building ended, not at the load: with an age of 120001, building
        // ended 1 ms ago, so the start is -1. An age of 300001 gives -180001, past the collection
        // time as well, so the object is ready with 10 tickets.
        int startFromNow;  // expected start time minus now; 1 means "not checked"
        int offlineTickets;
    } cases[] = {
        {"collecting, ends exactly now", 2, kCollect, false, 2, -kCollect, 0},
        {"collecting, ended a millisecond ago", 2, kCollect + 1, false, 3, 1, 10},
        {"building, ends exactly now", 1, kBuild, false, 1, -kBuild, 0},
        {"building, ended while away", 1, kBuild + 1, false, 2, -1, 0},
        {"building and collecting ended while away", 1, kBuild + kCollect + 1, false, 3, -kCollect - 1, 10},
        {"saved ready", 3, 5, false, 3, 1, 10},
        {"clock set back", 1, -5000, false, 1, 5000, 0},
        {"reset: collecting becomes ready", 2, 5, true, 3, 1, 0},
        {"reset: building pays and starts now", 1, 5, true, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        java->setAnswer("getResetGameObjectsFlag", c.resetFlag);
        FunGameObject* object = fun();
        // A negative age puts the saved start in the future; the object then keeps its state and
        // that start.
        const int t = now() - c.age;
        model()->updateFunObjectState(object, record(c.saved, t));
        EXPECT_EQ(object->getObjectState(), c.state);
        if (c.startFromNow != 1) {
            EXPECT_EQ(object->getStartTime() - now(), c.startFromNow);
        }
        EXPECT_EQ(model()->offlineTickets, c.offlineTickets);
        // The loader draws every object on its first update: a ready one shows the ticket token
        // that the welcome-back dialog speaks of.
        object->setNeedsRender(true);
        object->update();
        if (object->getObjectState() == 3) {
            EXPECT_NE(object->getChildByTag(GameObject::kBubbleTag), nullptr);
        }
    }
}

TEST_F(RestoreStateTest, StallCookingFinishedWhileAwayIsReadyAndPendingIncomeCounts) {
    java->setAnswer("getResetGameObjectsFlag", false);
    // This stall only supplies the product's code and cooking time. The restores work on fresh
    // stalls, and the last check finds this one still in its initial state -1.
    FoodGameObject* stall = food();
    auto* line = dynamic_cast<BusinessProduct*>(stall->getProducts()->objectAtIndex(0));
    const int cooking = line->getCookingDuration();
    // At exactly the cooking time the product still cooks; one millisecond more makes it and the
    // stall ready.
    for (int age : {cooking, cooking + 1}) {
        SCOPED_TRACE(age);
        reset();
        FoodGameObject* s = food();
        engine::Dictionary* r = cookingRecord(line->getCode(), now() - age);
        model()->updateFoodObjectState(s, r);
        auto* restored = dynamic_cast<BusinessProduct*>(s->getProducts()->objectAtIndex(0));
        EXPECT_EQ(s->getPendingTickets(), 40);
        EXPECT_EQ(s->getPendingBananas(), 0);
        EXPECT_EQ(model()->offlineTickets, 40);
        if (age == cooking) {
            EXPECT_EQ(s->getObjectState(), 3);
            EXPECT_EQ(restored->getProductState(), BusinessProduct::kCooking);
            EXPECT_EQ(s->getEventDuration(), cooking);
        } else {
            EXPECT_EQ(s->getObjectState(), 4);
            EXPECT_EQ(restored->getProductState(), BusinessProduct::kReady);
        }
    }
    // The reset path drops the pending amounts and readies the cooking product.
    reset();
    java->setAnswer("getResetGameObjectsFlag", true);
    FoodGameObject* s = food();
    // Cooking starts at this very moment, so only the reset answer can make the product ready.
    engine::Dictionary* r = cookingRecord(line->getCode(), now());
    model()->updateFoodObjectState(s, r);
    EXPECT_EQ(s->getObjectState(), 4);
    EXPECT_EQ(s->getPendingTickets(), 0);
    EXPECT_EQ(model()->offlineTickets, 0);
    EXPECT_EQ(stall->getObjectState(), -1);
}

}  // namespace
