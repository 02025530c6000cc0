// The title-and-text dialogs of frame 6: confirmations, the cannon show offer, the currency
// shortfall with the city purchase helpers, and the plain notices.
#include "alerts/AlertViewController.h"
#include "catalogue/BaseEntity.h"
#include "catalogue/CityEntity.h"
#include "catalogue/ShipItemEntity.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "layout/PlexaCustomSprite.h"
#include "map/BaseGameLayer.h"
#include "map/CoinObject.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "net/JavaBridge.h"
#include "save/SessionData.h"
#include "screens/TkShip.h"
#include "screens/UILayer.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "shell/MapViewLink.h"

using engine::Point;

namespace {

// Builds each dialog on one shared panel picture: the title and message come from a dictionary of
// strings, go into two slots of the frame, and foot buttons carry the player's answer to a
// handler. City purchases run through a chain: the chosen currency is checked against the wallet,
// which leads either to a shortfall dialog or to a priced offer. The offered price waits in two
// fields and becomes a charge only when the offer is accepted. The object under sale is also
// shared state, held by a counted reference from setObjectUnderSale until the player sells or
// keeps it. Handlers that may lose their last owner retain themselves first.
constexpr const char* kDialogFile = "Alerts/questAlerts_optim";
constexpr int kDialogFrame = 6;
constexpr int kTitleSlot = -15;
constexpr int kTextSlot = -14;
// Frame 6's face starts 18 of its points above its lower edge (its dark edge and lit bevel): the
// buttons stand on the face, clear of both.
constexpr float kFootY = 20;
const engine::Color3B kTitleColour(255, 255, 0);
const engine::Color3B kTextColour(255, 255, 255);
constexpr const char* kTitleFont = "Fonts/FOO.ttf";
constexpr const char* kTextFont = "Fonts/MyriadPro_Regular.ttf";
constexpr const char* kShowFont = "AboutUs/CooperBlackStd-Italic.ttf";

float windowWidth() { return engine::Director::getInstance()->getWinSize().width; }

// Null data gives an empty string, so a dialog asked for without data still appears, with blank
// labels and working buttons.
std::string text(engine::Dictionary* data, const char* key) {
    return data ? data->stringForKey(key) : std::string();
}

// The slot moved left by `shift`, up by `up` and widened by `widening`.
RectVal moved(const RectVal& slot, int shift, int up, int widening) {
    // A slot's y grows downward, so moving up subtracts. Widening is added on the right only:
    // shift 40 with widening 100 puts the left edge 40 further left and the right edge 60 further
    // right.
    return RectVal(slot.x - shift, slot.y - up, slot.width + widening, slot.height);
}

// The menu sits at the panel's origin, so the positions given to its buttons are the panel's own
// coordinates.
engine::Menu* addButtonMenu(engine::Node* panel) {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Point(0, 0));
    panel->addChild(menu, AlertViewController::kMenuZOrder);
    return menu;
}

}  // namespace

// Adds one button to a dialog's menu and returns it, so the caller can still scale, hide, disable
// or rewire it. The same picture serves for both button states. A userData object becomes the
// item's user object, which is where handlers such as confirmFromUserBeforeBuyingItemForCity look
// for what was chosen; null leaves it unset.
engine::MenuItemImage* AlertViewController::addFootButton(engine::Node* menu, const std::string& file,
                                                          float x, float y, engine::SEL_MenuHandler selector,
                                                          engine::Ref* userData) {
    engine::MenuItemImage* item = createMenuItem(file, file, this, selector);
    // The button rests on the panel's foot: y is its lower edge, so it stays on the panel.
    item->setAnchorPoint(Point(0.5f, 0));
    // With the anchor at the middle of the lower edge, x is the button's centre. Scaling works
    // from that same point, so the ship part's Ok at 0.9 shrinks without lifting off the foot.
    item->setPosition(Point(x, y));
    if (userData) item->setUserObject(userData);
    menu->addChild(item);
    return item;
}

// ---- confirmations

