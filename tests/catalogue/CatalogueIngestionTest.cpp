/*
 * Loads JSON catalogues through GameController and checks what ends up in the lists and values of
 * the game's singletons. The tests start from reset singletons with a recording Java double in
 * place, then mostly load either the shared sample or a small catalogue written to the scratch
 * folder, and read the results back. Lists are compared as ordered codes, so sorting is tested
 * along with content. The ship order rests on quicksort, which carries its swaps into a buffer set
 * through the global indexesArray. Other tests cover defaults that must survive a load, broken
 * files that must load nothing, and bad entries that must not stop their neighbours.
 */
#include <gtest/gtest.h>

#include "CatalogueReset.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "MiniGames/CannonGame/Classes/QzLevelThreshold.h"
#include "MiniGames/CannonGame/Classes/QzMiniGameEntity.h"
#include "support/RecordingJava.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "progress/Level.h"
#include "progress/LevelsController.h"
#include "progress/Quest.h"
#include "progress/QuestsController.h"
#include "progress/Task.h"
#include "screens/TkShip.h"
#include "catalogue/BaseEntity.h"
#include "catalogue/CityEntity.h"
#include "catalogue/CurrencyConversionEntity.h"
#include "catalogue/ExpansionEntity.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "catalogue/ProductsController.h"
#include "catalogue/ProductsEntity.h"
#include "catalogue/ShipItemEntity.h"

namespace {

// The folder comes from a macro that the build has to define as a string.
const std::string kSmall = std::string(TEMBOLARIA_TEST_DATA) + "/GameInfoSmall.json";

// Returns the codes in list order, so comparing them checks the order too. The cast is unchecked:
// Record must be the real type of the listed objects or a base of it.
template <class Record>
std::vector<std::string> codes(const engine::Array* list) {
    std::vector<std::string> out;
    for (engine::Ref* object : *list) out.push_back(static_cast<Record*>(object)->getCode());
    return out;
}

// Writes each expansion as "level,block", for example "2,5", because those two numbers decide its
// place while the codes may all be the same.
std::vector<std::string> expansionOrder(const engine::Array* list) {
    std::vector<std::string> out;
    for (engine::Ref* object : *list) {
        const auto* e = static_cast<ExpansionEntity*>(object);
        out.push_back(std::to_string(e->getExpansionLevel()) + "," + std::to_string(e->getBlockId()));
    }
    return out;
}

class CatalogueIngestion : public EngineFixture {
protected:
    // The game pointer is fetched after the reset and is only borrowed; nothing here releases it.
    // TearDown undoes the steps in reverse.
    void SetUp() override {
        EngineFixture::SetUp();
        resetCatalogueSingletons();
        java_ = RecordingJava::install();
        game_ = GameController::getInstance();
    }
    void TearDown() override {
        java_->uninstall();
        resetCatalogueSingletons();
        EngineFixture::TearDown();
    }
    // A catalogue with the four top-level keys and the given groups.
    std::string writeCatalogue(const std::string& groups, const std::string& name = "GameInfo.json") {
        // The name is appended directly, so scratchDir() has to end in a separator. Writing the
        // same name again replaces the earlier file, which lets a test load several catalogues in
        // turn.
        const std::string path = scratchDir() + name;
        std::ofstream(path) << "{\"levels\": [], \"entityGroups\": [" << groups
                            << "], \"masterValues\": {}, \"quests\": []}";
        return path;
    }
    // The sort order travels in "level_id", and the code doubles as the label so that a part is
    // easy to recognise.
    static std::string shipPart(const std::string& code, int order, bool active = true) {
        return "{\"code\": \"" + code + "\", \"label\": \"" + code + "\", \"description\": \"d\", \"status\": \"" +
               (active ? "1" : "0") + "\", \"level_id\": \"" + std::to_string(order) +
               "\", \"cityId\": \"oc27-o85\", \"position\": \"{1,2}\", \"cost\": [{\"cost\": {\"ticketStubs\": "
               "\"5\"}}], \"layerIndex\": \"1\"}";
    }
    // The interval is carried as a ticket stub price in milliseconds, on an entity with no code or
    // label.
    static std::string sellingInterval(const std::string& ms) {
        return "{\"code\": \"oc34\", \"entities\": [{\"cost\": [{\"cost\": {\"ticketStubs\": \"" + ms + "\"}}]}]}";
    }

