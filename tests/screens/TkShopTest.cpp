#include <gtest/gtest.h>

#include "engine/menus/Menu.h"
#include "engine/text/Label.h"
#include "map/BaseGameLayer.h"
#include "map/GameObject.h"
#include "screens/ShopFixture.h"
#include "screens/TkBaseScrollLayer.h"
#include "screens/TkCurrencyItemSprite.h"

class TkShopScreen : public ShopFixture {};

// Who is listed on an object tab, by city, activity, lock distance and filter.
TEST_F(TkShopScreen, ListingFollowsCityLockDistanceAndFilters) {
    TkShop* shop = makeShop(5, 1);
    addDecor("here");
    ShopEntity* lockedNear = addDecor("near");  // locked, unlocks at level + 3
    lockedNear->unlockedAt = lockedNear->nextUnlock = 8;
    ShopEntity* lockedFar = addDecor("far");  // level + 4: not listed
    lockedFar->unlockedAt = lockedFar->nextUnlock = 9;
    ShopEntity* elsewhere = addDecor("elsewhere");  // another city, shown there: listed, never locked
    elsewhere->city = 2;
    elsewhere->visibleElsewhere = true;
    elsewhere->unlockedAt = elsewhere->nextUnlock = 30;
    ShopEntity* elsewhereOff = addDecor("elsewhereOff");
    elsewhereOff->city = 2;
    elsewhereOff->visibleElsewhere = true;
    elsewhereOff->active = false;
    ShopEntity* notShown = addDecor("notShown");
    notShown->city = 2;
    ShopEntity* everywhere = addDecor("everywhere");  // city 6, inactive: listed all the same
    everywhere->city = 6;
    everywhere->active = false;
    everywhere->isNew = true;
    ShopEntity* everywhereFar = addDecor("everywhereFar");  // city 6 is this city: the lock rule holds
    everywhereFar->city = 6;
    everywhereFar->visibleElsewhere = true;
    everywhereFar->unlockedAt = everywhereFar->nextUnlock = 20;

    game->setState(GameStateShop);
    tapTab(shop, 4);
    EXPECT_EQ(listedCodes(shop), (std::vector<std::string>{"here", "near", "elsewhere", "everywhere"}));
    EXPECT_TRUE(shop->isGridReady());
    auto* near = dynamic_cast<ShopItemSprite*>(
        TkShop::cardOf(shop->getPageLayers()->objectAtIndexAs<engine::Node>(1)));
    EXPECT_TRUE(near->getIsLocked());
    auto* other = dynamic_cast<ShopItemSprite*>(
        TkShop::cardOf(shop->getPageLayers()->objectAtIndexAs<engine::Node>(2)));
    EXPECT_FALSE(other->getIsLocked());

    tapTab(shop, TkShop::kFilterNew);
    EXPECT_EQ(listedCodes(shop), (std::vector<std::string>{"everywhere"}));
    EXPECT_EQ(shop->getCurrentTab(), 4);  // a filter keeps the tab
    EXPECT_FALSE(shop->getFilterItem(TkShop::kFilterNew)->isEnabled());
    EXPECT_TRUE(shop->getFilterItem(TkShop::kFilterAll)->isEnabled());
    elsewhere->featured = true;
    tapTab(shop, TkShop::kFilterFeatured);
    EXPECT_EQ(listedCodes(shop), (std::vector<std::string>{"elsewhere"}));
    tapTab(shop, 2);  // a tab resets the filter to all
    EXPECT_EQ(shop->getCurrentFilter(), TkShop::kFilterAll);
    EXPECT_FALSE(shop->getTabItem(2)->isEnabled());
    EXPECT_TRUE(shop->getTabItem(4)->isEnabled());
}

// Cards fill two columns and one row per 290-point page; the pager pages by rows.
TEST_F(TkShopScreen, GridPlacesTwoColumnsAndPagesByRows) {
    TkShop* shop = makeShop();
    for (int i = 0; i < 5; ++i) addDecor("d" + std::to_string(i));
    game->setState(GameStateShop);
    tapTab(shop, 4);
    ASSERT_EQ(shop->getPageLayers()->count(), 5u);
    const float vh = shop->getViewportSize().height;
    EXPECT_FLOAT_EQ(vh, 640 * 0.7425f);
    EXPECT_NEAR(shop->getViewportSize().width, 680, 0.01);
    const engine::Size card =
        TkShop::cardOf(shop->getPageLayers()->objectAtIndexAs<engine::Node>(0))->getContentSize();
    EXPECT_FLOAT_EQ(card.height + 10, 290);  // one row is one page step
    EXPECT_NEAR(2 * card.width + 10, shop->getViewportSize().width, 0.01);
    for (int k = 0; k < 5; ++k) {
        auto* menu = shop->getPageLayers()->objectAtIndexAs<engine::Node>(static_cast<std::size_t>(k));
        EXPECT_FLOAT_EQ(menu->getPositionX(), (k % 2) * (card.width + 10) + card.width / 2) << k;
        EXPECT_FLOAT_EQ(menu->getPositionY(), vh - (k / 2) * 290 - card.height / 2) << k;
        EXPECT_EQ(menu->getParent(), shop->getItemPager());
    }
    EXPECT_EQ(shop->getItemPager()->getPageCount(), 3);
    EXPECT_FALSE(shop->getItemPager()->getShowPagesIndicator());
}

