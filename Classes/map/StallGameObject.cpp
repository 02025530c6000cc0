/*
 * Runs a stall through its states: 1 under construction, 2 open, 3 preparing, 4 ready to collect.
 * The tick in update() ends construction and drives the products, and a tap in touchUpdate() opens
 * what suits the state. Choosing a product charges its price and starts cooking, a hurry makes it
 * ready at once, and collecting puts the batch on sale and reopens the stall. The stall's state
 * and the product's own state describe the same batch, so code that changes one must change the
 * other before render(), which draws from them.
 */
#include "map/StallGameObject.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "catalogue/BaseEntity.h"
#include "catalogue/ProductsController.h"
#include "catalogue/ProductsEntity.h"
#include "engine/base/Array.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessProduct.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"
#include "progress/TutorialController.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

using namespace engine;

namespace {
constexpr int kAlertTypeStallProducts = 12;
constexpr int kStallDialogZ = 3;
constexpr int kQuestStock = 2;
constexpr int kQuestMake = 4;
constexpr int64_t kMinutes = 60000;

// The catalogue's minutes in milliseconds, held within the clock's 32 bits.
int cookingMillis(int minutes) {
    // The 64-bit factor makes the product 64-bit, so it cannot overflow before the clamp. 30
    // minutes give 1800000; 40000 minutes would be 2400000000 and are held at 2147483647. Negative
    // minutes become 0.
    return static_cast<int>(std::clamp<int64_t>(minutes * kMinutes, 0, std::numeric_limits<int32_t>::max()));
}
}  // namespace

// `tutorialUnpaidId` may be null for a stall that has no such exception. The pointer is kept, so
// its text must outlive the stall.
StallGameObject::StallGameObject(int rows, int cols, const std::string& objectId, const std::string& linkId,
                                 const char* speedUpKind, const char* tutorialUnpaidId)
    : GameObject(rows, cols, objectId, linkId), kind(speedUpKind), tutorialUnpaid(tutorialUnpaidId) {}

StallGameObject::~StallGameObject() {
    safeRelease(products);
    safeRelease(storeObject);
}

void StallGameObject::retainEntity(BaseEntity* entity) { assignRetained(storeObject, entity); }

std::string StallGameObject::label() const { return storeObject ? storeObject->getLabel() : std::string(); }

// Null when the list is missing or the entry is not a BusinessProduct, so callers test the result.
BusinessProduct* StallGameObject::productAt(std::size_t index) const {
    return products ? products->objectAtIndexAs<BusinessProduct>(index) : nullptr;
}

// Builds a complete new list and then swaps it in. A second call discards the old lines along with
// their cooking or selling state. Unknown ids give an empty list, not null.
void StallGameObject::loadProducts() {
    Array* lines = Array::createRetained();
    Array* entities = ProductsController::getInstance()->productsForGameEntity(objectId);
    for (std::size_t i = 0; entities && i < entities->count(); ++i) {
        auto* entity = entities->objectAtIndexAs<ProductsEntity>(i);
        if (!entity) continue;
        auto* line =
            new BusinessProduct(entity->getCode(), entity->getLabel(), entity->getCost(), entity->getIncome(),
                                entity->getMakes(), cookingMillis(entity->getDuration()));
        line->setStoreObject(entity);
        line->setProductState(BusinessProduct::kIdle);
        lines->addObject(line);
        // The list holds the line now, so the reference from `new` is given up.
        line->release();
    }
    safeRelease(products);
    // The list was created retained, and that reference passes to the member without another
    // retain.
    products = lines;
    // Both sale counters refer to the old list and start again with the new one.
    saleTickCounter = 0;
    saleCursor = 0;
}

// ---- the tick

void StallGameObject::finishConstruction(bool pay) {
    stopConstructionSound();
    removeAllChildrenWithCleanup(true);
    // Set before render(), which picks the picture by state.
    objectState = 2;
    render();
    if (pay) addConstructionIncome(storeObject);
}

