// The shop's one rebuild: tabs, filters and the card grid.
#include "catalogue/BananasEntity.h"
#include "catalogue/BaseEntity.h"
#include "catalogue/CurrencyConversionEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "progress/TutorialController.h"
#include "screens/PagedScrollLayer.h"
#include "screens/ShopItemSprite.h"
#include "screens/TkBaseScrollLayer.h"
#include "screens/TkCurrencyItemSprite.h"
#include "screens/TkShop.h"
#include "screens/TkShopCardMenu.h"
#include "shell/DeviceHandler.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "shell/MapViewLink.h"

namespace {
constexpr float H = TkShop::kDesignHeight;
constexpr int kAllCities = 6;
constexpr int kTutorialShopStep = 11;

// Gives the catalogue list behind a tab. Null comes back without a game controller and for a tab
// that has no list, such as 0; the card builders take null as an empty list.
engine::Array* entityArrayOf(int category) {
    if (!GameController::hasInstance()) return nullptr;
    GameController* game = GameController::getInstance();
    switch (category) {
        case 1:
            return game->getStoresEntityArray();
        case 2:
            return game->getFunEntityArray();
        case 3:
            return game->getFoodEntityArray();
        case 4:
            return game->getDecorEntityArray();
        case 5:
            return game->getActsEntityArray();
        case 6:
            return game->getInAppEntityArray();
        default:
            return nullptr;
    }
}
}  // namespace

// Callers read any non-null result as "a tutorial is in progress" and restrict tabs and purchases
// by it.
TutorialController* TkShop::runningTutorial() {
    if (!GameController::hasInstance()) return nullptr;
    MapViewLink* map = GameController::getInstance()->getMapViewLink();
    return map ? map->getTutorialController() : nullptr;
}

// Undoes the nesting that placeCard() builds: the menu's first child is the item, and the item's
// normal image is the card. Null means the menu is empty or its first child is no sprite item.
engine::Node* TkShop::cardOf(engine::Node* pageMenu) {
    if (!pageMenu || pageMenu->getChildren().empty()) return nullptr;
    auto* item = dynamic_cast<engine::MenuItemSprite*>(pageMenu->getChildren().front());
    return item ? item->getNormalImage() : nullptr;
}

