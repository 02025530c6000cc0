/*
 * Loads the local server's GameInfo.json through GameController and checks that its contents fit
 * together: groups filled, codes unique, cities stocked and the tutorial affordable. The fixture
 * resets the catalogue singletons, installs the recording Java side and only then loads the file,
 * so each test reads a newly loaded catalogue. The tests themselves change nothing; they walk the
 * lists held by GameController and the other controllers. Those lists hold plain engine::Ref
 * pointers, so each cast relies on the list's element type.
 */
#include <gtest/gtest.h>

#include "CatalogueReset.h"

#include <memory>
#include <set>
#include <string>

#include "support/EngineFixture.h"
#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "MiniGames/CannonGame/Classes/QzMiniGameEntity.h"
#include "support/RecordingJava.h"
#include "engine/base/Array.h"
#include "progress/Level.h"
#include "progress/LevelsController.h"
#include "progress/QuestsController.h"
#include "screens/TkShip.h"
#include "catalogue/BaseEntity.h"
#include "catalogue/CityEntity.h"
#include "catalogue/ExpansionEntity.h"
#include "shell/GameController.h"
#include "catalogue/ProductsController.h"
#include "catalogue/ProductsEntity.h"
#include "catalogue/ShipItemEntity.h"
#include "catalogue/SpecialCharactersEntity.h"

