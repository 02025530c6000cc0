// Selling a stall's stock: one unit at a time on the tick, into the pending income for time away,
// and all at once through the quick sell. The last unit of a batch never sells over time: a line
// with one unit left goes idle instead.
#include "catalogue/ProductsEntity.h"
#include "engine/base/Array.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessProduct.h"
#include "map/MapHost.h"
#include "map/MapLayer.h"
#include "map/StallGameObject.h"

using namespace engine;

// Shared end of a batch for ticket and banana lines, both live and for time away. The state
// changes before the redraw so that render() already sees the idle product. The unit count is left
// as it stands.
void StallGameObject::setIdle(BusinessProduct* product) {
    product->setProductState(BusinessProduct::kIdle);
    // An open stall may show its empty-stall bubble now; a busy one keeps its picture.
    if (objectState == 2) {
        removeAllChildrenWithCleanup(true);
        render();
    }
}

// Turns one unit of stock into income. The count is not tested here, so a caller must first make
// sure more than one unit is left.
void StallGameObject::sellUnit(BusinessProduct* product, bool offline) {
    const int amount = product->getUnitIncome();
    const int currency = product->getUnitIncomeType();
    if (offline) {
        // Time-away income is booked in two places: the stall's own pending scores and the map
        // layer's offline totals.
        updatePendingScores(amount, currency);
        MapLayer::getInstance()->addOfflineScores(amount, currency);
    } else {
        addIncome(amount, currency);
    }
    product->setCurrentMakes(product->getCurrentMakes() - 1);
}

void StallGameObject::processProducts() {
    for (std::size_t i = 0; products && i < products->count(); ++i) {
        BusinessProduct* product = productAt(i);
        if (!product || product->getProductState() != BusinessProduct::kCooking) continue;
        // The comparison is strict: with a cooking duration of 60 the product is still cooking at
        // 60 and becomes ready at 61.
        if (elapsedSince(product->getStartTime()) > product->getCookingDuration()) {
            product->setProductState(BusinessProduct::kReady);
            objectState = 4;
            render();
        }
    }
}

void StallGameObject::sellProducts() {
    // With an interval of 5, five calls only count up and the sixth sells. Banana lines share this
    // counter when selling live.
    if (saleTickCounter < MapHost::get().getOfflineSellingInterval()) {
        ++saleTickCounter;
        return;
    }
    saleTickCounter = 0;
    sellBananaProducts(false);

    const std::size_t count = products ? products->count() : 0;
    for (std::size_t tries = 0; tries < count; ++tries) {
        // The cursor moves before it is used and survives between calls, so ticket lines take
        // turns. With 3 products and the cursor at 2 it wraps to 0; the range test also covers a
        // product list that has shrunk.
        if (++saleCursor >= static_cast<int>(count) || saleCursor < 0) saleCursor = 0;
        BusinessProduct* product = productAt(static_cast<std::size_t>(saleCursor));
        if (!product || product->getProductState() != BusinessProduct::kSelling || product->isBananaProduct())
            continue;
        // One ticket unit per call. A line that has run down goes idle instead, and the search
        // moves on, so its turn is not lost to the next line.
        if (product->getCurrentMakes() > 1) {
            sellUnit(product, false);
            return;
        }
        setIdle(product);
    }
}

// Unlike ticket sales, a single pass sells one unit of every banana line that is selling.
void StallGameObject::sellBananaProducts(bool offline) {
    for (std::size_t i = 0; products && i < products->count(); ++i) {
        BusinessProduct* product = productAt(i);
        if (!product || product->getProductState() != BusinessProduct::kSelling ||
            !product->isBananaProduct())
            continue;
        if (product->getCurrentMakes() <= 1) {
            setIdle(product);
        } else {
            sellUnit(product, offline);
        }
    }
}

// Starts from the first product each time instead of using the cursor, so lines sell out in order.
// Two lines of 3 units over 4 calls: the first sells 2, then goes idle in the third call while the
// second sells, and the second sells again in the fourth.
void StallGameObject::offlineSellings() {
    for (std::size_t i = 0; products && i < products->count(); ++i) {
        BusinessProduct* product = productAt(i);
        if (!product || product->getProductState() != BusinessProduct::kSelling || product->isBananaProduct())
            continue;
        if (product->getCurrentMakes() <= 1) {
            setIdle(product);
            continue;
        }
        sellUnit(product, true);
        return;
    }
}

bool StallGameObject::hasSelling(bool bananas) const {
    for (std::size_t i = 0; products && i < products->count(); ++i) {
        BusinessProduct* product = productAt(i);
        if (product && product->getProductState() == BusinessProduct::kSelling &&
            product->isBananaProduct() == bananas)
            return true;
    }
    return false;
}

void StallGameObject::sellForTimeAway(int seconds, int intervals) {
    // Once no line of a kind is selling, further calls would change nothing.
    for (int i = 0; i < seconds && hasSelling(true); ++i) sellBananaProducts(true);
    // A lone batch of 5 sells 4 units, goes idle on the fifth pass and ends the loop, however many
    // intervals remain.
    for (int i = 0; i < intervals && hasSelling(false); ++i) offlineSellings();
}

void StallGameObject::validateQuickSellForProduct(BusinessProduct* product) {
    if (!product || !product->getStoreObject()) return;
    ProductsEntity* entity = product->getStoreObject();
    const int price = entity->getQuickSell();
    const int currency = entity->getQuickSellType();
    // The balance of the price's own currency decides.
    if (!checkForCurrency(price, currency)) {
        MapLayer::getInstance()->showInsufficientBalanceAlert(currency,
                                                              getCurrencyDifference(price, currency));
        return;
    }
    // The fee is booked as negative income, and the two amounts may be in different currencies. A
    // fee of 5 with 10 units at 4 each books -5 and then +40, so the last unit is paid for here
    // too.
    addIncome(-price, currency);
    addIncome(product->getCurrentMakes() * product->getUnitIncome(), product->getUnitIncomeType());
    // Cleared only after the payout above has been computed from it.
    product->setCurrentMakes(0);
    product->setProductState(BusinessProduct::kIdle);
    removeAllChildrenWithCleanup(true);
    render();
}