AlertViewController::ConfirmationMetrics AlertViewController::confirmationMetrics(float width, int type,
                                                                                  const std::string& title) {
    // Picks font sizes and box adjustments from the window width and the dialog type. The width is
    // compared exactly: 480 has its own set, and any other width, smaller or larger, takes the
    // larger values.
    ConfirmationMetrics m{};
    if (width == 480) {
        m = {type == AlertTypeGoToOtherCity || type == AlertTypeShipInfo ? 16 : 18, 5, 10, 15, 25, 50};
    } else if (type == AlertTypeShipInfo || type == AlertTypeBuyShipPart || type == AlertTypeGoToOtherCity) {
        // A city's "Odd Job" title is as long as the ship parts' names: it takes their wider box
        // so it reads on one line.
        m = {24, 40, 100, 22, 40, 60};
    } else {
        m = {24, 5, 10, 22, 40, 60};
    }
    // A ship part name of 16 bytes or more needs a smaller font and a longer line; one of 15 keeps
    // the ordinary box. This comes after the width choice, so it applies to both sets: 18 becomes
    // 12 at width 480, and 24 becomes 18 elsewhere. The box then starts 70 left of the slot and
    // ends 90 right of it.
    if (type == AlertTypeBuyShipPart && title.size() > 15) {
        m.titleSize -= 6;
        m.titleShift = 70;
        m.titleWidening = 160;
    }
    return m;
}

// Serves several alert types with one layout. m_alertType must be set before the call, because it
// decides both the metrics and which buttons and handlers the dialog gets.
void AlertViewController::showConfirmationAlert(engine::Dictionary* data) {
    const std::string title = text(data, "alertTitle");
    const ConfirmationMetrics m = confirmationMetrics(windowWidth(), m_alertType, title);
    PlexaCustomSprite* panel = createAlertBG(kDialogFile, kDialogFrame, false, false);
    panel->setTag(kPanelTag);
    // A frame without this slot only loses the label; the dialog still opens with its buttons. The
    // text slot below is handled the same way.
    if (auto slot = slotRect(panel, kTitleSlot, kDialogFrame)) {
        showLabelForQuestDescription(title, panel, kTitleColour,
                                     moved(*slot, m.titleShift, 4, m.titleWidening),
                                     engine::TextHAlignment::Center, kTitleFont, m.titleSize);
    }
    if (auto slot = slotRect(panel, kTextSlot, kDialogFrame)) {
        showLabelForQuestDescription(text(data, "message"), panel, kTextColour,
                                     moved(*slot, m.textShift, 15, m.textWidening),
                                     engine::TextHAlignment::Center, kTextFont, m.textSize);
    }

    engine::Menu* menu = addButtonMenu(panel);
    // Remembers the refusing button so that it can be disabled during a tutorial. It stays null
    // for the ship information dialog, whose single Ok must keep working.
    engine::MenuItemImage* negative = nullptr;
    auto ok = engine::menuSelector(&AlertViewController::okButtonAction);
    auto cancel = engine::menuSelector(&AlertViewController::cancelButtonAction);
    switch (m_alertType) {
        case AlertTypeGoToOtherCity:
            // The accepting button has its own handler here. Ok is the refusing side of this
            // dialog and takes the cancel path, despite its picture.
            addFootButton(menu, "Alerts/go_There.png", 370, kFootY,
                          engine::menuSelector(&AlertViewController::otherCityObjectAction), data);
            negative = addFootButton(menu, "Alerts/Alert_Ok.png", 160, kFootY, cancel, data);
            break;
        case AlertTypeShipInfo:
            // The only way out of this dialog: never disabled.
            addFootButton(menu, "Alerts/Alert_Ok.png", 266, kFootY, cancel, data);
            break;
        case AlertTypeBuyShipPart:
            addFootButton(menu, "Alerts/Alert_Ok.png", 370, kFootY, ok, data)->setScale(0.9f);
            negative = addFootButton(menu, "Alerts/Alert_Cancel.png", 160, kFootY, cancel, data);
            break;
        default:
            addFootButton(menu, "Alerts/Alert_Yes.png", 370, kFootY, ok, data);
            negative = addFootButton(menu, "Alerts/Alert_No.png", 160, kFootY, cancel, data);
            break;
    }
    // During a tutorial its path is the only one.
    if (negative && tutorialRuns()) negative->setEnabled(false);
    // Button positions are in the unscaled panel's points; scaling the panel carries its children
    // along, so the same numbers serve other window sizes.
    panel->setScale(panelScaleCopy);
}

