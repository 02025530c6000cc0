// What a tap on a card buys, navigation to an object's card, and the shop's dialog requests.
#include <cstdio>

#include "alerts/AlertViewController.h"
#include "catalogue/BananasEntity.h"
#include "catalogue/BaseEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/menus/MenuItemSprite.h"
#include "map/BaseGameLayer.h"
#include "net/JavaBridge.h"
#include "progress/TutorialController.h"
#include "screens/PagedScrollLayer.h"
#include "screens/ShopItemSprite.h"
#include "screens/TkCurrencyItemSprite.h"
#include "screens/TkShop.h"
#include "screens/UILayer.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

namespace {
constexpr int kAlertNeedMoreCurrency = 10;
constexpr int kAlertSwitchCity = 18;
constexpr int kAlertConversion = 27;
constexpr int kAlertUnlocksAtLevel = 35;
// Must equal the constant of the same name in the grid code, as both decide whether an object
// belongs to the current city.
constexpr int kAllCities = 6;

// The alert becomes a child of the HUD layer, not of the shop, so callers can close the store
// right after asking for it.
void requestDialog(int type, engine::Ref* data) {
    AlertViewController* alert = AlertViewController::create();
    if (!alert) return;
    alert->showAlert(type, data);
    UILayer::getLayer()->addChild(alert, 0);
}

// The pattern must contain exactly one int conversion. Text beyond 159 characters is cut off.
std::string format(const char* pattern, int value) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}
}  // namespace

// Tells the two cards of buildOfferCards() apart by tag. A sender that is no node gets the offers
// as well.
void TkShop::offerWallButtonAction(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node && node->getTag() == 0)
        openSeeTheMovieInBrowser();
    else
        showTapjoyOffersHome();
}

// The card is the item's normal image, as set in placeCard(). The open tab decides which card type
// to expect, and an image of another type is ignored.
void TkShop::itemSelectionCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItemSprite*>(sender);
    if (!item) return;
    if (currentCategory == kBananasTab)
        selectCurrencyCard(item->getNormalImage());
    else if (auto* card = dynamic_cast<ShopItemSprite*>(item->getNormalImage()))
        selectObjectCard(card);
}

// Code "oc30" trades bananas for tickets and only asks for confirmation here; no balance changes
// in this method. Code "oc29" sends the in-app request. Any code other than "oc30" ends by closing
// the store.
void TkShop::selectCurrencyCard(engine::Node* node) {
    auto* card = dynamic_cast<TkCurrencyItemSprite*>(node);
    if (!card) return;
    const std::string code = card->getCategoryCode();
    if (code == "oc30") {
        const int bananas = GameScoreDetails::getInstance()->getBananas();
        // Costs are whole bananas; the card keeps them as a float.
        const int cost = static_cast<int>(card->getItemCost());
        if (cost > bananas) {
            const int shortfall = cost - bananas;
            std::string extra;
            engine::Array* packs = GameController::hasInstance()
                                       ? GameController::getInstance()->getInAppEntityArray()
                                       : nullptr;
            // Looks for the first pack that covers the shortfall. With a cost of 50 and 30 in hand
            // the shortfall is 20, so a pack of 15 is passed over and a following pack of 40 is
            // quoted. List order decides, not price. If no pack is large enough, the alert goes
            // out without a suggestion.
            for (std::size_t i = 0; packs && i < packs->count(); ++i) {
                auto* pack = packs->objectAtIndexAs<BananasEntity>(i);
                if (!pack || pack->getQuantity() < shortfall) continue;
                char text[96];
                std::snprintf(text, sizeof text, " Purchase %d bananas for $ %0.2f.", pack->getQuantity(),
                              pack->getPrice());
                extra = text;
                break;
            }
            showInsufficientMoneyAlert(1, shortfall, extra);
            return;
        }
        char message[128];
        std::snprintf(message, sizeof message, "Would You like to buy %d Tickets for %d Bananas?",
                      card->getEarningValue(), cost);
        engine::Dictionary* data = engine::Dictionary::create();
        data->setString("Conversion", "alertTitle");
        data->setString(message, "message");
        // Both amounts travel as strings beside the message, so whoever reads the dialog's data
        // need not parse the sentence.
        data->setString(format("%d", card->getEarningValue()), "earnValue");
        data->setString(format("%d", cost), "costValue");
        requestDialog(kAlertConversion, data);
        keepStateOnClose = true;
        closeStore();
        return;
    }
    if (code == "oc29") sendRequestForInApp(card->getInAppID());
    closeStore();
}