// Reopening after the free tab shows the stores tab; the free tab's two offers; the tall grid.
TEST_F(TkShopScreen, FreeTabIsNeverReopenedByItself) {
    TkShop* shop = makeShop();
    game->setState(GameStateShop);
    tapTab(shop, TkShop::kFreeTab);
    EXPECT_EQ(shop->getPageLayers()->count(), 2u);
    EXPECT_FALSE(shop->getFilterMenu()->isVisible());
    EXPECT_FLOAT_EQ(shop->getItemViewport()->getContentSize().height, 640 * 0.8125f);
    game->setState(GameStateCircus);
    game->setState(GameStateShop);
    EXPECT_EQ(shop->getCurrentTab(), TkShop::kStoresTab);
    EXPECT_TRUE(shop->getFilterMenu()->isVisible());
}

// The tickets counter opens the bananas tab on the row of the first conversions; inactive packs
// leave their place empty.
TEST_F(TkShopScreen, TicketsCounterTurnsToTheConversionsAndPacksLeaveGaps) {
    TkShop* shop = makeShop();
    for (int i = 0; i < 6; ++i) addPack(10 * (i + 1), 0.99, i != 1);
    addConversion(100, 20);
    addConversion(300, 50);
    game->setState(GameStateShop);
    engine::MenuItem* counter = engine::MenuItem::create();
    counter->setTag(TkShop::kTicketsCounterTag);
    shop->categoryCallBack(counter);
    EXPECT_EQ(shop->getCurrentTab(), TkShop::kBananasTab);
    EXPECT_EQ(shop->m_vDefaultSelectPage, 3);
    EXPECT_TRUE(logContains("m_vDefaultSelectPage = 3 getInAppEntityArray = 6"));
    EXPECT_EQ(shop->getItemPager()->getCurrentScreen(), 3u);
    EXPECT_FLOAT_EQ(shop->getItemPager()->getPositionY(), 3 * 290);
    // Five packs and two conversions; the second pack's place (k = 1: the right column of row 0)
    // stays empty and the conversions keep k = 6 and 7.
    engine::Array* layers = shop->getPageLayers();
    ASSERT_EQ(layers->count(), 7u);
    const float vh = shop->getViewportSize().height;
    EXPECT_FLOAT_EQ(layers->objectAtIndexAs<engine::Node>(1)->getPositionY(), vh - 290 - 140);  // k = 2
    EXPECT_FLOAT_EQ(layers->objectAtIndexAs<engine::Node>(1)->getPositionX(), 335.0f / 2);
    EXPECT_FLOAT_EQ(layers->objectAtIndexAs<engine::Node>(5)->getPositionY(), vh - 3 * 290 - 140);  // k = 6
    auto* conversion =
        dynamic_cast<TkCurrencyItemSprite*>(TkShop::cardOf(layers->objectAtIndexAs<engine::Node>(5)));
    ASSERT_NE(conversion, nullptr);
    EXPECT_EQ(conversion->getCategoryCode(), "oc30");
    EXPECT_EQ(cardItem(shop, 5)->getTag(), 6);
}

// A conversion the player cannot afford names the shortfall and the first pack that covers it,
// inactive packs included; an affordable one asks for confirmation with whole numbers.
TEST_F(TkShopScreen, ConversionShortfallAndConfirmation) {
    TkShop* shop = makeShop();
    addPack(20, 0.99);
    addPack(80, 2.99, false);
    addPack(110, 4.99);
    addConversion(300, 120);
    GameScoreDetails::getInstance()->setBananas(50);
    game->setState(GameStateShop);
    tapTab(shop, TkShop::kBananasTab);
    ASSERT_EQ(shop->getPageLayers()->count(), 3u);  // the inactive pack has no card
    shop->itemSelectionCallback(cardItem(shop, 2));
    EXPECT_EQ(shownMessage(),
              "You need 70 more bananas to make this Purchase. Purchase 80 bananas for $ 2.99.");
    EXPECT_EQ(shop->getInsufficientMoneyType(), 1);

    AlertViewController::clearQueue();
    resetSingletons();
    shop = makeShop();
    addConversion(300, 120);
    GameScoreDetails::getInstance()->setBananas(120);
    game->setState(GameStateShop);
    tapTab(shop, TkShop::kBananasTab);
    shop->itemSelectionCallback(cardItem(shop, 0));
    AlertViewController* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getShownType(), 27);
    auto* data = dynamic_cast<engine::Dictionary*>(dialog->getShownData());
    EXPECT_EQ(data->stringForKey("message"), "Would You like to buy 300 Tickets for 120 Bananas?");
    EXPECT_EQ(data->stringForKey("costValue"), "120");
    EXPECT_EQ(data->stringForKey("earnValue"), "300");
    EXPECT_EQ(shop->getParent(), nullptr);  // the shop closed, the dialog keeps its state
}