// Leaves the game in a fixed order: credit what is still in flight, save, write the notification
// file, set the exit marks, then run the background handler. Crediting after the save would lose
// those amounts, and calling the handler before the marks would make it treat this as an ordinary
// move to the background.
void AlertViewController::exitGame() {
    GameController* game = GameController::getInstance();
    UILayer* hud = UILayer::getLayer();
    // Income still on its way to the HUD is the player's: credit it before the save.
    engine::Array* tokens = MapLayer::getInstance()->tokenList;
    // Counted before the loop because the loop empties the list; the log line would otherwise
    // report zero. A missing list counts as zero and skips the loop.
    const std::size_t credited = tokens ? tokens->count() : 0;
    while (tokens && !tokens->empty()) {
        if (auto* token = tokens->objectAtIndexAs<CoinObject>(0)) {
            // The token's currency is the index of the score argument it fills: a token with
            // currency 2 and amount 50 calls updateScore(0, 0, 50, 0). A currency outside 0 to 3
            // leaves all four at zero, which keeps the write inside the array.
            int amounts[4] = {0, 0, 0, 0};
            if (token->currency >= 0 && token->currency < 4) amounts[token->currency] = token->amount;
            hud->updateScore(amounts[0], amounts[1], amounts[2], amounts[3]);
        }
        // Removing the first entry on each pass, even one that is not a coin, is what ends the
        // loop.
        tokens->removeObjectAtIndex(0);
    }
    engine::log("exit: %zu tokens credited", credited);
    game->saveGameProgress(false);
    SessionData* writer = SessionData::create();
    // Holds a reference across the call so the writer stays alive while it creates the file.
    writer->retain();
    writer->createFileForNotifications();
    writer->release();
    enableExitFlag();
    game->exitRequested = true;
    removePanel();
    // With the exit mark set the background handler deletes the root scene and ends the program.
    if (engine::Application* application = engine::Application::getInstance())
        application->applicationDidEnterBackground();
}

// Takes the player from the sale dialog into edit mode with the object selected, then has the map
// view respond to its removal. The object must be handed over as the temporary object before this
// reference is dropped and before the map link is asked to remove it.
void AlertViewController::sellObjectUnderSale() {
    GameController* game = GameController::getInstance();
    removePanel();
    UILayer* hud = UILayer::getLayer();
    // Set before goToEditMode so the HUD already carries the mark when the mode changes;
    // keepObjectUnderSale uses the same order.
    hud->editModeFromDialog = true;
    hud->goToEditMode(nullptr);
    if (objectUnderSale)
        BaseGameLayer::getLayer()->setTempObject(objectUnderSale, BaseGameLayer::PlacementEdit, -1, -1);
    engine::safeRelease(objectUnderSale);
    if (MapViewLink* map = game->getMapViewLink()) map->respondToRemove();
    // Comes last because removing the alert can release this object; no member is touched
    // afterwards.
    removeAlertFromLayer();
}

void AlertViewController::setObjectUnderSale(GameObject* object) {
    // The new object is retained before the old one is released. If the same object is passed
    // again, its count goes up and back down instead of reaching zero in between. Passing null
    // simply lets go of the current one.
    if (object) object->retain();
    engine::safeRelease(objectUnderSale);
    objectUnderSale = object;
}

// The refusing counterpart of sellObjectUnderSale: it also enters edit mode, but the object stays
// on the map. Here the alert is removed first, so the retain at the top must cover the later use
// of objectUnderSale, and the matching release has to be the last statement.
void AlertViewController::keepObjectUnderSale() {
    retain();
    removeAlertFromLayer();
    UILayer* hud = UILayer::getLayer();
    hud->editModeFromDialog = true;
    hud->goToEditMode(nullptr);
    // Stays empty when there is no object or no catalogue entity for its id; the editing bar is
    // then built with an empty label.
    std::string label;
    if (objectUnderSale) {
        if (BaseEntity* entity =
                GameController::getInstance()->getEntityObject(objectUnderSale->getObjectId()))
            label = entity->getLabel();
    }
    // The object stays selected for editing: its bar comes back, and the map view keeps it so that
    // Save or Sell takes it away again.
    if (objectUnderSale && BaseGameLayer::getTempObj() == objectUnderSale) {
        BaseGameLayer* view = BaseGameLayer::getLayer();
        // The old bar is detached before the pointer is overwritten; otherwise it would stay on
        // screen with nothing left here to remove it.
        if (view->objectCreationView) view->objectCreationView->removeFromParentAndCleanup(true);
        view->objectCreationView = hud->viewForObjectCreation(true, true, label.c_str());
    }
    engine::safeRelease(objectUnderSale);
    release();
}

