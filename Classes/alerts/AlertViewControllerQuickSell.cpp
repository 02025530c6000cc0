// The quick-sell confirmation of a selling stall row: pay its price in bananas, receive the income
// of every unit left.
#include "alerts/AlertViewController.h"
#include "catalogue/ProductsEntity.h"
#include "engine/app/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/text/Label.h"
#include "layout/PlexaCustomSprite.h"
#include "map/BusinessProduct.h"
#include "map/MapLayer.h"
#include "map/StallGameObject.h"

using engine::Point;

// Asks for confirmation before selling out a stall row for bananas. quickSell takes the product
// from the tapped row, closes the stall dialog together with its countdowns and queue entry, and
// has showAlert bring up the confirmation. showQuickSellAlert builds that panel and passes the
// product on with the buttons; Yes goes to quickSellDone, which hands the product to the current
// stall, and Cancel goes to removeQuickSellAlert. Both end in closeQuickSell, which moves the
// dialog queue on.
void AlertViewController::quickSell(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    engine::Ref* product = item ? item->getUserObject() : nullptr;
    if (!product) return;
    // Held until showAlert has run, because the menu item it was read from goes away with the
    // panel.
    product->retain();
    playClick();
    removePanel();
    // The stall dialog's entry goes, but this layer stays on the HUD: the confirmation is built on
    // it (a layer taken off the HUD would show nothing and hold the dialog state).
    stopSellingCountdowns();
    releasePendingImage();
    // popHead is asked only when the queue has an entry; its result tells whether another dialog
    // is waiting.
    if (!isAlertQueueEmpty() && popHead() > 0) {
        showNextEntry();
    } else {
        clearForNextDialog();
        built = false;
    }
    showAlert(AlertTypeQuickSell, product);
    product->release();
}

void AlertViewController::showQuickSellAlert(engine::Ref* data) {
    auto* product = dynamic_cast<BusinessProduct*>(data);
    const float width = engine::Director::getInstance()->getWinSize().width;
    const int titleSize = width == 480 ? 16 : 20;
    const int messageSize = width == 480 ? 14 : 22;
    m_alertType = AlertTypeQuickSell;
    PlexaCustomSprite* panel = createAlertBG("Alerts/questAlerts_optim", 6, false, false);
    panel->setTag(kQuickSellPanelTag);

    if (std::optional<RectVal> slot = slotRect(panel, -15, 6))
        showLabelForQuestDescription("Quick Sell", panel, engine::Color3B(255, 255, 0), *slot,
                                     engine::TextHAlignment::Center, "Fonts/FOO.ttf", titleSize);
    // A missing product or store entry gives a price of 0, and the text then ends in "0 bananas?";
    // 1 alone takes the singular.
    const int price = product && product->getStoreObject() ? product->getStoreObject()->getQuickSell() : 0;
    const std::string message = "Would you like to quick sell " +
                                (product ? product->getName() : std::string()) + " for " +
                                std::to_string(price) + (price == 1 ? " banana?" : " bananas?");
    if (std::optional<RectVal> slot = slotRect(panel, -14, 6)) {
        // The box is 40 wider than the slot, 20 on each side, so a long product name has more room
        // before it wraps.
        const RectVal box(slot->x - 20, slot->y - 60, slot->width + 40, slot->height);
        engine::Label* text = showLabelForQuestDescription(message, panel, engine::Color3B(255, 255, 255),
                                                           box, engine::TextHAlignment::Center,
                                                           "Fonts/MyriadPro_Regular.ttf", messageSize);
        text->setPositionY(text->getPositionY() - 50);
    }

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Point(0, 0));
    const float middleX = panel->getContentSize().width / 2;
    addFootButton(menu, "Alerts/Alert_Yes.png", middleX + 100, 8,
                  engine::menuSelector(&AlertViewController::quickSellDone), product);
    addFootButton(menu, "Alerts/Alert_Cancel.png", middleX - 100, 8,
                  engine::menuSelector(&AlertViewController::removeQuickSellAlert), product);
    panel->addChild(menu, kMenuZOrder);
    // At 480 the panel is drawn at 0.5, so the buttons' 100 units from the middle become 50.
    panel->setScale(width / 960.0f);
}

void AlertViewController::quickSellDone(engine::Ref* sender) {
    playClick();
    auto* item = dynamic_cast<engine::Node*>(sender);
    auto* product = item ? dynamic_cast<BusinessProduct*>(item->getUserObject()) : nullptr;
    // Kept alive across removePanel, which takes the button and its user object away.
    if (product) product->retain();
    removePanel(kQuickSellPanelTag);
    // Whatever sold meanwhile is no longer on offer; nothing left, nothing charged.
    if (product && product->getCurrentMakes() > 0)
        if (auto* stall = dynamic_cast<StallGameObject*>(MapLayer::getInstance()->getCurrentObject()))
            stall->validateQuickSellForProduct(product);
    engine::safeRelease(product);
    closeQuickSell();
}

void AlertViewController::removeQuickSellAlert(engine::Ref*) {
    removePanel(kQuickSellPanelTag);
    playClick();
    closeQuickSell();
}

// Leaves the layer when this was the last entry and otherwise shows the next; an empty queue means
// there is nothing to close.
void AlertViewController::closeQuickSell() {
    if (isAlertQueueEmpty()) return;
    if (popHead() == 0) {
        leaveLayer(true);
        return;
    }
    showNextEntry();
}
