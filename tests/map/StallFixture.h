/*
 * Sets up map stalls whose products and prices a test chooses, and records what they ask of the
 * rest of the game. A test calls product() to put records into the shared products catalogue, then
 * stall() with the same code, which loads those records as the stall's lines. collectAll() puts
 * the lines on sale without cooking them. Credits, alerts and panels end up in the StallHost that
 * SetUp installs. The catalogue and the wallet outlive a test, so TearDown takes the added
 * products out and sets both balances to zero.
 */
#pragma once

#include <string>
#include <vector>

#include "ObjectFixture.h"
#include "TestEntities.h"
#include "catalogue/FoodEntity.h"
#include "catalogue/ProductsController.h"
#include "catalogue/ProductsEntity.h"
#include "catalogue/StoresEntity.h"
#include "map/BusinessGameObject.h"
#include "map/BusinessProduct.h"
#include "map/FoodGameObject.h"
#include "shell/GameScoreDetails.h"

// A product record with the values a test sets; it joins the products catalogue under a stall
// code of the test's own for as long as the test runs.
class TestProduct : public ProductsEntity {
  public:
    // The code is derived from both arguments, so make("th", 1) has the code "th-p1"; the same
    // parent and order twice would give the same code.
    static TestProduct* make(const std::string& parent, int order) {
        auto* p = new TestProduct(engine::Dictionary::create());
        p->parent = parent;
        p->order = order;
        p->code = parent + "-p" + std::to_string(order);
        p->autorelease();
        return p;
    }
    std::string getCode() const override { return code; }
    std::string getLabel() const override { return "Product " + code; }
    std::string getParentID() const override { return parent; }
    int getRenderingOrder() const override { return order; }
    int getRequiredLevel() const override { return level; }
    int getCost() const override { return cost; }
    int getCostType() const override { return costType; }
    int getIncome() const override { return income; }
    int getIncomeType() const override { return incomeType; }
    int getHurryUpCost() const override { return hurry; }
    int getHurryUpCostType() const override { return hurryType; }
    int getDuration() const override { return minutes; }
    int getXP() const override { return xp; }
    int getQuickSell() const override { return quick; }
    int getQuickSellType() const override { return quickType; }
    int getMakes() const override { return makes; }

    // The getters read these fields at each call, so a test can change a price or a batch through
    // its pointer. With the defaults one unit brings 100 / 10 = 10.
    std::string code, parent;
    int order = 1, level = 1;
    int cost = 20, costType = 0;
    int income = 100, incomeType = 0, makes = 10;
    int hurry = 1, hurryType = 1;
    int minutes = 1, xp = 2;
    int quick = 1, quickType = 1;

  private:
    explicit TestProduct(engine::Dictionary* entry) : ProductsEntity(entry) {}
};

// Records what the stalls ask of the HUD and the dialog queue besides what the map host records.
class StallHost : public RecordingMapHost {
  public:
    void showAlertFor(int type, engine::Ref* data, int z) override {
        dialogs.push_back({type, z});
        dialogData = data;
    }
    void setPanelRemainingSeconds(int seconds) override { remainingSeconds = seconds; }
    void progressBarAnimation(BusinessProduct* product) override {
        cookingPanels.push_back(product);
        // A start leaves the host in state 6, so a test that wants to tap the stall afterwards has
        // to put GameStateCircus back first.
        setState(6);
    }
    int getOfflineSellingInterval() override { return interval; }

    std::vector<std::pair<int, int>> dialogs;
    engine::Ref* dialogData = nullptr;
    // Stays -1 until a stall reports a time.
    int remainingSeconds = -1;
    std::vector<BusinessProduct*> cookingPanels;
    // With 3, a stall has a sale pass on every fourth update, and ten seconds away come to 10 / 3
    // = 3 passes.
    int interval = 3;
};

class StallFixture : public ObjectFixture {
  protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        MapHost::install(&stalls);
        // Covers the default prices but can still fall short: a cost of 2000 is 1000 tickets too
        // much.
        GameScoreDetails::getInstance()->setTickets(1000);
        GameScoreDetails::getInstance()->setBananas(10);
    }
    void TearDown() override {
        engine::Array* all = ProductsController::getInstance()->getProductsArray();
        // Products left behind would be loaded by a later test's stall with the same code.
        for (TestProduct* p : added) all->removeObject(p);
        added.clear();
        GameScoreDetails::getInstance()->setTickets(0);
        GameScoreDetails::getInstance()->setBananas(0);
        ObjectFixture::TearDown();
    }

    // A product of the stall `parent`, in catalogue order after the earlier ones.
    TestProduct* product(const std::string& parent) {
        // Orders count up separately for each parent: two products of "t8" become "t8-p1" and
        // "t8-p2", whatever was added for other stalls.
        int order = 1;
        for (TestProduct* p : added)
            if (p->parent == parent) ++order;
        TestProduct* p = TestProduct::make(parent, order);
        ProductsController::getInstance()->getProductsArray()->addObject(p);
        added.push_back(p);
        return p;
    }

    // A built stall (state 2 unless asked) with its products loaded, on (3, 14).
    template <class Stall = FoodGameObject, class Entity = FoodEntity>
    Stall* stall(const std::string& code, int state = 2, int row = 3, int col = 14,
                 PricedEntity<Entity>** record = nullptr) {
        auto* object = place(new Stall(2, 2, code, ""), row, col);
        auto* e = PricedEntity<Entity>::make();
        e->label = "Stall " + code;
        e->recurring = 0;
        object->setStoreObject(e);
        // The time runs from now in milliseconds: a stall made in state 1 is still building after
        // exactly 20000 and opens at the first update past that.
        object->SetconstructionDuration(20000);
        object->setStartTime(BaseGameLayer::getCurrentTimeinMillis());
        object->loadProducts();
        object->setObjectState(state);
        if (record) *record = e;
        return object;
    }
    // Every product of the stall collected: selling its whole batch.
    static void collectAll(StallGameObject* s) {
        for (std::size_t i = 0; i < s->getProducts()->count(); ++i) {
            BusinessProduct* p = line(s, i);
            // The stall's own state stays as it is, and a line that has partly sold is filled up
            // to its whole batch again.
            p->setProductState(BusinessProduct::kSelling);
            p->setCurrentMakes(p->getStoreObject()->getMakes());
        }
    }
    static BusinessProduct* line(StallGameObject* s, std::size_t i) {
        return s->getProducts()->objectAtIndexAs<BusinessProduct>(i);
    }
    // What the play variant of the balances was asked to add, per currency.
    int credited(int currency) const {
        int sum = 0;
        // Charges are recorded as negative amounts, so the sum is a net change: a quick sell for 3
        // bananas makes credited(1) equal to -3.
        for (const auto& s : stalls.scores) sum += s[static_cast<std::size_t>(currency)];
        return sum;
    }

    StallHost stalls;
    std::vector<TestProduct*> added;
};