// Without a ship part under "entityObject" nothing is charged or changed. Otherwise the cost is
// taken, and the part's order index is recorded before the ship refreshes its items, so the
// refresh can already see the new purchase. The ship tutorial is started last.
void AlertViewController::buyShipPart(engine::Dictionary* data) {
    auto* part = data ? data->objectForKeyAs<ShipItemEntity>("entityObject") : nullptr;
    if (!part) return;
    UILayer::getLayer()->updateScore(0, 0, 0, -part->getCost());
    TkShip* ship = TkShip::getInstance();
    ship->setLastPurchasedItemOrderIndex(part->getObjectOrder());
    ship->updateShipItems();
    startShipTutorial();
}

// ---- the cannon show offer

void AlertViewController::showMiniGameAlert(engine::Dictionary* data) {
    const float width = windowWidth();
    PlexaCustomSprite* panel = createAlertBG(kDialogFile, kDialogFrame, false, false);
    panel->setTag(kPanelTag);
    const int titleSize = width == 480 ? 18 : 22;
    // Three steps: 14 at width 480, 20 at other widths up to and including 960, and 22 above that.
    const int textSize = width == 480 ? 14 : (width > 960 ? 22 : 20);
    // The message box grows to both sides: at 480 it gains 30 on the left and 20 on the right,
    // elsewhere 70 and 50.
    const int shift = width == 480 ? 30 : 70;
    const int widening = width == 480 ? 50 : 120;
    if (auto slot = slotRect(panel, kTitleSlot, kDialogFrame)) {
        // Away from 480 "It's Showtime!" takes the ship dialogs' wider title box, so it reads on one line.
        showLabelForQuestDescription(text(data, "alertTitle"), panel, kTitleColour,
                                     width == 480 ? *slot : moved(*slot, 40, 0, 100),
                                     engine::TextHAlignment::Center, kShowFont, titleSize);
    }
    if (auto slot = slotRect(panel, kTextSlot, kDialogFrame)) {
        showLabelForQuestDescription(text(data, "message"), panel, kTextColour,
                                     moved(*slot, shift, 0, widening), engine::TextHAlignment::Center,
                                     kTextFont, textSize);
    }
    engine::Menu* menu = addButtonMenu(panel);
    addFootButton(menu, "Alerts/Alert_Yes.png", 380, kFootY,
                  engine::menuSelector(&AlertViewController::okAction), data);
    addFootButton(menu, "Alerts/Alert_No.png", 162, kFootY,
                  engine::menuSelector(&AlertViewController::cancelButtonAction), data);
    panel->setScale(panelScaleCopy);
}

void AlertViewController::okAction(engine::Ref*) {
    playClick();
    // The other waiting dialogs stay queued and show back on the circus map: a waiting quest
    // reward is paid only by its dialog.
    popHead();
    releasePendingImage();
    // The state change and the removal may drop the last reference to this layer, so it holds one
    // of its own until both have returned.
    retain();
    GameController::getInstance()->setState(GameStateMiniGameSplash);
    removeAlertFromLayer();
    release();
}

// ---- currency shortfall

int AlertViewController::deficiencyTextSize(float width) {
    // The factor falls above 960 so that text does not grow in step with the window: 960 gives 30,
    // while 1280 gives 33 after the fraction is cut. Width 480 gives 15, and the extra 10 makes it
    // 25.
    const int size = static_cast<int>(width > 960 ? width / 2 * 0.0525f : width / 2 * 0.0625f);
    return width == 480 ? size + 10 : size;
}