// Runs a tap through its gates in order: city, lock and image, tutorial, balance. Only a tap that
// passes them all creates the object and closes the store.
void TkShop::selectObjectCard(ShopItemSprite* card) {
    BaseEntity* entity = card->getEntityObject();
    GameScoreDetails* score = GameScoreDetails::getInstance();
    const int city = entity->getCityCode();
    // Tested before the lock, so a locked card from another city still brings up the city dialog
    // instead of doing nothing.
    if (entity->getIsVisibleInOtherCities() && city != score->getCurrentCityID() && city != kAllCities) {
        showPromotionalAlert(entity);
        return;
    }
    if (card->getIsLocked() || !card->getIsItemImageLoaded()) return;
    if (TutorialController* tutorial = runningTutorial()) {
        const int step = tutorial->getcurrentStep();
        engine::logDebug("current step :%d", step);
        // Only the object the current step asks for can be bought: "o27" on Acts at step 11, "o4"
        // on Stores at step 20. Other taps are dropped while a tutorial exists.
        if (step == 11 && currentCategory == kActsTab && entity->getCode() == "o27") {
            for (int i = 0; i < 4; ++i) tutorial->removeCurrentStep();
            tutorial->update();
        } else if (step == 20 && currentCategory == kStoresTab && entity->getCode() == "o4") {
            tutorial->update();
        } else {
            return;
        }
    }
    const int cost = entity->getCost();
    // Cost type 0 is tickets, 1 bananas, 2 points and 3 bolts. This compares balances and deducts
    // nothing; a price of 100 tickets with 70 in hand reports 30 missing.
    switch (entity->getCostType()) {
        case 1:
            if (score->getBananas() < cost) {
                showInsufficientMoneyAlert(1, cost - score->getBananas(), "");
                return;
            }
            break;
        case 0:
            if (score->getTicketStubs() < cost) {
                showInsufficientMoneyAlert(0, cost - score->getTicketStubs(), "");
                return;
            }
            break;
        case 2:
        case 3: {
            // Points and bolts have no shortfall dialog, and the balance clamps at 0 when charged:
            // handing the object over would make it free.
            const int balance = entity->getCostType() == 2 ? score->getPoints() : score->getBolts();
            if (balance < cost) {
                engine::log("shop: %s costs %d of currency %d, %d in hand", entity->getCode().c_str(), cost,
                            entity->getCostType(), balance);
                return;
            }
            break;
        }
        default:
            break;
    }
    BaseGameLayer::getLayer()->createGameObject(entity);
    closeStore();
}

void TkShop::dropNavigatedItem() {
    if (pointedCard) pointedCard->setEnableUserIdentification(false);
    pointedCard = nullptr;
}

// Opens the tab that lists the object, marks its card and scrolls to it. An unknown code or an
// unmapped category leaves the shop untouched.
void TkShop::navigateToObject(const std::string& code) {
    if (!GameController::hasInstance()) return;
    BaseEntity* entity = GameController::getInstance()->getEntityObject(code);
    if (!entity) return;
    int tab;
    // Category types are numbered differently from tabs, so they need this translation: type 2 is
    // tab 4 (Decor), for instance, while type 4 is tab 5 (Acts).
    switch (entity->getCategoryType()) {
        case 2:
            tab = 4;
            break;
        case 3:
            tab = 2;
            break;
        case 4:
            tab = 5;
            break;
        case 5:
            tab = 1;
            break;
        case 6:
            tab = 3;
            break;
        default:
            return;
    }
    currentCategory = tab;
    navigationPending = false;
    // The null sender keeps the tab set above, and the call resets the filter to All, so an
    // earlier filter cannot hide the card.
    categoryCallBack(nullptr);
    for (std::size_t i = 0; pageLayers && i < pageLayers->count(); ++i) {
        auto* card = dynamic_cast<ShopItemSprite*>(cardOf(pageLayers->objectAtIndexAs<engine::Node>(i)));
        pointedCard = card;
        if (card && card->getEntityObject()->getCode() == code) {
            card->setEnableUserIdentification(true);
            // Two cards share a row, so card 5 is on page 2.
            itemPager->selectPage(static_cast<unsigned>(i / 2));
            return;
        }
    }
    // Reached when the grid has no card for the object, for example because it unlocks more than
    // three levels ahead and buildObjectCards() left it out.
    requestDialog(kAlertUnlocksAtLevel, entity);
}

// Type 1 means bananas, any other value tickets, and shortfallCurrency records which. The extra
// text is used for bananas only and brings its own leading space: "You need 20 more bananas to
// make this Purchase. Purchase 40 bananas for $ 1.99."
void TkShop::showInsufficientMoneyAlert(int type, int amount, std::string extra) {
    engine::Dictionary* data = engine::Dictionary::create();
    data->setString("Normal Methods", "compare");
    if (type == 1) {
        shortfallCurrency = 1;
        data->setString("Need More Bananas", "alertTitle");
        data->setString(format("You need %d more bananas to make this Purchase.", amount) + extra, "message");
    } else {
        shortfallCurrency = 0;
        data->setString("Need More Tickets", "alertTitle");
        data->setString(format("You need %d more tickets to make this Purchase.", amount), "message");
    }
    requestDialog(kAlertNeedMoreCurrency, data);
}

// Only raises the dialog; the current city is not changed here. Long names are cut to fit the
// buffer.
void TkShop::showPromotionalAlert(BaseEntity* entity) {
    char message[256];
    std::snprintf(message, sizeof message, "%s is avilable in %s city.", entity->getLabel().c_str(),
                  entity->getCityName().c_str());
    engine::Dictionary* data = engine::Dictionary::create();
    data->setString("Switch the city", "alertTitle");
    data->setString(message, "message");
    requestDialog(kAlertSwitchCity, data);
}