    std::shared_ptr<RecordingJava> java_;
    GameController* game_ = nullptr;
};

TEST_F(CatalogueIngestion, SmallCatalogueFillsEveryList) {
    game_->refineGameInfoFromFile(kSmall);
    ASSERT_TRUE(game_->isGameInfoLoaded());

    // Levels: "id" 0 dropped, the entry without "id" skipped; the level check took level 1.
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    // Loading alone moves the level from 0 to 1. The level reached is taken out of the list, which
    // is why only 2 and 3 remain below.
    EXPECT_EQ(wallet->getCurrentLevel(), 1);
    EXPECT_EQ(wallet->getRequiredPoints(), 20);
    std::vector<int> ids;
    for (engine::Ref* object : *LevelsController::getInstance()->getLevelsArray()) {
        ids.push_back(static_cast<Level*>(object)->getLevelID());
    }
    EXPECT_EQ(ids, (std::vector<int>{2, 3}));

    // Placeable groups; the store without "label" and the text entry are skipped.
    EXPECT_EQ(codes<BaseEntity>(game_->getStoresEntityArray()), (std::vector<std::string>{"o4", "o77"}));
    EXPECT_EQ(codes<BaseEntity>(game_->getFoodEntityArray()), (std::vector<std::string>{"o9"}));
    EXPECT_EQ(codes<BaseEntity>(game_->getFunEntityArray()), (std::vector<std::string>{"o13"}));
    EXPECT_EQ(codes<BaseEntity>(game_->getDecorEntityArray()), (std::vector<std::string>{"o77", "o20"}));
    EXPECT_EQ(codes<BaseEntity>(game_->getActsEntityArray()), (std::vector<std::string>{"o27"}));
    EXPECT_EQ(codes<BaseEntity>(game_->getPathEntitiesArray()), (std::vector<std::string>{"o60"}));
    // Built after the level check, so priced for level 1.
    EXPECT_EQ(game_->getFoodObject("o9")->getCost(), 150);
    EXPECT_EQ(game_->getDecorObject("o20")->getUnlockedAtLevel(), 2);

    ProductsController* products = ProductsController::getInstance();
    EXPECT_EQ(products->getProductsArray()->count(), 4u);
    // Three of the four products belong to this stall; the lookup goes by the stall's code, not
    // the product's.
    EXPECT_EQ(codes<ProductsEntity>(products->productsForGameEntity("o9")),
              (std::vector<std::string>{"o100", "o101", "o102"}));

    EXPECT_EQ(game_->getInAppEntityArray()->count(), 1u);
    // An ASSERT guards the count because the next line reads index 1. The same pattern is used
    // before the other indexed reads.
    ASSERT_EQ(game_->getCurrencyConversionEntityArray()->count(), 2u);
    EXPECT_EQ(game_->getCurrencyConversionEntityArray()->objectAtIndexAs<CurrencyConversionEntity>(1)->getOrder(), 2);
    EXPECT_EQ(game_->getCharactersEntityArray()->count(), 1u);  // the one without "code" skipped
    EXPECT_EQ(game_->getSpecialCharactersEntityArray()->count(), 1u);
    EXPECT_EQ(game_->getHintLoopsEntitiesArray()->count(), 1u);
    EXPECT_EQ(game_->getCityEntitiesArray()->count(), 2u);
    // Level decides first and block second, so "1,9" comes before "2,1".
    EXPECT_EQ(expansionOrder(game_->getExpansionEntitysArray()),
              (std::vector<std::string>{"1,3", "1,9", "2,1", "2,5"}));
    EXPECT_EQ(game_->offlineSellingInterval, 3);  // 3999 ms

    // Ship parts W, X, Y, Z with orders 3, 1, 2, 1; Z is not active.
    TkShip* ship = TkShip::getInstance();
    EXPECT_EQ(codes<ShipItemEntity>(ship->getShipItemsEntitiesArray()),
              (std::vector<std::string>{"X", "Z", "Y", "W"}));
    // Z still appears in the list above although it is not active; only this count leaves it out.
    EXPECT_EQ(ship->getTotalParts(), 3);

    const QzMiniGameEntity* miniGame = MiniGameController::getInstance()->getMiniGameEntity();
    // The entity is a null pointer until its group has been read, so this has to stop the test
    // before the reads below.
    ASSERT_NE(miniGame, nullptr);
    EXPECT_EQ(miniGame->getPerformanceCost(), 5);
    EXPECT_EQ(miniGame->getPractiseRewards(), 25);
    EXPECT_EQ(miniGame->getPractiseTimer(), 60);
    EXPECT_EQ(miniGame->getPerformanceTimer(), 90);
    ASSERT_EQ(miniGame->getPerformanceLevels()->count(), 3u);
    // The performance levels are kept as text, not as numbers.
    EXPECT_EQ(miniGame->getPerformanceLevels()->objectAtIndexAs<engine::String>(2)->getString(), "7");
    ASSERT_EQ(miniGame->getCostTables()->count(), 1u);
    // The cost tables are an array of arrays. This one holds seven thresholds, so index 6 is the
    // last.
    const auto* table = miniGame->getCostTables()->objectAtIndexAs<engine::Array>(0);
    ASSERT_EQ(table->count(), 7u);
    EXPECT_EQ(table->objectAtIndexAs<QzLevelThreshold>(6)->getPoints(), 700);
    EXPECT_EQ(table->objectAtIndexAs<QzLevelThreshold>(6)->getTicketStubs(), 70);

    EXPECT_EQ(game_->getAndroidForceUpdateVersion(), "2.1");
    EXPECT_EQ(game_->hammerSoundPeriod, 45);
    // The call must have been recorded before lastCall's result is used, hence the ASSERT.
    ASSERT_EQ(java_->countOf("setTapjoyRefreshTimer"), 1);
    EXPECT_EQ(java_->lastCall("setTapjoyRefreshTimer")->integer(0), 300);
    EXPECT_EQ(java_->countOf("setTapjoyDisplayTimer"), 0);  // absent key: nothing passed

    // Quests: the switched-off one never reaches a list; the level pass starts the first and
    // holds back the one whose parent is not done; Make tasks show their stall.
    QuestsController* quests = QuestsController::getInstance();
    ASSERT_EQ(codes<Quest>(quests->getInPrograssQuests()), (std::vector<std::string>{"q1"}));
    ASSERT_EQ(codes<Quest>(quests->getInActiveQuests()), (std::vector<std::string>{"q3"}));
    const Quest* q1 = quests->getInPrograssQuests()->objectAtIndexAs<Quest>(0);
    // The task names product o100, but its icon is o9, the stall that the product list above ties
    // it to.
    EXPECT_EQ(q1->getTask("o100")->getIconName(), "o9");
    EXPECT_EQ(q1->getHarryUpCost(), 2);
    EXPECT_EQ(q1->getQuestCityCode(), 1);
    const Quest* q3 = quests->getInActiveQuests()->objectAtIndexAs<Quest>(0);
    EXPECT_EQ(q3->getQuestCityCode(), -1);  // "paris"
    EXPECT_TRUE(q3->getIsHavingParentQuest());
    EXPECT_TRUE(quests->getActiveQuests()->empty());

    // These checks depend on the exact wording of the log messages, so rewording a message breaks
    // them.
    EXPECT_TRUE(logContains("m_pCityEntitiesArray count 2"));
    EXPECT_TRUE(logContains("m_pPathEntitiesArray count 1"));
    EXPECT_TRUE(logContains("ordered ship entities 1"));
}

TEST_F(CatalogueIngestion, LookupsByCode) {
    game_->refineGameInfoFromFile(kSmall);
    // Category 0 stands for a lookup that must return null; any other number is the category type
    // the found entity must report. "O4" and "o4 " show that codes must match exactly, including
    // case and trailing spaces.
    const struct {
        const char* code;
        int category;  // 0: none
    } cases[] = {
        {"o4", 5}, {"o9", 6}, {"o13", 3}, {"o20", 2}, {"o27", 4},
        {"o77", 5},  // both a business stall and a decoration: the stall wins
        {"o60", 0},  // path tiles are not searched
        {"o100", 0}, {"O4", 0}, {"o4 ", 0}, {"", 0}, {"o999", 0},
    };
    for (const auto& c : cases) {
        const BaseEntity* found = game_->getEntityObject(c.code);
        if (c.category == 0) {
            EXPECT_EQ(found, nullptr) << c.code;
        } else {
            // The code is printed with each failure, since the loop would otherwise not show which
            // case broke. A null here ends the test before it is followed.
            ASSERT_NE(found, nullptr) << c.code;
            EXPECT_EQ(found->getCategoryType(), c.category) << c.code;
        }
    }
    // The lookups by kind search only their own list: o9 is food, so the store lookup does not
    // find it.
    EXPECT_EQ(game_->getStoreObject("o9"), nullptr);
    // o77 resolves to the stall in the general lookup, but the decoration with the same code can
    // still be reached this way.
    EXPECT_EQ(game_->getDecorObject("o77")->getLabel(), "Twin Statue");
    EXPECT_EQ(game_->getActsObject("o13"), nullptr);
    EXPECT_EQ(game_->getFunObject("o13")->getCode(), "o13");
}

TEST_F(CatalogueIngestion, LevelUpRepricesAndListsWhatUnlocks) {
    game_->refineGameInfoFromFile(kSmall);
    // The level is set by hand, without earning points, so the refresh has to be called
    // explicitly. It moves the price of o9 from 150 at level 1 to 300 at level 2.
    GameScoreDetails::getInstance()->setCurrentLevel(2);
    LevelsController::getInstance()->updateEntityObjects();
    EXPECT_EQ(game_->getFoodObject("o9")->getCost(), 300);
    // The unlocked items are dictionaries with a code and a label, not the entities themselves.
    // o20 is listed because it unlocks at level 2.
    const engine::Array* unlocked = LevelsController::getInstance()->getUnlockItemsArray();
    ASSERT_EQ(unlocked->count(), 1u);
    EXPECT_EQ(unlocked->objectAtIndexAs<engine::Dictionary>(0)->stringForKey("code"), "o20");
    EXPECT_EQ(unlocked->objectAtIndexAs<engine::Dictionary>(0)->stringForKey("label"), "Flower Pot");
}

TEST_F(CatalogueIngestion, ShipOrderFollowsThePartitionSchemeWithEqualOrders) {
    // Equal orders do not keep their input order. For X2, Y1, Z2 the pivot X is swapped with Z at
    // the end, giving Z, Y, X; sorting the first two then gives Y, Z, X.
    const struct {
        std::vector<std::pair<std::string, int>> parts;
        std::vector<std::string> order;
    } cases[] = {
        {{{"X", 5}, {"Y", 5}, {"Z", 5}}, {"Y", "Z", "X"}},
        {{{"X", 2}, {"Y", 1}, {"Z", 2}}, {"Y", "Z", "X"}},
        {{{"W", 3}, {"X", 1}, {"Y", 2}, {"Z", 1}}, {"X", "Z", "Y", "W"}},
        {{{"A", 1}, {"B", 2}, {"C", 3}}, {"A", "B", "C"}},
        {{{"A", 9}}, {"A"}},
    };
    for (const auto& c : cases) {
        // The singleton lives on between cases, so its list is emptied to leave only the parts of
        // the case at hand.
        TkShip::getInstance()->getShipItemsEntitiesArray()->removeAllObjects();
        std::string entities;
        // A comma goes before every part except the first, as JSON allows no trailing one.
        for (const auto& [code, order] : c.parts) entities += (entities.empty() ? "" : ",") + shipPart(code, order);
        game_->refineGameInfoFromFile(writeCatalogue("{\"code\": \"oc42\", \"entities\": [" + entities + "]}"));
        EXPECT_EQ(codes<ShipItemEntity>(TkShip::getInstance()->getShipItemsEntitiesArray()), c.order);
    }
}

TEST_F(CatalogueIngestion, QuicksortMirrorsSwapsInTheIndexes) {
    int values[] = {3, 1, 2, 1};
    int indexes[] = {0, 1, 2, 3};
    indexesArray = indexes;
    // The upper bound is inclusive, so 3 covers all four values. Pivot 3 is swapped with the last
    // 1, giving 1, 1, 2, 3 and indexes 3, 1, 2, 0; then pivot 1 trades places with its equal
    // neighbour, giving indexes 1, 3, 2, 0.
    quicksort(values, 0, 3);
    // The buffer is a local array, so the global must not keep pointing at it after the test.
    indexesArray = nullptr;
    EXPECT_EQ(std::vector<int>(values, values + 4), (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(std::vector<int>(indexes, indexes + 4), (std::vector<int>{1, 3, 2, 0}));
}

TEST_F(CatalogueIngestion, EmptyShipGroupStillResetsTheActiveCount) {
    // A count of 7 is planted first, so that the 0 below can only come from the load and not from
    // a fresh singleton.
    TkShip::getInstance()->setTotalParts(7);
    game_->refineGameInfoFromFile(writeCatalogue("{\"code\": \"oc42\", \"entities\": []}"));
    EXPECT_EQ(TkShip::getInstance()->getTotalParts(), 0);
    EXPECT_TRUE(TkShip::getInstance()->getShipItemsEntitiesArray()->empty());
}

TEST_F(CatalogueIngestion, ExpansionsSortByLevelThenBlock) {
    // "level_id" is the same for all patches, so the order can come only from the expansion level
    // and the block.
    auto patch = [](int level, int block) {
        return "{\"code\": \"e\", \"label\": \"P\", \"status\": \"1\", \"level_id\": \"1\", \"expansionLevel\": \"" +
               std::to_string(level) + "\", \"blockId\": \"" + std::to_string(block) +
               "\", \"cost\": [{\"cost\": {\"gems\": \"1\", \"ticketStubs\": \"1\"}}]}";
    };
    // Two groups: the second is sorted in with the first.
    game_->refineGameInfoFromFile(writeCatalogue(
        "{\"code\": \"oc32\", \"entities\": [" + patch(3, 2) + "," + patch(1, 1) + "," + patch(3, 7) + "," +
        patch(2, 4) + "]}, {\"code\": \"oc32\", \"entities\": [" + patch(2, 1) + "," + patch(3, 1) + "," +
        patch(2, 4) + "]}"));
    // The order covers both groups together, and the two patches at 2,4 are both kept: duplicates
    // are not merged.
    EXPECT_EQ(expansionOrder(game_->getExpansionEntitysArray()),
              (std::vector<std::string>{"1,1", "2,1", "2,4", "2,4", "3,1", "3,2", "3,7"}));
}

TEST_F(CatalogueIngestion, SellingIntervalInWholeSecondsAndNeverZero) {
    // Milliseconds are cut to whole seconds, so 3999 gives 3. Anything that would come out below 1
    // is raised to 1 and logged: 999 would give 0 and -5000 would give -5.
    const struct {
        const char* ms;
        int seconds;
        bool mended;
    } cases[] = {{"3999", 3, false}, {"1000", 1, false}, {"60000", 60, false},
                 {"999", 1, true},   {"0", 1, true},     {"-5000", 1, true}};
    for (const auto& c : cases) {
        // Puts the value back so that no case starts from the result of the one before.
        game_->offlineSellingInterval = 3;
        game_->refineGameInfoFromFile(writeCatalogue(sellingInterval(c.ms)));
        EXPECT_EQ(game_->offlineSellingInterval, c.seconds) << c.ms;
        // Nothing in this loop clears the log, so the cases without the message have to stay ahead
        // of those with it.
        EXPECT_EQ(logContains("below one second"), c.mended) << c.ms;
    }
}

TEST_F(CatalogueIngestion, UnknownAndEmptyGroupsChangeNothing) {
    game_->refineGameInfoFromFile(writeCatalogue(
        "{\"code\": \"oc99\", \"entities\": [{\"code\": \"o1\"}]}, {\"code\": \"oc2\", \"entities\": []}, "
        "{\"code\": \"OC2\", \"entities\": [{\"code\": \"o1\"}]}, {\"code\": \"oc34\", \"entities\": []}, "
        "{\"code\": \"oc40\", \"entities\": []}"));
    EXPECT_TRUE(game_->isGameInfoLoaded());
    EXPECT_TRUE(game_->getStoresEntityArray()->empty());
    // 3 seconds, 60 and the empty text are the values in force when no group or master value sets
    // them.
    EXPECT_EQ(game_->offlineSellingInterval, 3);
    EXPECT_EQ(game_->hammerSoundPeriod, 60);
    EXPECT_EQ(game_->getAndroidForceUpdateVersion(), "");
    // An empty group creates no entity at all, so users of the mini-game have to expect null.
    EXPECT_EQ(MiniGameController::getInstance()->getMiniGameEntity(), nullptr);
    EXPECT_EQ(java_->countOf("setTapjoyRefreshTimer"), 0);
    // An empty quest list still runs the level pass, which leaves every list empty.
    EXPECT_TRUE(QuestsController::getInstance()->getInActiveQuests()->empty());
}

// A missing, unparsable or incomplete file is no catalogue: nothing is read and the loader can tell.
TEST_F(CatalogueIngestion, MissingOrBrokenFilesAreNoCatalogue) {
    // All four top-level keys must be present with the right kind of value. The texts leave out
    // "levels" or "quests", give an object for the "entityGroups" array or text for the
    // "masterValues" object, and also try an empty file, a cut-off one and an array at the top.
    const std::vector<std::string> texts = {
        "",
        "{\"levels\": [",
        "[1, 2]",
        "{\"entityGroups\": [], \"masterValues\": {}, \"quests\": []}",
        "{\"levels\": [], \"entityGroups\": {}, \"masterValues\": {}, \"quests\": []}",
        "{\"levels\": [], \"entityGroups\": [], \"masterValues\": \"x\", \"quests\": []}",
        "{\"levels\": [], \"entityGroups\": [], \"masterValues\": {}}",
    };
    // This path is never written, so it stands for a file that does not exist.
    game_->refineGameInfoFromFile(scratchDir() + "absent.json");
    EXPECT_FALSE(game_->isGameInfoLoaded());
    for (const std::string& text : texts) {
        const std::string path = scratchDir() + "broken.json";
        std::ofstream(path) << text;
        game_->refineGameInfoFromFile(path);
        // The text is printed on failure because all the cases share one file name.
        EXPECT_FALSE(game_->isGameInfoLoaded()) << text;
    }
    // Checked once after all the attempts: none of them may have left a level behind or moved the
    // player from level 0.
    EXPECT_TRUE(LevelsController::getInstance()->getLevelsArray()->empty());
    EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentLevel(), 0);
}

// Entities and groups with missing or malformed fields are skipped one by one; the rest loads.
TEST_F(CatalogueIngestion, MalformedEntriesAreSkippedNotFollowed) {
    // The mistakes sit at different depths: text in place of a group, groups without "code" or
    // "entities", entities that are text, a number or an array, and a "cost" that is text or
    // empty. The ship group puts a good part after a bad one to show that reading goes on.
    const std::string groups =
        "\"junk\", {\"code\": \"oc2\"}, {\"entities\": []}, {\"code\": \"oc2\", \"entities\": \"x\"},"
        "{\"code\": \"oc3\", \"entities\": [{\"code\": \"o9\"}, 7, []]},"
        "{\"code\": \"oc28\", \"entities\": [{\"code\": \"p\", \"cost\": \"x\"}]},"
        "{\"code\": \"oc32\", \"entities\": [{\"code\": \"e\", \"label\": \"P\", \"status\": \"1\", \"level_id\": \"1\","
        " \"expansionLevel\": \"1\", \"blockId\": \"1\", \"cost\": \"x\"}]},"
        "{\"code\": \"oc42\", \"entities\": [{\"code\": \"W\"}, " + shipPart("X", 1) + "]},"
        "{\"code\": \"oc34\", \"entities\": [{\"cost\": []}]},"
        "{\"code\": \"oc40\", \"entities\": [\"x\"]},"
        "{\"code\": \"oc27\", \"entities\": [{\"code\": \"o85\", \"label\": \"Rome\", \"status\": \"1\", \"levels\": []}]}";
    const std::string path = scratchDir() + "partial.json";
    std::ofstream(path) << "{\"levels\": [\"x\", {\"id\": \"1\", \"points\": \"0\", \"income\": \"x\"}], "
                           "\"entityGroups\": [" << groups << "], \"masterValues\": {\"Buildingsound\": \"\"}, "
                           "\"quests\": [\"x\", {\"code\": \"q\", \"status\": \"1\", \"cost\": \"x\", \"entities\": \"x\"}]}";
    game_->refineGameInfoFromFile(path);
    // Bad entries do not make the whole catalogue invalid, because the four top-level keys are all
    // of the right kind.
    EXPECT_TRUE(game_->isGameInfoLoaded());
    EXPECT_TRUE(game_->getStoresEntityArray()->empty());
    EXPECT_TRUE(game_->getFoodEntityArray()->empty());
    EXPECT_TRUE(ProductsController::getInstance()->getProductsArray()->empty());
    EXPECT_TRUE(game_->getExpansionEntitysArray()->empty());
    // The city has a code, label and status, but its "levels" list is empty, and that is enough to
    // drop it.
    EXPECT_TRUE(game_->getCityEntitiesArray()->empty());
    EXPECT_EQ(codes<ShipItemEntity>(TkShip::getInstance()->getShipItemsEntitiesArray()),
              (std::vector<std::string>{"X"}));
    // The interval's entity has an empty "cost", so the default of 3 stays.
    EXPECT_EQ(game_->offlineSellingInterval, 3);
    EXPECT_EQ(MiniGameController::getInstance()->getMiniGameEntity(), nullptr);
    // An absent key leaves the default of 60, but an empty text is read as the number 0.
    EXPECT_EQ(game_->hammerSoundPeriod, 0);  // present but empty: the key decides
    EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentLevel(), 0);  // the only level is also the last
    // The quest without levels is still listed; its level window is closed at once.
    ASSERT_EQ(QuestsController::getInstance()->getCompletedQuests()->count(), 1u);
    EXPECT_TRUE(logContains("missing \"label\""));
}

TEST_F(CatalogueIngestion, ReadsGameInfoFromTheCacheFolder) {
    // The folder has to exist before the copy; copy_file does not create it and throws on failure.
    std::filesystem::create_directories(cacheDir() + "GameData");
    std::filesystem::copy_file(kSmall, cacheDir() + "GameData/GameInfo.json");
    // refineGameInfo takes no path and asks Java for the folder, so the answer must be set before
    // the call.
    java_->setAnswer("getExternalPath", jni::JavaValue(cacheDir()));
    game_->refineGameInfo();
    EXPECT_TRUE(game_->isGameInfoLoaded());
    EXPECT_EQ(game_->getStoresEntityArray()->count(), 2u);
    const auto* rome = game_->getCityEntitiesArray()->objectAtIndexAs<CityEntity>(0);
    // The city's session path is built under the same external folder that Java returned.
    EXPECT_EQ(rome->getSessionFilePath(), cacheDir() + "OwnerSession/romeSession.json");
}

}  // namespace