// Shows shortfalls and the city offer alike. The "compare" string selects the buttons and their
// handlers, so the strings set by showCircusGrowAlert and showDeficiencyAlert must match the ones
// tested here exactly; any other value gets the ordinary pair. The alert type is overwritten with
// the same value for both currencies, so it cannot tell tickets from bananas afterwards.
void AlertViewController::showMoneyDeficiencyAlert(engine::Dictionary* data) {
    engine::logDebug("AlertViewController::showMoneyDeficiencyAlert");
    const std::string mode = text(data, "compare");
    if (mode == "Ship Completion") {
        // The menus behind the dialog are hidden so they do not show or take touches beside it;
        // removeDeficiencyAlert makes them visible again.
        if (cityMenu) cityMenu->setVisible(false);
        if (backButtonMenu) backButtonMenu->setVisible(false);
    }
    m_alertType = AlertTypeNeedMoreCurrency;
    const float width = windowWidth();
    PlexaCustomSprite* panel = createAlertBG(kDialogFile, kDialogFrame, false, false);
    panel->setTag(kPanelTag);
    if (auto slot = slotRect(panel, kTitleSlot, kDialogFrame))
        showLabel(text(data, "alertTitle"), panel, kTitleColour, *slot, engine::TextHAlignment::Center,
                  kTitleFont, 30);
    if (auto slot = slotRect(panel, kTextSlot, kDialogFrame)) {
        showLabel(text(data, "message"), panel, kTextColour, *slot, engine::TextHAlignment::Center, kTextFont,
                  deficiencyTextSize(width));
    }

    // Only the presence of the key matters, not its value. It changes the accepting picture and
    // shifts the buttons a little to suit.
    const bool buy = data && data->hasKey("inAppIdentifier");
    const std::string primary = buy ? "Alerts/Alert_Buy.png" : "Alerts/Get_More.png";
    const float primaryX = buy ? 379 : 373;
    const float secondaryX = buy ? 162 : 150;
    engine::Menu* menu = addButtonMenu(panel);
    auto ok = engine::menuSelector(&AlertViewController::okButtonAction);
    auto cancel = engine::menuSelector(&AlertViewController::cancelButtonAction);
    auto keepMap = engine::menuSelector(&AlertViewController::removeDeficiencyAlert);
    if (mode == "City Switching Methods") {
        addFootButton(menu, primary, primaryX, kFootY, ok, data);
        addFootButton(menu, "Alerts/Alert_Cancel.png", secondaryX, kFootY, keepMap, data);
    } else if (mode == "Grow Methods") {
        // Accepting the offer starts the city switch instead of the common Ok path, and the fixed
        // Yes picture replaces Buy or Get More. Refusing goes through removeDeficiencyAlert, which
        // also forgets the offered price.
        addFootButton(menu, "Alerts/Alert_Yes.png", primaryX, kFootY,
                      engine::menuSelector(&AlertViewController::acceptCityPurchase), data);
        addFootButton(menu, "Alerts/Alert_No.png", secondaryX, kFootY, keepMap, data);
    } else if (mode == "Ship Completion") {
        // The accepting button is created but hidden, leaving one Ok near the middle of the panel.
        addFootButton(menu, primary, primaryX, kFootY, ok, data)->setVisible(false);
        addFootButton(menu, "Alerts/Alert_Ok.png", buy ? 282 : 270, kFootY, cancel, data);
        shipCompletion = true;
    } else {
        addFootButton(menu, primary, primaryX, kFootY, ok, data);
        addFootButton(menu, "Alerts/Alert_Cancel.png", secondaryX, kFootY, cancel, data);
    }
    panel->setScale(panelScaleCopy);
}

// Closes a shortfall or city offer while the screen beneath stays open, undoing what the dialog
// did to it: hidden menus return and the New York button gets its normal picture back after a ship
// completion notice.
void AlertViewController::removeDeficiencyAlert(engine::Ref*) {
    engine::logDebug("AlertViewController::removeDeficiencyAlert");
    removePanel();
    if (cityMenu) cityMenu->setVisible(true);
    if (backButtonMenu) backButtonMenu->setVisible(true);
    if (shipCompletion && newYorkButton) {
        if (auto* button = dynamic_cast<engine::MenuItemSprite*>(newYorkButton))
            button->setNormalImage(engine::Sprite::createWithSpriteFrameName("NewYork_normal.png"));
    }
    shipCompletion = false;
    // A refused offer must not leave a price that a later acceptCityPurchase could pick up.
    offeredCityTicketCost = offeredCityBananaCost = 0;
}

// ---- city purchase