// What a tap on an object card does, by price, balance, lock and picture.
TEST_F(TkShopScreen, PurchaseTable) {
    struct Case {
        const char* name;
        int costType, cost, tickets, bananas, points;
        bool locked, pictures;
        bool placed;
        const char* message;
    } cases[] = {
        {"exact tickets", 0, 50, 50, 0, 0, false, true, true, ""},
        {"short tickets", 0, 50, 49, 0, 0, false, true, false,
         "You need 1 more tickets to make this Purchase."},
        {"short bananas", 1, 50, 0, 40, 0, false, true, false,
         "You need 10 more bananas to make this Purchase."},
        {"enough bananas", 1, 50, 0, 50, 0, false, true, true, ""},
        {"short points", 2, 50, 0, 0, 10, false, true, false, ""},
        {"enough points", 2, 50, 0, 0, 50, false, true, true, ""},
        {"free", -1, 0, 0, 0, 0, false, true, true, ""},
        {"locked", 0, 50, 500, 0, 0, true, true, false, ""},
        {"picture missing", 0, 50, 500, 0, 0, false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetSingletons();
        std::filesystem::remove_all(cacheDir() + "Images");
        TkShop* shop = makeShop();
        ShopEntity* e = addDecor(std::string("lamp") + c.name[0], c.pictures);
        e->costType = c.costType;
        e->cost = c.cost;
        if (c.locked) e->unlockedAt = e->nextUnlock = 7;
        setWallet(5, c.points, 100, c.tickets, c.bananas);
        game->setState(GameStateShop);
        tapTab(shop, 4);
        ASSERT_EQ(shop->getPageLayers()->count(), 1u);
        shop->itemSelectionCallback(cardItem(shop, 0));
        EXPECT_EQ(BaseGameLayer::getTempObj() != nullptr, c.placed);
        EXPECT_EQ(game->getState(),
                  c.placed ? GameStateCircus : (c.message[0] ? GameStateAlert : GameStateShop));
        EXPECT_EQ(shownMessage(), c.message);
        BaseGameLayer::resetTempObject();
    }
}

// An item of another city asks the player to switch; its city name is in the text.
TEST_F(TkShopScreen, OtherCityItemAsksToSwitch) {
    TkShop* shop = makeShop(5, 1);
    ShopEntity* e = addDecor("paris");
    e->city = 2;
    e->cityName_ = "Paris";
    e->label_ = "Fountain";
    e->visibleElsewhere = true;
    game->setState(GameStateShop);
    tapTab(shop, 4);
    shop->itemSelectionCallback(cardItem(shop, 0));
    ASSERT_NE(shownDialog(), nullptr);
    EXPECT_EQ(shownDialog()->getShownType(), 18);
    EXPECT_EQ(shownMessage(), "Fountain is avilable in Paris city.");
    EXPECT_EQ(BaseGameLayer::getTempObj(), nullptr);
}

// During tutorial step 11 only the acts tab rebuilds and only "o27" is bought; other steps keep
// the stores tab.
TEST_F(TkShopScreen, TutorialGates) {
    TkShop* shop = makeShop();
    ShopEntity* act = ShopEntity::make("o27");  // placed as a decoration: the test needs no act's characters
    game->getActsEntityArray()->addObject(act);
    writePictures("o27");
    ShopEntity* other = ShopEntity::make("o28");
    game->getActsEntityArray()->addObject(other);
    writePictures("o28");
    TutorialController* tutorial = runTutorialAt(11);
    tutorial->shopStepFlag = true;
    game->setState(GameStateShop);
    EXPECT_FALSE(tutorial->shopStepFlag);
    EXPECT_NE(shop->getTabItem(TkShop::kActsTab)->getChildByTag(TkShop::kTutorialArrowTag), nullptr);

    engine::Array* before = shop->getPageLayers();
    tapTab(shop, TkShop::kStoresTab);
    EXPECT_EQ(shop->getPageLayers(), before);  // nothing rebuilt
    EXPECT_EQ(shop->getCurrentTab(), TkShop::kActsTab);
    tapTab(shop, TkShop::kActsTab);
    EXPECT_NE(shop->getPageLayers(), before);
    EXPECT_EQ(shop->getTabItem(TkShop::kActsTab)->getChildByTag(TkShop::kTutorialArrowTag), nullptr);
    ASSERT_EQ(listedCodes(shop), (std::vector<std::string>{"o27", "o28"}));
    auto* first = dynamic_cast<ShopItemSprite*>(
        TkShop::cardOf(shop->getPageLayers()->objectAtIndexAs<engine::Node>(0)));
    EXPECT_NE(first->getChildByTag(ShopItemSprite::kArrowTag), nullptr);

    GameScoreDetails::getInstance()->setTickets(100);
    shop->itemSelectionCallback(cardItem(shop, 1));  // off the script: ignored
    EXPECT_EQ(game->getState(), GameStateShop);
    EXPECT_EQ(tutorial->getcurrentStep(), 11);
    shop->itemSelectionCallback(cardItem(shop, 0));
    EXPECT_EQ(tutorial->getcurrentStep(), 54);  // four steps gone
    EXPECT_NE(BaseGameLayer::getTempObj(), nullptr);
    BaseGameLayer::resetTempObject();

    // Any other step keeps the stores tab.
    resetSingletons();
    shop = makeShop();
    runTutorialAt(3);
    game->setState(GameStateShop);
    tapTab(shop, 4);
    EXPECT_EQ(shop->getCurrentTab(), TkShop::kStoresTab);
}

// Navigation opens the object's tab, turns to its row and marks it; an unlisted object asks
// for the unlocks-at-level dialog.
TEST_F(TkShopScreen, NavigationToRowFourAndToAnUnlistedObject) {
    TkShop* shop = makeShop();
    for (int i = 0; i < 9; ++i) addDecor("n" + std::to_string(i));
    ShopEntity* far = addDecor("far");
    far->unlockedAt = far->nextUnlock = 20;
    shop->navigationPending = true;
    game->setState(GameStateShop);
    EXPECT_EQ(shop->getPageLayers(), nullptr);  // the entry's rebuild waited
    shop->navigateToObject("n8");
    EXPECT_EQ(shop->getCurrentTab(), 4);
    EXPECT_EQ(shop->getItemPager()->getCurrentScreen(), 4u);
    ShopItemSprite* marked = shop->getPointedCard();
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->getEntityObject()->getCode(), "n8");
    EXPECT_NE(marked->getChildByTag(ShopItemSprite::kArrowTag), nullptr);

    shop->navigateToObject("far");
    ASSERT_NE(shownDialog(), nullptr);
    EXPECT_EQ(shownDialog()->getShownType(), 35);
    EXPECT_EQ(shownDialog()->getShownData(), far);
}