namespace {

// The catalogue that the local game server serves must load whole: every group, every code the
// cities' starter layouts and the tutorial ask for, stalls with products, a full level table.
class SampleCatalogue : public EngineFixture {
protected:
    // The order matters: the reset clears what an earlier test loaded, and the recorder has to be
    // in place before the load starts.
    void SetUp() override {
        EngineFixture::SetUp();
        resetCatalogueSingletons();
        java_ = RecordingJava::install();
        game_ = GameController::getInstance();
        // Read from the source tree, so an edit to the file is tested without copying it to the
        // build folder.
        game_->refineGameInfoFromFile(std::string(TEMBOLARIA_SOURCE_DIR) + "/content/server/GameInfo.json");
    }
    // Undoes SetUp in reverse, so that neither the recorder nor the loaded records reach the next
    // test.
    void TearDown() override {
        java_->uninstall();
        resetCatalogueSingletons();
        EngineFixture::TearDown();
    }
    std::shared_ptr<RecordingJava> java_;
    // Borrowed from the singleton; the fixture does not release it.
    GameController* game_ = nullptr;
};

TEST_F(SampleCatalogue, EveryGroupLoadsWithoutSkippedEntries) {
    // Fatal, because the checks below mean nothing without a loaded catalogue.
    ASSERT_TRUE(game_->isGameInfoLoaded());
    // A list that lost one entry is still not empty, so dropped entries are looked for in the log
    // instead.
    for (const std::string& line : logLines()) EXPECT_EQ(line.find("skipped"), std::string::npos) << line;
    EXPECT_FALSE(logContains("below one second"));

    const engine::Array* lists[] = {game_->getStoresEntityArray(), game_->getFoodEntityArray(),
                                    game_->getFunEntityArray(), game_->getDecorEntityArray(),
                                    game_->getActsEntityArray(), game_->getInAppEntityArray(),
                                    game_->getCurrencyConversionEntityArray(), game_->getCharactersEntityArray(),
                                    game_->getSpecialCharactersEntityArray(), game_->getExpansionEntitysArray(),
                                    game_->getHintLoopsEntitiesArray(), game_->getCityEntitiesArray(),
                                    game_->getPathEntitiesArray(), ProductsController::getInstance()->getProductsArray(),
                                    TkShip::getInstance()->getShipItemsEntitiesArray()};
    for (const engine::Array* list : lists) EXPECT_FALSE(list->empty());
    EXPECT_GE(LevelsController::getInstance()->getLevelsArray()->count(), 29u);  // 30 or more, level 1 taken
    EXPECT_FALSE(QuestsController::getInstance()->getInActiveQuests()->empty());
    // Fatal, as the next line dereferences the entity.
    ASSERT_NE(MiniGameController::getInstance()->getMiniGameEntity(), nullptr);
    EXPECT_FALSE(MiniGameController::getInstance()->getMiniGameEntity()->getCostTables()->empty());
    EXPECT_EQ(game_->offlineSellingInterval, 3);
    EXPECT_EQ(game_->getExpansionEntitysArray()->count(), 13u);  // the L band and two rings
    // Every ship item must count as exactly one part. The cast avoids comparing signed with
    // unsigned.
    EXPECT_EQ(TkShip::getInstance()->getTotalParts(),
              static_cast<int>(TkShip::getInstance()->getShipItemsEntitiesArray()->count()));
}

TEST_F(SampleCatalogue, StarterLayoutAndTutorialCodesAreInTheirGroups) {
    const struct {
        // Each code is paired with the category type its group must give it, so a code that exists
        // but sits in the wrong group fails too.
        const char* code;
        int category;
    } wanted[] = {
        {"o13", 3}, {"o9", 6},     // Rome
        {"o491", 6}, {"o494", 6},  // Paris
        {"o543", 5}, {"o549", 5},  // Moscow
        {"o708", 6}, {"o688", 5},  // London
        {"o812", 6}, {"o803", 5},  // NYC
        {"o4", 5}, {"o27", 4},     // bought during the first tutorial
    };
    for (const auto& w : wanted) {
        const BaseEntity* entity = game_->getEntityObject(w.code);
        // Stops at a missing code, which the following lines would dereference.
        ASSERT_NE(entity, nullptr) << w.code;
        EXPECT_EQ(entity->getCategoryType(), w.category) << w.code;
        // Categories 5 and 6 are the ones that sell products here, so each such code needs at
        // least one; o13 and o27 are exempt.
        if (w.category >= 5) {
            EXPECT_FALSE(ProductsController::getInstance()->productsForGameEntity(w.code)->empty()) << w.code;
        }
    }
    // The tutorial's purchases fit the 700 starting tickets at level 1.
    EXPECT_LE(game_->getEntityObject("o4")->getCost() + game_->getEntityObject("o27")->getCost(), 700);
    EXPECT_EQ(game_->getEntityObject("o4")->getUnlockedAtLevel(), 1);
    EXPECT_EQ(game_->getEntityObject("o27")->getUnlockedAtLevel(), 1);
    // The tutorial goes on from the starter stall's products dialog only once it builds a fourth
    // row, and the player then starts that product: open at level 1, paid from the start.
    const engine::Array* cart = ProductsController::getInstance()->productsForGameEntity("o9");
    // Guards index 3, the fourth row, which is read next.
    ASSERT_GE(cart->count(), 4u);
    ASSERT_NE(cart->objectAtIndexAs<ProductsEntity>(3), nullptr);
    const ProductsEntity* fourth = cart->objectAtIndexAs<ProductsEntity>(3);
    EXPECT_EQ(fourth->getRequiredLevel(), 1);
    // All three purchases come out of the same 700 tickets. If o4 and o27 took 600 together, for
    // example, the fourth product could cost at most 100.
    EXPECT_LE(fourth->getCost() + game_->getEntityObject("o4")->getCost() + game_->getEntityObject("o27")->getCost(),
              700);
    bool hasSpecial254 = false;
    for (engine::Ref* object : *game_->getSpecialCharactersEntityArray()) {
        // The |= keeps an earlier match while the scan goes on to the end.
        hasSpecial254 |= static_cast<SpecialCharactersEntity*>(object)->getCode() == "o254";
    }
    EXPECT_TRUE(hasSpecial254);
}

TEST_F(SampleCatalogue, FiveCitiesThenAllAndShopsInEveryCity) {
    std::vector<int> ids;
    for (engine::Ref* object : *game_->getCityEntitiesArray()) ids.push_back(static_cast<CityEntity*>(object)->getCityID());
    // Compares order as well as content: the ids must come in ascending order, with the entry for
    // every city last.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Stops before 6, the id that stands for every city.
    for (int city = 1; city <= 5; ++city) {
        const engine::Array* lists[] = {game_->getStoresEntityArray(), game_->getFoodEntityArray(),
                                        game_->getFunEntityArray(), game_->getDecorEntityArray(),
                                        game_->getActsEntityArray()};
        for (const engine::Array* list : lists) {
            int inCity = 0;
            // Adds 1 for a match and 0 otherwise. Items coded 6 do not count, so each of the five
            // cities needs an item of its own in each of the five groups.
            for (engine::Ref* object : *list) inCity += static_cast<BaseEntity*>(object)->getCityCode() == city;
            EXPECT_GE(inCity, 1) << "city " << city;
        }
    }
}

// The shop's New and Featured filters show the items of Rome's shop marked so: an empty filter reads as broken.
TEST_F(SampleCatalogue, RomeHasNewAndFeaturedItemsForTheShopsFilters) {
    const engine::Array* lists[] = {game_->getStoresEntityArray(), game_->getFoodEntityArray(),
                                    game_->getFunEntityArray(), game_->getDecorEntityArray(),
                                    game_->getActsEntityArray()};
    // Totals over all five groups together, so one group may have no marked item. An item marked
    // both new and featured counts in both.
    int fresh = 0, featured = 0;
    for (const engine::Array* list : lists)
        for (engine::Ref* object : *list) {
            const auto* entity = static_cast<BaseEntity*>(object);
            if (entity->getCityCode() != 1 && entity->getCityCode() != 6) continue;  // Rome or every city
            fresh += entity->getIsNewObject();
            featured += entity->getIsFeaturedObject();
        }
    EXPECT_GE(fresh, 3);
    EXPECT_GE(featured, 3);
}

TEST_F(SampleCatalogue, CodesAreUniqueAcrossGroups) {
    std::set<std::string> seen;
    // insert() reports false in second when the code is already there, and the message then names
    // the duplicate.
    auto add = [&seen](const std::string& code) { EXPECT_TRUE(seen.insert(code).second) << code; };
    // One set serves these lists and the products, ship items and expansions below, so a stall and
    // a product sharing a code fail as well. Lookups such as getEntityObject() take a code without
    // its group, which is why codes must differ across groups.
    const engine::Array* placeables[] = {game_->getStoresEntityArray(), game_->getFoodEntityArray(),
                                         game_->getFunEntityArray(), game_->getDecorEntityArray(),
                                         game_->getActsEntityArray(), game_->getPathEntitiesArray()};
    for (const engine::Array* list : placeables) {
        for (engine::Ref* object : *list) add(static_cast<BaseEntity*>(object)->getCode());
    }
    for (engine::Ref* object : *ProductsController::getInstance()->getProductsArray()) {
        add(static_cast<ProductsEntity*>(object)->getCode());
    }
    for (engine::Ref* object : *TkShip::getInstance()->getShipItemsEntitiesArray()) {
        add(static_cast<ShipItemEntity*>(object)->getCode());
    }
    for (engine::Ref* object : *game_->getExpansionEntitysArray()) add(static_cast<ExpansionEntity*>(object)->getCode());
}

}  // namespace