void StallGameObject::update() {
    if (objectState == 1) {
        const long long elapsed = elapsedSince(startTime);
        if (elapsed > constructionDuration) {
            // While a tutorial runs, the stall whose id equals `tutorialUnpaid` finishes without
            // its construction income. Other stalls are paid as usual.
            const bool tutorial = MapLayer::getInstance()->getTutorialController() != nullptr;
            finishConstruction(!(tutorial && tutorialUnpaid && objectId == tutorialUnpaid));
        } else {
            // Whole seconds, rounded down: a duration of 90000 with 30500 elapsed leaves 59.
            balenceConstructionTime = (constructionDuration - elapsed) / 1000;
        }
    } else if (objectState >= 2 && objectState <= 4) {
        processProducts();
        sellProducts();
    }
    if (needsRender) {
        render();
        needsRender = false;
    }
}

// ---- the tap

void StallGameObject::touchUpdate() {
    MapHost& host = MapHost::get();
    MapLayer* model = MapLayer::getInstance();
    // During a tutorial only the object it points at reacts to a tap.
    if (TutorialController* tutorial = model->getTutorialController())
        if (tutorial->tapTargetObject != this) return;
    const int state = host.getState();
    if (state == GameStateCircus) {
        if (BaseGameLayer::getLayer()->isNewObjectSelected()) return;
    } else if (state == GameStateProgressPanel) {
        // A tap while the progress panel is open first returns the game to the map state and is
        // then handled like any other.
        host.setState(GameStateCircus);
    } else {
        return;
    }

    // Waiting income is collected first and uses up the tap; another one is needed to open a
    // dialog.
    if (getPendingStatus()) {
        addPendingScores();
        return;
    }

    switch (objectState) {
        case 1:
            model->setCurrentObject(this);
            // A cheat cost of 0 means construction cannot be hurried, so a plain progress bar is
            // shown without a price.
            if (storeObject && storeObject->getCheatCost() != 0) {
                host.constructionProgressTimer(constructionDuration / 1000, startTime / 1000, label(),
                                               storeObject->getCheatCostType(), storeObject->getCheatCost());
            } else {
                host.showObjectCollectionProgressBar(objectId, constructionDuration / 1000, startTime / 1000,
                                                     label(), "Constructs in");
            }
            break;
        case 2:
            model->setCurrentObject(this);
            host.showAlertFor(kAlertTypeStallProducts, products, kStallDialogZ);
            break;
        case 3: {
            model->setCurrentObject(this);
            BusinessProduct* product = getPreparingProduct();
            if (!product) break;
            const long long elapsed = elapsedSince(product->getStartTime());
            // The panel gets whole seconds: 60000 of cooking with 12500 elapsed shows 47.
            host.setPanelRemainingSeconds((product->getCookingDuration() - elapsed) / 1000);
            host.progressBarAnimation(product);
            break;
        }
        case 4:
            collect(false);
            break;
        default:
            break;
    }
}

// ---- collecting and starting

void StallGameObject::handleProductsTouchEvents() {
    // Puts the ready products on sale. Taking them out of kReady means a second collect cannot
    // stock the same batch again.
    for (std::size_t i = 0; products && i < products->count(); ++i) {
        BusinessProduct* product = productAt(i);
        if (!product || product->getProductState() != BusinessProduct::kReady) continue;
        updateQuests(kQuestStock, product->getCode());
        ProductsEntity* entity = product->getStoreObject();
        pointsAmount = entity ? entity->getXP() : 0;
        // The amount to sell comes from the catalogue entry, or from the line's own total when
        // there is none.
        product->setCurrentMakes(entity ? entity->getMakes() : product->getTotalMakes());
        product->setProductState(BusinessProduct::kSelling);
    }
}

void StallGameObject::collect(bool withSound) {
    removeAllChildrenWithCleanup(true);
    // Runs before the animation, because it sets the points that are about to pop up.
    handleProductsTouchEvents();
    objectState = 2;
    if (withSound) MapHost::get().playEffect("Ticket_Kalimba_01.wav");
    render();
    // Only the points pop here: the batch pays as it sells.
    resetBubbleValues();
    selectBubblesForAnimation(2);
    coinAnimation();
}

void StallGameObject::sellButtonTapped(BusinessProduct*) { collect(true); }