void AlertViewController::confirmFromUserBeforeBuyingItemForCity(engine::Ref* sender) {
    // Reads the choice from the pressed button: its user object is the city, and its tag the
    // currency, 10 for tickets and 11 for bananas. The balance must cover the full cost, and an
    // exact match is enough: with a cost of 50, a balance of 30 reports a shortfall of 20, while a
    // balance of 50 leads to the offer.
    engine::logDebug("AlertViewController::confirmFromUserBeforeBuyingItemForCity");
    removePanel(kCityPurchasePanelTag);
    auto* item = dynamic_cast<engine::Node*>(sender);
    auto* city = item ? dynamic_cast<CityEntity*>(item->getUserObject()) : nullptr;
    if (!city) return;
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    // Only the offer's Yes keeps the price: a No or a shortfall leaves nothing for the switch to charge.
    offeredCityTicketCost = offeredCityBananaCost = 0;
    if (item->getTag() == 10) {
        const int cost = city->getCostInTickets();
        if (wallet->getTicketStubs() < cost) {
            showDeficiencyAlert(cost - wallet->getTicketStubs(), AlertTypeNeedMoreCurrency);
        } else {
            // The price is stored before the dialog opens because the Yes handler reads it from
            // this field, not from the dialog's data.
            offeredCityTicketCost = cost;
            showCircusGrowAlert(cost, AlertTypeNeedMoreCurrency, city->getCityName());
        }
    } else if (item->getTag() == 11) {
        const int cost = city->getCostInBananas();
        if (wallet->getBananas() < cost) {
            showDeficiencyAlert(cost - wallet->getBananas(), AlertTypeNeedMoreCurrencyAlt);
        } else {
            offeredCityBananaCost = cost;
            showCircusGrowAlert(cost, AlertTypeNeedMoreCurrencyAlt, city->getCityName());
        }
    }
}

void AlertViewController::acceptCityPurchase(engine::Ref*) {
    engine::logDebug("AlertViewController::acceptCityPurchase");
    // Moves the offered prices into the fields for the charge, then clears the offer before the
    // switch begins, so one offer can be accepted only once. At most one of the two is nonzero,
    // since the confirmation resets both and sets one.
    cityTicketCost = offeredCityTicketCost;
    cityBananaCost = offeredCityBananaCost;
    offeredCityTicketCost = offeredCityBananaCost = 0;
    citySwitchAnimation(0);
}

void AlertViewController::showCircusGrowAlert(int cost, int type, const std::string& cityName) {
    engine::logDebug("AlertViewController::showCircusGrowAlert");
    // Both formats take the city name and then the cost, matching the single snprintf call below.
    // A type other than the two currencies yields no format, and no dialog is shown.
    const char* format = type == AlertTypeNeedMoreCurrency ? "Buy a new Circus tent for %s for %d Tickets?"
                         : type == AlertTypeNeedMoreCurrencyAlt
                             ? "Buy a new Circus tent for %s for %d Bananas?"
                             : nullptr;
    if (!format) return;
    char message[256];
    // The buffer bounds the message: an overlong city name cuts the text at 255 characters instead
    // of writing past the end.
    std::snprintf(message, sizeof message, format, cityName.c_str(), cost);
    engine::Dictionary* data = engine::Dictionary::create();
    data->setString("GROW THE CIRCUS!", "alertTitle");
    data->setString(message, "message");
    data->setString("Grow Methods", "compare");
    showMoneyDeficiencyAlert(data);
}

// Expects the missing amount, already reduced by the balance. The type selects the wording for
// title and message together; an unknown type returns before any dialog is built.
void AlertViewController::showDeficiencyAlert(int shortfall, int type) {
    engine::logDebug("AlertViewController::showDeficiencyAlert");
    const bool bananas = type == AlertTypeNeedMoreCurrencyAlt;
    if (!bananas && type != AlertTypeNeedMoreCurrency) return;
    char message[128];
    std::snprintf(message, sizeof message,
                  bananas ? "You need %d more bananas to make this Purchase."
                          : "You need %d more tickets to make this Purchase.",
                  shortfall);
    engine::Dictionary* data = engine::Dictionary::create();
    data->setString(bananas ? "Need More Bananas" : "Need More Tickets", "alertTitle");
    data->setString(message, "message");
    data->setString("City Switching Methods", "compare");
    showMoneyDeficiencyAlert(data);
}

// ---- notices