// The counters show the balances; the close button returns to the map.
TEST_F(TkShopScreen, CountersAndClose) {
    TkShop* shop = makeShop();
    setWallet(7, 120, 300, 4321, 55);
    game->setState(GameStateShop);
    EXPECT_EQ(shop->getTicketsLabel()->getString(), "4321");
    EXPECT_EQ(shop->getBananasLabel()->getString(), "55");
    EXPECT_EQ(shop->getPointsLabel()->getString(), "120/300");
    EXPECT_EQ(shop->getLevelLabel()->getString(), "7");
    shop->settingButtonAction(nullptr);
    EXPECT_TRUE(shop->isSettingsPanelOpen());
    EXPECT_FLOAT_EQ(shop->getSettingsPanel()->getScaleX(), 0.9f);
    shop->winControllersCallBack(nullptr);
    EXPECT_EQ(game->getState(), GameStateCircus);
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_FALSE(shop->isSettingsPanelOpen());
    EXPECT_TRUE(game->hud->areUIItemsShown());
}

// The one-second tick in the shop state lets a waiting card take its picture once it arrives.
TEST_F(TkShopScreen, TickSwapsInAnArrivedPicture) {
    TkShop* shop = makeShop();
    addDecor("late", false);
    game->setState(GameStateShop);
    tapTab(shop, 4);
    auto* card = dynamic_cast<ShopItemSprite*>(
        TkShop::cardOf(shop->getPageLayers()->objectAtIndexAs<engine::Node>(0)));
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->getIsItemImageLoaded());
    tick();
    EXPECT_FALSE(card->getIsItemImageLoaded());
    writePictures("late");
    tick();
    EXPECT_TRUE(card->getIsItemImageLoaded());
}