// Picks the tab and filter from the sender, then rebuilds the whole grid. A negative tag changes
// the filter and keeps the tab; a tag from 0 to kBananasTab changes the tab and resets the filter
// to All. A null sender rebuilds the current tab, which is how navigateToObject() shows the tab it
// has just set.
void TkShop::categoryCallBack(engine::Ref* sender) {
    if (panelOpen) settingButtonAction(nullptr);
    // This return comes before any selection changes, so navigateToObject() has to clear the flag
    // before it calls here.
    if (navigationPending) return;
    hasListedItems = false;
    m_vDefaultSelectPage = 0;
    currentFilter = kFilterAll;

    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        const int tag = node->getTag();
        if (tag < 0) {
            currentFilter = tag;
        } else if (tag <= kBananasTab) {
            currentCategory = tag;
        } else if (tag == kTicketsCounterTag) {
            currentCategory = kBananasTab;
            engine::Array* packs = entityArrayOf(kBananasTab);
            const int count = packs ? static_cast<int>(packs->count()) : 0;
            // Slots run two to a row and the conversion cards start at slot count, so count / 2 is
            // the row where they begin. With 6 packs that is row 3; with 5 packs it is row 2,
            // shared with the last pack.
            m_vDefaultSelectPage = count / 2;
            engine::logDebug("m_vDefaultSelectPage = %d getInAppEntityArray = %d", m_vDefaultSelectPage, count);
        }
    } else if (currentCategory == kFreeTab) {
        currentCategory = kStoresTab;  // the free tab is never reopened by itself
    } else {
        pointedCard = nullptr;
    }

    // A tutorial narrows the choice. At step 11 a tap gets through only for Acts with filter All;
    // at the other steps only Stores with All does. Anything else sets the selection to that pair
    // and returns before the rebuild, so the grid on screen stays as it was.
    if (TutorialController* tutorial = runningTutorial()) {
        const int step = tutorial->getcurrentStep();
        if (step == kTutorialShopStep && sender) {
            if (currentCategory != kActsTab || currentFilter != kFilterAll) {
                currentCategory = kActsTab;
                currentFilter = kFilterAll;
                return;
            }
            // The arrow has done its work once Acts is tapped. The null-sender branch below is the
            // one that puts it there.
            if (engine::MenuItem* acts = getTabItem(kActsTab))
                acts->removeChildByTag(kTutorialArrowTag, true);
        } else if (step == kTutorialShopStep) {
            tutorial->shopStepFlag = false;
            if (engine::MenuItem* acts = getTabItem(kActsTab))
                tutorial->arrowPointingAnimationOnBusinessAlert(acts);
        } else if (currentCategory != kStoresTab || currentFilter != kFilterAll) {
            currentCategory = kStoresTab;
            currentFilter = kFilterAll;
            return;
        }
    }

    updateScore();
    DeviceHandler* device = DeviceHandler::getInstance();
    device->playEffect(device->getCachePath() + "Images" + "/Ticket_Kalimba_01.wav");

    engine::Array* layers = engine::Array::createRetained();
    for (int j = 0; j <= kBananasTab; ++j) {
        // The chosen button is disabled on purpose: its disabled image is the selected face, and
        // it cannot be tapped again. Filter tags run downwards from All, hence the descending loop
        // that follows.
        if (engine::MenuItem* item = getTabItem(j)) item->setEnabled(j != currentCategory);
    }
    for (int i = kFilterAll; i >= kFilterFeatured; --i) {
        if (engine::MenuItem* item = getFilterItem(i)) item->setEnabled(i != currentFilter);
    }

    engine::safeRelease(entities);
    const bool wideGrid = currentCategory == kFreeTab || currentCategory == kBananasTab;
    filterMenu->setVisible(!wideGrid);
    // Their backs go with them: on the taller grid they would cover the first row's titles.
    filterBacks->setVisible(!wideGrid);
    // The height must be settled before buildCards(), because placeCard() measures each row down
    // from the top of the viewport.
    viewportSize.height = wideGrid ? H * 0.8125f : H * 0.7425f;
    itemViewport->setContentSize(viewportSize);
    engine::assignRetained(entities, entityArrayOf(currentCategory));

    // The cards go into the new array; the old grid goes once they are built.
    engine::Array* previous = pageLayers;
    // placeCard() appends to pageLayers, so the new array has to be in place before any card is
    // built.
    pageLayers = layers;
    buildCards();
    engine::safeRelease(previous);

    if (itemPager->getPages() && itemPager->getPages()->count() > 0) {
        itemPager->getPages()->removeAllObjects();
        itemPager->removeAllChildrenWithCleanup(true);
    }
    // A filter that matches nothing leaves the array empty. The pager is then only moved back to
    // its origin and gets no page to select.
    if (pageLayers->count() > 0) {
        itemPager->initWithLayers(pageLayers, 0, 0);
        itemPager->setContentSize(engine::Size(viewportSize.width, kPageStep));
        itemPager->setShowPagesIndicator(false);
        itemPager->updatePages();
        itemPager->selectPage(static_cast<unsigned>(m_vDefaultSelectPage));
    } else {
        itemPager->setPosition(engine::Point(0, 0));
    }
}

// Slot k fills two columns from the top left, and the menu sits at the slot's centre. For a 200 by
// 100 card, a gap of 10 and a viewport 500 high, slot 3 is column 1, row 1: x = 210 + 100 = 310
// and y = 500 - 110 - 50 = 340.
void TkShop::placeCard(engine::Node* card, int k, int tag, bool offer) {
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(card, nullptr, this,
                                       offer ? engine::menuSelector(&TkShop::offerWallButtonAction)
                                             : engine::menuSelector(&TkShop::itemSelectionCallback));
    item->setTag(tag);
    TkShopCardMenu* menu = TkShopCardMenu::createWithItem(item);
    menu->setAnchorPoint(engine::Point(0, 0));
    const engine::Size size = card->getContentSize();
    item->setPosition(engine::Point(0, 0));
    menu->setPosition(engine::Point(
        (k % 2) * (size.width + kCardGap) + size.width * 0.5f,
        viewportSize.height - static_cast<float>(k / 2) * (size.height + kCardGap) - size.height * 0.5f));
    menu->setContentSize(size);
    pageLayers->addObject(menu);
}