void AlertViewController::showPromotionAlert(engine::Dictionary* data) {
    const bool narrow = windowWidth() == 480;
    PlexaCustomSprite* panel = createAlertBG(kDialogFile, kDialogFrame, false, false);
    panel->setTag(kPanelTag);
    if (auto slot = slotRect(panel, kTitleSlot, kDialogFrame)) {
        showLabelForQuestDescription(text(data, "alertTitle"), panel, kTitleColour, *slot,
                                     engine::TextHAlignment::Center, kTitleFont, narrow ? 18 : 24);
    }
    if (auto slot = slotRect(panel, kTextSlot, kDialogFrame)) {
        showLabelForQuestDescription(text(data, "message"), panel, kTextColour, *slot,
                                     engine::TextHAlignment::Center, kTextFont, narrow ? 15 : 22);
    }
    // The button is centred from the panel's own width, so it needs no fixed x. It carries no user
    // object.
    addFootButton(addButtonMenu(panel), "Alerts/Alert_Ok.png", panel->getContentSize().width / 2, kFootY,
                  engine::menuSelector(&AlertViewController::cancelButtonAction), nullptr);
}

void AlertViewController::showObjectRemovalAlert(engine::Dictionary* data) {
    m_alertType = AlertTypeConfirmRemoval;
    const float width = windowWidth();
    PlexaCustomSprite* panel = createAlertBG(kDialogFile, kDialogFrame, false, false);
    panel->setTag(kPanelTag);
    if (auto slot = slotRect(panel, kTitleSlot, kDialogFrame)) {
        // These sizes follow the window width directly, with the fraction cut: at 960 the title is
        // 76 and the message 30, at 480 they are 38 and 15.
        showLabel(text(data, "alertTitle"), panel, kTitleColour, *slot, engine::TextHAlignment::Center,
                  kTitleFont, static_cast<int>(width * 0.08f));
    }
    if (auto slot = slotRect(panel, kTextSlot, kDialogFrame)) {
        showLabel(text(data, "message"), panel, kTextColour, *slot, engine::TextHAlignment::Center, "Arial",
                  static_cast<int>(width * 0.0315f));
    }
    engine::Menu* menu = addButtonMenu(panel);
    addFootButton(menu, "Alerts/Alert_Yes.png", 400, kFootY,
                  engine::menuSelector(&AlertViewController::okButtonAction), data);
    addFootButton(menu, "Alerts/Alert_No.png", 130, kFootY,
                  engine::menuSelector(&AlertViewController::cancelButtonAction), data);
    panel->setScale(panelScaleCopy);
}

void AlertViewController::showDataAlertView(engine::Dictionary* data) {
    m_alertType = AlertTypePlainMessage;
    PlexaCustomSprite* panel = createAlertBG(kDialogFile, kDialogFrame, false, false);
    panel->setTag(kPanelTag);
    if (auto slot = slotRect(panel, kTitleSlot, kDialogFrame))
        showLabel(text(data, "alertTitle"), panel, kTitleColour, *slot, engine::TextHAlignment::Center,
                  kTitleFont, 30);
    if (auto slot = slotRect(panel, kTextSlot, kDialogFrame))
        showLabel(text(data, "messgae"), panel, kTextColour, *slot, engine::TextHAlignment::Center, "Arial",
                  30);
    engine::Menu* menu = addButtonMenu(panel);
    auto* ok = addFootButton(menu, "Alerts/Alert_Ok.png", 265, kFootY, nullptr, data);
    // Replaces the null selector given at creation. The lambda keeps a plain pointer to this layer
    // without retaining it, so the button must not be pressed after the layer is gone.
    ok->setCallback([this](engine::Ref*) { alertOkAction(); });
}

void AlertViewController::showMiniGameAssetDownloadingAlert(engine::Dictionary* data) {
    PlexaCustomSprite* panel = createAlertBG(kDialogFile, kDialogFrame, false, false);
    panel->setTag(kPanelTag);
    if (auto slot = slotRect(panel, kTitleSlot, kDialogFrame)) {
        // The negative lift lowers the title by 5 points. Font sizes here are fixed rather than
        // chosen by window width.
        showLabelForQuestDescription(text(data, "alertTitle"), panel, kTitleColour, moved(*slot, 0, -5, 0),
                                     engine::TextHAlignment::Center, kShowFont, 18);
    }
    if (auto slot = slotRect(panel, kTextSlot, kDialogFrame)) {
        showLabelForQuestDescription(text(data, "message"), panel, kTextColour, *slot,
                                     engine::TextHAlignment::Center, kTextFont, 15);
    }
    addFootButton(addButtonMenu(panel), "Alerts/Alert_Ok.png", panel->getContentSize().width / 2, kFootY,
                  engine::menuSelector(&AlertViewController::cancelButtonAction), data);
    panel->setScale(panelScaleCopy);
}

void AlertViewController::showDataDisplayAlert(engine::Dictionary*) {}