void StallGameObject::selectObjFromMenu(BusinessProduct* product) {
    if (!product || !product->getStoreObject()) return;
    ProductsEntity* entity = product->getStoreObject();
    const int price = entity->getCost();
    const int currency = entity->getCostType();
    MapLayer* model = MapLayer::getInstance();
    // Checked before anything is changed: a refused purchase leaves the balance, the product and
    // the stall as they were, and the alert names the missing amount.
    if (!checkForCurrency(price, currency)) {
        model->showInsufficientBalanceAlert(currency, getCurrencyDifference(price, currency));
        return;
    }
    addIncome(-price, currency);
    removeAllChildrenWithCleanup(true);
    product->setStartTime(now());
    product->setProductState(BusinessProduct::kCooking);
    // The stall copies the start and duration from the product, so both time the same batch.
    startTime = product->getStartTime();
    eventDuration = product->getCookingDuration();
    objectState = 3;
    render();
    model->updateBoltsData(this, currency);
    updateQuests(kQuestMake, product->getCode());
    // With the state now 3, this takes the preparing branch and opens the progress panel for the
    // new batch. It must stay after the state change, or the product dialog would open again.
    touchUpdate();
}

// ---- hurries

void StallGameObject::hurryButtonTapped(BusinessProduct* product) {
    // Pays to finish the batch now. Product and stall turn ready together, so the next tap
    // collects.
    if (!product || !product->getStoreObject()) return;
    ProductsEntity* entity = product->getStoreObject();
    const int cost = entity->getHurryUpCost();
    const int currency = entity->getHurryUpCostType();
    // The balance of the price's own currency decides.
    if (!checkForCurrency(cost, currency)) {
        MapLayer::getInstance()->showInsufficientBalanceAlert(currency,
                                                              getCurrencyDifference(cost, currency));
        return;
    }
    addIncome(-cost, currency);
    product->setProductState(BusinessProduct::kReady);
    objectState = 4;
    render();
    UpdateSpeedUpEvent(label(), kind, currency, cost);
}

void StallGameObject::constructionHurryButtonTapped() {
    if (!storeObject) return;
    const int cost = storeObject->getCheatCost();
    const int currency = storeObject->getCheatCostType();
    if (!checkForCurrency(cost, currency)) {
        MapLayer::getInstance()->showInsufficientBalanceAlert(currency,
                                                              getCurrencyDifference(cost, currency));
        return;
    }
    // Called without pay because the income is added below, after the price is taken; passing true
    // would pay it twice.
    finishConstruction(false);
    addIncome(-cost, currency);
    addConstructionIncome(storeObject);
    UpdateSpeedUpEvent(label(), kind, currency, cost);
}

// ---- queries and pictures

BusinessProduct* StallGameObject::getPreparingProduct() const {
    // Returns the first product that is cooking, in list order, or null when there is none.
    for (std::size_t i = 0; products && i < products->count(); ++i)
        if (BusinessProduct* product = productAt(i);
            product && product->getProductState() == BusinessProduct::kCooking)
            return product;
    return nullptr;
}

// True when an idle product could be started at the player's level and is not priced in currency
// 1. At level 4, a product requiring level 4 counts and one requiring level 5 does not. The
// balance is not looked at.
bool StallGameObject::getBubbleStatus() const {
    const int level = GameScoreDetails::getInstance()->getCurrentLevel();
    for (std::size_t i = 0; products && i < products->count(); ++i) {
        BusinessProduct* product = productAt(i);
        if (!product || product->getProductState() != BusinessProduct::kIdle) continue;
        ProductsEntity* entity = product->getStoreObject();
        if (entity && entity->getCostType() != 1 && entity->getRequiredLevel() <= level) return true;
    }
    return false;
}

void StallGameObject::render() {
    if (objectState == 1) {
        showConstructionPicture(true);
        return;
    }
    // A state outside 1 to 4 draws nothing.
    if (objectState < 2 || objectState > 4) return;
    showBuiltPicture(false, true);
    if (objectState == 2 && getBubbleStatus()) updateObjectBubble(3);
    if (objectState == 4) updateObjectBubble(4);
    // Asked for last, after the bubble for an open or ready stall, and in both of those states as
    // well as while preparing.
    if (getPendingStatus()) updateObjectBubble(1);
}