void TkShop::buildCards() {
    if (currentCategory == kFreeTab)
        buildOfferCards();
    else if (currentCategory == kBananasTab)
        buildCurrencyCards();
    else
        buildObjectCards();
}

void TkShop::buildOfferCards() {
    // The tags matter here: offerWallButtonAction() opens the movie for tag 0 and the offers for
    // the other card.
    placeCard(engine::Sprite::create("Store/New/Free_Tickets_Offer.png"), 0, 0, true);
    placeCard(engine::Sprite::create("Store/New/Free_Bananas_Offer.png"), 1, 1, true);
}

void TkShop::buildCurrencyCards() {
    const int packCount = entities ? static_cast<int>(entities->count()) : 0;
    for (int i = 0; i < packCount; ++i) {
        auto* pack = entities->objectAtIndexAs<BananasEntity>(static_cast<std::size_t>(i));
        // Slot and tag both come from the list index, so an inactive pack leaves its slot empty
        // and the conversions still start at packCount, where the tickets counter expects them.
        if (pack && pack->getStatus()) placeCard(TkCurrencyItemSprite::create(pack), i, i, false);
    }
    engine::Array* conversions = GameController::hasInstance()
                                     ? GameController::getInstance()->getCurrencyConversionEntityArray()
                                     : nullptr;
    const int conversionCount = conversions ? static_cast<int>(conversions->count()) : 0;
    for (int j = 0; j < conversionCount; ++j) {
        auto* conversion =
            conversions->objectAtIndexAs<CurrencyConversionEntity>(static_cast<std::size_t>(j));
        if (conversion && conversion->getStatus())
            placeCard(TkCurrencyItemSprite::create(conversion), packCount + j, packCount + j, false);
    }
}

// Lists the objects that pass the city, level and filter tests. Unlike the currency grid, k
// advances only when a card is placed, so skipped objects leave no gaps.
void TkShop::buildObjectCards() {
    if (!entities) return;
    GameScoreDetails* score = GameScoreDetails::getInstance();
    const int city = score->getCurrentCityID();
    const int level = score->getCurrentLevel();
    const bool tutorial = runningTutorial() != nullptr;
    int k = 0;
    for (std::size_t index = 0; index < entities->count(); ++index) {
        auto* entity = entities->objectAtIndexAs<BaseEntity>(index);
        if (!entity) continue;
        const int entityCity = entity->getCityCode();
        // City 6 is every city: it belongs to the current one.
        const bool here = entityCity == city || entityCity == kAllCities;
        const bool otherCity = entity->getIsActive() && entity->getIsVisibleInOtherCities() && !here;
        ShopItemSprite* card = nullptr;
        // The active flag is required for an object of the current city, but not for one of city
        // 6.
        if ((entity->getIsActive() && entityCity == city) || entityCity == kAllCities) {
            card = ShopItemSprite::create(entity);
            // Locked objects are shown up to three levels ahead: at level 5 one that unlocks at 8
            // is listed and one that unlocks at 9 is not. The card is built first because it is
            // what knows the lock state.
            if (!otherCity && card->isItemLocked() && entity->getNextUnlockAtLevel() > level + 3) continue;
        } else if (otherCity) {
            card = ShopItemSprite::create(entity);
        } else {
            continue;
        }
        if (currentFilter == kFilterNew && !entity->getIsNewObject()) continue;
        if (currentFilter == kFilterFeatured && !entity->getIsFeaturedObject()) continue;
        // Marks the one object that selectObjectCard() accepts at the Acts step of the tutorial.
        if (tutorial && currentCategory == kActsTab && entity->getCode() == "o27")
            card->setEnableUserIdentification(true);
        hasListedItems = true;
        placeCard(card, k, k, false);
        ++k;
    }
}

// Passes the tick on to the object cards. The free and bananas grids hold other sprite types, and
// hasListedItems is false when no object was placed, so both cases leave early.
void TkShop::update(float) {
    if (currentCategory == kFreeTab || currentCategory == kBananasTab || !hasListedItems || !pageLayers)
        return;
    for (std::size_t i = 0; i < pageLayers->count(); ++i) {
        if (auto* card = dynamic_cast<ShopItemSprite*>(cardOf(pageLayers->objectAtIndexAs<engine::Node>(i))))
            card->update();
    }
}
