/*
 * Tests how LevelsController turns points into levels and what a level-up sets off: incomes, one
 * dialog, new prices, unlock lists, the bottom menu and walking characters. A test fills the level
 * table and the catalogue, sets the wallet, calls updateLevels() or updateScore(), then reads the
 * wallet, the log and the shown dialog. The controller, the wallet and the map layer are shared
 * instances, so tests that loop over cases call resetSingletons() and makeHud() before each case.
 * Log counts are compared as differences for the same reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/BaseEntity.h"
#include "catalogue/CharactersEntity.h"
#include "catalogue/CityEntity.h"
#include "catalogue/ProductsController.h"
#include "catalogue/ProductsEntity.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/menus/Menu.h"
#include "map/Avatar.h"
#include "map/BaseGameLayer.h"
#include "map/Grid.h"
#include "map/MapRandom.h"
#include "screens/HudFixture.h"
#include "shell/CustomDictionary.h"
#include "support/CharacterSheets.h"

namespace {

class LevelRule : public HudFixture {
protected:
    // The base set-up runs first, then the HUD is built, so each test starts with one in place.
    void SetUp() override {
        HudFixture::SetUp();
        makeHud();
    }

    // The IDs of the levels still in the table, in table order; reached levels are taken out of
    // it.
    std::vector<int> pendingIds() const {
        std::vector<int> ids;
        for (engine::Ref* object : *LevelsController::getInstance()->getLevelsArray())
            ids.push_back(static_cast<Level*>(object)->getLevelID());
        return ids;
    }

    // A record read from JSON text, the way the catalogue parser reads one.
    engine::Dictionary* entry(const std::string& json) {
        const std::string path = scratchDir() + "entry.json";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the parser opens it. Each call overwrites the same file.
        std::ofstream(path) << json;
        engine::Dictionary* tree = CustomDictionary::dictionaryWithContentsOfJsonFile(path.c_str());
        EXPECT_NE(tree, nullptr) << json;
        return tree;
    }
    // Builds a catalogue record that unlocks at the given level. Its only price row is for level
    // 1, and active false writes the status "0".
    void addEntity(engine::Array* list, const std::string& code, int unlockLevel, bool active = true) {
        const std::string step = "{\"level_id\": \"" + std::to_string(unlockLevel) + "\", \"count\": \"1\"}";
        const std::string price = "{\"level_id\": \"1\", \"cost\": {\"points\": \"0\", \"gems\": \"0\", \"ticketStubs\": "
                                  "\"10\"}}";
        auto* record = new BaseEntity(entry(
            "{\"label\": \"L" + code + "\", \"code\": \"" + code + "\", \"cityName\": \"Rome\", \"cityId\": \"oc27-o85\", "
            "\"width\": \"1\", \"height\": \"1\", \"description\": \"d\", \"linkid\": \"\", \"status\": \"" +
            (active ? "1" : "0") + "\", \"cost\": [" + price + "], \"levels\": [" + step + "]}"));
        list->addObject(record);
        // Gives up the creator's reference; the list keeps the record alive from here on.
        record->release();
    }
    // Like addEntity(), but the record goes into the game's city list and its price is a flat row
    // without level numbers.
    void addCity(const std::string& code, const std::string& name, int unlockLevel, bool active = true) {
        auto* city = new CityEntity(entry("{\"label\": \"" + name + "\", \"code\": \"" + code +
                                          "\", \"status\": \"" + (active ? "1" : "0") + "\", \"levels\": [{\"level_id\": \"" +
                                          std::to_string(unlockLevel) +
                                          "\", \"count\": \"1\"}], \"cost\": [{\"gems\": \"0\", \"ticketStubs\": \"0\"}]}"));
        game->getCityEntitiesArray()->addObject(city);
        city->release();
    }
    // Characters with their walking art already in the cache, so none asks the server for it.
    void addCharacters(int count) {
        const std::string images = cacheDir() + "Images/";
        std::filesystem::create_directories(images);
        for (int i = 0; i < count; ++i) {
            // The picture files and the record must share the same code, o260, o261 and so on, or
            // the art would not be found.
            EXPECT_TRUE(charactersheets::write(images, "o26" + std::to_string(i)));
            auto* character = new CharactersEntity(entry("{\"code\": \"o26" + std::to_string(i) +
                                                         "\", \"status\": \"1\", \"unlockedAtLevel\": \"1\"}"));
            game->getCharactersEntityArray()->addObject(character);
            character->release();
        }
    }
    engine::Dictionary* dialogData() {
        AlertViewController* dialog = shownDialog();
        // Null when no dialog is shown, and also when its data is something other than a
        // dictionary, so callers check it before use.
        return dialog ? dynamic_cast<engine::Dictionary*>(dialog->getShownData()) : nullptr;
    }
};

TEST_F(LevelRule, FirstCheckTakesLevelOneAndSetsTheNextRequirement) {
    // Level 1 costs nothing, so a wallet with no points takes it at the first check; level 2 then
    // asks for 20 and stays pending.
    addLevel(1, 0);
    addLevel(2, 20, 0, 1, 100);
    addLevel(3, 50);
    LevelsController::getInstance()->updateLevels(true);
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    EXPECT_EQ(wallet->getCurrentLevel(), 1);
    EXPECT_EQ(wallet->getRequiredPoints(), 20);
    EXPECT_EQ(pendingIds(), (std::vector<int>{2, 3}));
    EXPECT_EQ(wallet->getTicketStubs(), 0);  // level 1 pays nothing: no level-up at all
    EXPECT_FALSE(logContains("LevelsController::levelUp"));
}

TEST_F(LevelRule, ThreeLevelsAtOnceGiveOneLevelUpWithTheSummedIncomesAndOneDialog) {
    addLevel(2, 10, 1, 1, 100);
    addLevel(3, 20, 2, 0, 200);
    addLevel(4, 30, 0, 3, 300);
    addLevel(5, 1000);
    // The costs are taken off in turn: 65 - 10 - 20 - 30 leaves 5, and level 5 asks for 1000, so
    // the wallet stops at level 4.
    setWallet(1, 65, 10);  // 10 + 20 + 30 and 5 over
    LevelsController::getInstance()->updateLevels(true);
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    EXPECT_EQ(wallet->getCurrentLevel(), 4);
    EXPECT_EQ(wallet->getRequiredPoints(), 1000);
    EXPECT_EQ(wallet->getPoints(), 5 + 1 + 2);  // the rest plus the incomes' points, not checked again
    // The incomes add up over the levels passed: 1 + 0 + 3 bananas here, 100 + 200 + 300 ticket
    // stubs below.
    EXPECT_EQ(wallet->getBananas(), 4);
    EXPECT_EQ(wallet->getTicketStubs(), 600);
    EXPECT_EQ(countLog("LevelsController::levelUp"), 1);
    EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
    EXPECT_EQ(game->getState(), GameStateAlert);
    AlertViewController* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getShownType(), 17);
    EXPECT_EQ(game->pendingImageAlert, dialog);
    // Releases what the pool still holds, so the count below shows lasting owners only.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(dialog->retainCount(), 2u);  // the HUD and the root scene
    engine::Dictionary* data = dialogData();
    ASSERT_NE(data, nullptr);
    // The dialog names the last level reached and shows the summed incomes, with the bananas under
    // the key "gems".
    EXPECT_EQ(data->stringForKey("level_id"), "4");
    EXPECT_EQ(data->stringForKey("gems"), "4");
    EXPECT_EQ(data->stringForKey("ticketStubs"), "600");
    EXPECT_EQ(data->stringForKey("points"), "3");
}

// The level-up prices the products and the shop's items for the new level and brings walking
// characters to the map.
TEST_F(LevelRule, TheLevelUpPricesProductsAndItemsForTheNewLevelAndBringsCharacters) {
    setWallet(2, 10, 10);
    auto* product = new ProductsEntity(entry(
        "{\"code\": \"p1\", \"label\": \"Lp1\", \"status\": \"1\", \"order\": \"1\", "
        "\"productParentId\": \"o9\", \"levels\": [], \"cost\": ["
        "{\"level_id\": \"1\", \"cost\": {\"gems\": \"0\", \"ticketStubs\": \"10\"}}, "
        "{\"level_id\": \"3\", \"cost\": {\"gems\": \"0\", \"ticketStubs\": \"30\"}}]}"));
    engine::Array* products = ProductsController::getInstance()->getProductsArray();
    products->addObject(product);
    product->release();
    // The price before the level-up: at level 2, which has no row of its own, the level 1 row
    // applies. Without this check the later 30 would not prove a change.
    ASSERT_EQ(product->getCost(), 10);
    auto* stall = new BaseEntity(entry(
        "{\"label\": \"Lo7\", \"code\": \"o7\", \"cityName\": \"Rome\", \"cityId\": \"oc27-o85\", "
        "\"width\": \"1\", \"height\": \"1\", \"description\": \"d\", \"linkid\": \"\", "
        "\"status\": \"1\", \"levels\": [], \"cost\": ["
        "{\"level_id\": \"1\", \"cost\": {\"points\": \"0\", \"gems\": \"0\", \"ticketStubs\": \"12\"}}, "
        "{\"level_id\": \"3\", \"cost\": {\"points\": \"0\", \"gems\": \"0\", \"ticketStubs\": \"36\"}}]}"));
    game->getStoresEntityArray()->addObject(stall);
    stall->release();
    ASSERT_EQ(stall->getCost(), 12);
    addCharacters(3);
    // The 5 ticket stubs matter: a level that pays nothing would not run the level-up that sets
    // the new prices.
    addLevel(3, 10, 0, 0, 5);
    addLevel(4, 100);
    LevelsController::getInstance()->updateLevels(true);
    EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentLevel(), 3);
    EXPECT_EQ(product->getCost(), 30);
    EXPECT_EQ(stall->getCost(), 36);
    // One avatar for each of the three characters added above.
    EXPECT_EQ(BaseGameLayer::getLayer()->avatarCount, 3);
    products->removeAllObjects();  // the product list lives for the process
}

TEST_F(LevelRule, LevelOneOrTheFlagFalseRunTheLevelUpWithoutTheDialog) {
    struct Case {
        const char* name;
        int firstId;
        bool flag;
        bool dialog;
    } cases[] = {{"level 1", 2, true, false}, {"flag false", 3, false, false}, {"level 2 with the flag", 3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetSingletons();
        makeHud();
        // The lower of the two levels costs exactly the 5 points in the wallet and pays 50 ticket
        // stubs, so a level-up runs in each case; the higher one is out of reach and stays in the
        // table.
        addLevel(c.firstId - 1, 5, 0, 0, 50);
        addLevel(c.firstId, 100);
        setWallet(0, 5, 5);
        // Taken before the call, so the difference below counts this case's level-ups alone.
        const int levelUps = countLog("LevelsController::levelUp");
        LevelsController::getInstance()->updateLevels(c.flag);
        EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentLevel(), c.firstId - 1);
        EXPECT_EQ(countLog("LevelsController::levelUp") - levelUps, 1);
        EXPECT_EQ(AlertViewController::alertQueueSize(), c.dialog ? 1u : 0u);
    }
}

TEST_F(LevelRule, LevelsWithoutIncomeRunNoLevelUp) {
    addLevel(2, 10, 0, 0, 0, false);
    addLevel(3, 10, 0, 0, 0);
    addLevel(4, 99);
    // 25 - 10 - 10 leaves 5, short of the 99 for level 4. Both levels are passed, but neither pays
    // anything.
    setWallet(1, 25, 10);
    LevelsController::getInstance()->updateLevels(true);
    EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentLevel(), 3);
    EXPECT_EQ(GameScoreDetails::getInstance()->getPoints(), 5);
    EXPECT_FALSE(logContains("LevelsController::levelUp"));
    EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());
}

TEST_F(LevelRule, AnyOneIncomeRunsTheLevelUp) {
    struct Case {
        int points, bananas, tickets;
    } cases[] = {{3, 0, 0}, {0, 2, 0}, {0, 0, 40}};
    // Each case sets one income and leaves the other two at 0, to show that any of the three is
    // enough.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " " + std::to_string(c.bananas) + " " +
                     std::to_string(c.tickets));
        resetSingletons();
        makeHud();
        addLevel(3, 10, c.points, c.bananas, c.tickets);
        addLevel(4, 100);
        setWallet(2, 10, 10);
        const int levelUps = countLog("LevelsController::levelUp");
        LevelsController::getInstance()->updateLevels(true);
        GameScoreDetails* wallet = GameScoreDetails::getInstance();
        EXPECT_EQ(countLog("LevelsController::levelUp") - levelUps, 1);
        // The 10 points are spent in full on the level, so what remains is the income alone.
        EXPECT_EQ(wallet->getPoints(), c.points);
        EXPECT_EQ(wallet->getBananas(), c.bananas);
        EXPECT_EQ(wallet->getTicketStubs(), c.tickets);
        EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
    }
}

TEST_F(LevelRule, ConsumingTheLastLevelKeepsTheLevelAndStopsTheRule) {
    // The table holds a single level. Its cost is taken and its 40 ticket stubs are paid, but with
    // no entry after it the wallet and the dialog stay at level 6.
    addLevel(7, 10, 0, 0, 40);
    setWallet(6, 10, 10);
    LevelsController::getInstance()->updateLevels(true);
    EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentLevel(), 6);
    EXPECT_EQ(GameScoreDetails::getInstance()->getTicketStubs(), 40);
    EXPECT_TRUE(pendingIds().empty());
    ASSERT_NE(dialogData(), nullptr);
    EXPECT_EQ(dialogData()->stringForKey("level_id"), "6");
    // Far more than any cost so far; the points must come through the next call untouched, since
    // there is no level left to charge for.
    GameScoreDetails::getInstance()->setPoints(500);
    LevelsController::getInstance()->updateLevels(true);  // an empty table stops the rule
    EXPECT_EQ(GameScoreDetails::getInstance()->getPoints(), 500);
}

TEST_F(LevelRule, RequiredScoreAfterARestoredLevel) {
    addLevel(1, 0);
    addLevel(2, 20);
    addLevel(3, 50);
    addLevel(4, 90);
    // Level 2 is already reached and the required score of 7 matches no level, so the 50 below
    // must come from the table.
    setWallet(2, 0, 7);
    // Drops levels 1 and 2 as reached and takes the requirement from level 3, the first one left.
    LevelsController::getInstance()->updateRequiredScore();
    EXPECT_EQ(pendingIds(), (std::vector<int>{3, 4}));
    EXPECT_EQ(GameScoreDetails::getInstance()->getRequiredPoints(), 50);
    LevelsController::getInstance()->updateRequiredScore();  // nothing reached: left as it is
    EXPECT_EQ(GameScoreDetails::getInstance()->getRequiredPoints(), 50);
    GameScoreDetails::getInstance()->setCurrentLevel(4);  // every level reached: the table empties
    LevelsController::getInstance()->updateRequiredScore();
    EXPECT_EQ(pendingIds(), (std::vector<int>{}));
    // With the table empty, the requirement is that of level 4, the last one reached.
    EXPECT_EQ(GameScoreDetails::getInstance()->getRequiredPoints(), 90);
}

TEST_F(LevelRule, SixUnlocksListTheFirstFiveInCatalogueOrder) {
    // The lists are filled in the reverse of the expected order, so the result cannot simply
    // follow the order of insertion.
    addEntity(game->getDecorEntityArray(), "o40", 3);
    addEntity(game->getActsEntityArray(), "o30", 3);
    addEntity(game->getFunEntityArray(), "o20", 3);
    addEntity(game->getFoodEntityArray(), "o10", 3);
    addEntity(game->getStoresEntityArray(), "o5", 4);  // another level
    addEntity(game->getStoresEntityArray(), "o6", 3, false);  // not active
    addEntity(game->getStoresEntityArray(), "o7", 3);
    addCity("o87", "Moscow", 3, false);  // not active
    addCity("o86", "Paris", 3);
    addLevel(3, 10, 0, 0, 10);
    addLevel(4, 100);
    setWallet(2, 10, 10);
    LevelsController::getInstance()->updateLevels(true);
    std::vector<std::string> codes, labels;
    for (engine::Ref* item : *LevelsController::getInstance()->getUnlockItemsArray()) {
        codes.push_back(static_cast<engine::Dictionary*>(item)->stringForKey("code"));
        labels.push_back(static_cast<engine::Dictionary*>(item)->stringForKey("label"));
    }
    // Cities come first, then stores, food, fun and acts. The decor item o40 also unlocks at level
    // 3 but would be the sixth, so it is dropped.
    EXPECT_EQ(codes, (std::vector<std::string>{"o86", "o7", "o10", "o20", "o30"}));
    EXPECT_EQ(labels.front(), "Paris");
    EXPECT_EQ(labels.back(), "Lo30");

    // The dialog lists its own copy: the OK clearing the list, or the next level-up, leave it.
    engine::Dictionary* data = dialogData();
    ASSERT_NE(data, nullptr);
    // Kept across the clearing and the second check below; both must leave its five items as they
    // are.
    auto* entities = dynamic_cast<engine::Array*>(data->objectForKey("entities"));
    ASSERT_NE(entities, nullptr);
    LevelsController::getInstance()->clearUnlockItemsArray();
    EXPECT_EQ(entities->count(), 5u);
    // Puts a level behind level 4, so that the 100 points set next reach 4 with an entry still
    // pending.
    addLevel(5, 100);
    GameScoreDetails::getInstance()->setPoints(100);
    LevelsController::getInstance()->updateLevels(true);
    EXPECT_EQ(entities->count(), 5u);
    EXPECT_EQ(static_cast<engine::Dictionary*>(entities->objectAtIndex(0))->stringForKey("code"), "o86");
}

TEST_F(LevelRule, EachLevelUpListsOnlyItsOwnUnlocksAndAtMostFiveCities) {
    // Six cities, o90 to o95, for a list that takes five; o95 is the one left out.
    for (int i = 0; i < 6; ++i) addCity("o9" + std::to_string(i), "City" + std::to_string(i), 3);
    addEntity(game->getStoresEntityArray(), "o7", 4);
    addLevel(3, 10, 0, 0, 10);
    addLevel(4, 10, 0, 0, 10);
    addLevel(5, 100);
    // Reads the controller's list afresh on each call, so one helper serves both level-ups.
    const auto codes = [] {
        std::vector<std::string> list;
        for (engine::Ref* item : *LevelsController::getInstance()->getUnlockItemsArray())
            list.push_back(static_cast<engine::Dictionary*>(item)->stringForKey("code"));
        return list;
    };
    setWallet(2, 10, 10);
    LevelsController::getInstance()->updateLevels(true);
    EXPECT_EQ(codes(), (std::vector<std::string>{"o90", "o91", "o92", "o93", "o94"}));
    // The next level-up, with the first dialog not yet closed, lists its own unlocks only.
    GameScoreDetails::getInstance()->setPoints(10);
    LevelsController::getInstance()->updateLevels(true);
    EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentLevel(), 4);
    // The five cities of the first level-up are gone and not merely followed by o7.
    EXPECT_EQ(codes(), (std::vector<std::string>{"o7"}));
}

TEST_F(LevelRule, TheLevelUpRebuildsTheBottomMenuInPlace) {
    UILayer* hud = game->hud;
    setWallet(2, 0, 10);
    // The state at level 2 to compare with: three items and no free bananas item.
    hud->updateMenuItems();
    EXPECT_EQ(hud->getBottomMenu()->getChildrenCount(), 3u);
    EXPECT_EQ(hud->getFreeBananasItem(), nullptr);
    // An unusual position and a hidden menu, so the checks at the end can tell values carried over
    // from defaults.
    hud->getBottomMenu()->setPosition(engine::Point(40, -3));
    hud->setBottomMenuVisible(false);
    engine::Menu* old = hud->getBottomMenu();
    addLevel(3, 10, 0, 0, 5);
    addLevel(4, 100);
    // The 10 points reach level 3. The test never calls updateLevels() itself, so the level-up has
    // to come out of this call.
    hud->updateScore(0, 0, 10, 0);
    engine::Menu* menu = hud->getBottomMenu();
    EXPECT_NE(menu, old);
    // The fourth child is the free bananas item, whose parent is checked below.
    EXPECT_EQ(menu->getChildrenCount(), 4u);
    ASSERT_NE(hud->getFreeBananasItem(), nullptr);
    EXPECT_EQ(hud->getFreeBananasItem()->getParent(), menu);
    EXPECT_EQ(menu->getPosition(), engine::Point(40, -3));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(menu->getParent(), hud);
    EXPECT_EQ(menu->getZOrder(), 1);
}

TEST_F(LevelRule, CharactersStopAtTenAndAtTheDescriptors) {
    struct Case {
        int descriptors;
        int expected;
    } cases[] = {{3, 3}, {14, 10}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptors);
        resetSingletons();
        makeHud();
        addCharacters(c.descriptors);
        setWallet(2, 0, 10);
        LevelsController::updateAvatars();
        BaseGameLayer* view = BaseGameLayer::getLayer();
        // The smaller of 10 and the number of descriptors: 14 give 10, 3 give 3.
        EXPECT_EQ(view->avatarCount, c.expected);
        EXPECT_EQ(view->avatarDescriptorCount, c.descriptors);
        for (int i = 0; i < view->avatarCount; ++i) {
            ASSERT_NE(view->avatars[i], nullptr);
            // Descriptors are handed out in turn. With none, avatarCount is 0 and the loop never
            // runs, so there is no division by zero.
            EXPECT_EQ(view->avatars[i]->getDescriptorIndex(), i % c.descriptors);
            const engine::Point cell = view->avatars[i]->getStartCell();
            // In a cell x is the row and y the column, the order getGrid() takes them in.
            const Grid* tile = MapLayer::getInstance()->getGrid(static_cast<int>(cell.x), static_cast<int>(cell.y));
            ASSERT_NE(tile, nullptr);
            EXPECT_TRUE(tile->isGridEmpty());
            EXPECT_LT(cell.x, 14);
        }
        // A second call may only top up to the limit, so the count must not change.
        LevelsController::updateAvatars();  // full already: nothing more
        EXPECT_EQ(view->avatarCount, c.expected);
    }
}

TEST_F(LevelRule, AFullMapTakesNoCharacter) {
    addCharacters(4);
    setWallet(2, 0, 10);
    MapLayer* map = MapLayer::getInstance();
    const engine::Point extent = map->getCurrentExpansion();
    // Session ID 0 marks a tile as taken; Grid::kFree marks it as free.
    for (int r = 0; r < static_cast<int>(extent.x); ++r)
        for (int c = 0; c < static_cast<int>(extent.y); ++c)
            if (Grid* tile = map->getGrid(r, c)) tile->setSessionID(0);
    LevelsController::updateAvatars();
    EXPECT_EQ(BaseGameLayer::getLayer()->avatarCount, 0);
    // One free tile is found within the draws.
    map->getGrid(3, 4)->setSessionID(Grid::kFree);
    // Ten taken tiles drawn, then the free one; row first.
    struct Script {
        // Calls 0 to 19 give ten pairs that start with an even row, such as (0,1) and (12,13), so
        // none is the free tile (3,4). Call 20 gives row 3, and each later call gives 4.
        Script() {
            MapRandom::setSource([this] { return draws < 20 ? draws++ % 14 : (draws++ == 20 ? 3 : 4); });
        }
        // Clears the source when the scope ends, even if the ASSERT below returns early, because
        // the lambda points at this object.
        ~Script() { MapRandom::setSource(nullptr); }
        long draws = 0;
    } script;
    LevelsController::updateAvatars();
    ASSERT_GE(BaseGameLayer::getLayer()->avatarCount, 1);
    // Only the first avatar is checked: from then on the source keeps giving the taken tile (4,4).
    EXPECT_EQ(BaseGameLayer::getLayer()->avatars[0]->getStartCell(), engine::Point(3, 4));
}

// The search for a free tile gives up after 1600 draws: a free tile on the 1600th is taken, one on
// the 1601st is not.
TEST_F(LevelRule, TheSearchForAFreeTileStopsAfterSixteenHundredDraws) {
    // The two values sit on either side of the limit, so an off-by-one error fails one of them.
    for (const long freeAt : {1600L, 1601L}) {
        SCOPED_TRACE(freeAt);
        resetSingletons();
        makeHud();
        // A single character, so the calls counted below belong to one search.
        addCharacters(1);
        setWallet(2, 0, 10);
        MapLayer* map = MapLayer::getInstance();
        const engine::Point extent = map->getCurrentExpansion();
        for (int r = 0; r < static_cast<int>(extent.x); ++r)
            for (int c = 0; c < static_cast<int>(extent.y); ++c)
                if (Grid* tile = map->getGrid(r, c)) tile->setSessionID(0);
        map->getGrid(3, 4)->setSessionID(Grid::kFree);
        long calls = 0;  // two a draw: the row, then the column
        MapRandom::setSource([&] {
            const long call = calls++;
            // Turns the call number into a draw number starting at 1: calls 3198 and 3199 are draw
            // 1600, calls 3200 and 3201 draw 1601. Earlier draws give (0,0), which is taken.
            const bool hit = call / 2 + 1 >= freeAt;
            return hit ? (call % 2 == 0 ? 3L : 4L) : 0L;
        });
        LevelsController::updateAvatars();
        // Removed before calls goes out of scope, since the lambda refers to it.
        MapRandom::setSource(nullptr);
        EXPECT_EQ(BaseGameLayer::getLayer()->avatarCount, freeAt <= 1600 ? 1 : 0);
    }
}

}  // namespace
