// The map expansion dialogs: the offer of a locked patch with a price in each currency, the
// confirmation of the chosen price, and the purchase that opens the land.
#include <algorithm>
#include <string>

#include "alerts/AlertViewController.h"
#include "engine/app/Director.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "layout/PlexaCustomSprite.h"
#include "map/MapLayer.h"
#include "screens/TkShop.h"
#include "screens/UILayer.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

using engine::Point;

namespace {

constexpr const char* kDialogFile = "Alerts/questAlerts_optim";
constexpr int kOfferFrame = 10;
constexpr int kConfirmFrame = 6;
constexpr int kTicketTag = 10;
constexpr int kBananaTag = 11;
// Above the panel's own picture, boxes under their contents.
constexpr int kBoxZOrder = 3;
constexpr int kContentZOrder = 4;
// While the unlocked square's rows reach this far nothing has been bought: the L band comes next.
constexpr float kFirstExtent = 14;
// The offer's Cancel stands on this, above the frame's rim.
constexpr float kCancelFoot = 16;
const engine::Color3B kTitleColour(255, 255, 0);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
constexpr const char* kShowFont = "AboutUs/CooperBlackStd-Italic.ttf";
constexpr const char* kTitleFont = "Fonts/FOO.ttf";
constexpr const char* kTextFont = "Fonts/MyriadPro_Regular.ttf";

float windowWidth() { return engine::Director::getInstance()->getWinSize().width; }

std::string text(engine::Dictionary* data, const char* key) {
    return data ? data->stringForKey(key) : std::string();
}

// The slot moved up by `up` and made `taller` higher.
RectVal raised(const RectVal& slot, int up, int taller) {
    return RectVal(slot.x, slot.y - up, slot.width, slot.height + taller);
}

bool firstExpansionNext() {
    return MapLayer::getInstance()->getCurrentExpansion().x == kFirstExtent;
}

engine::Menu* addMenu(engine::Node* panel) {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Point(0, 0));
    panel->addChild(menu, AlertViewController::kMenuZOrder);
    return menu;
}

}  // namespace

// ---- the offer

void AlertViewController::showExpansionAlert(engine::Dictionary* data) {
    const float width = windowWidth();
    const int titleSize = width == 480 ? 18 : 22;
    const int textSize = width == 480 ? 12 : (width == 1280 ? 15 : 13);
    PlexaCustomSprite* panel = createAlertBG(kDialogFile, kOfferFrame, false, false);
    panel->setTag(kExpansionPanelTag);
    if (auto slot = slotRect(panel, -33, kOfferFrame)) {
        showLabelForQuestDescription("Expansion", panel, kTitleColour, raised(*slot, 6, 10),
                                     engine::TextHAlignment::Center, kShowFont, titleSize);
    }

    const std::string patch = text(data, "EXP_PATCH");
    const std::string tickets = text(data, "EXP_TICKETS");
    const std::string bananas = text(data, "EXP_BANANAS");
    const char* shape = firstExpansionNext() ? "Alerts/Expansion_L_Shape.png" : "Alerts/Expantion_Rect_Shape.png";
    engine::Menu* menu = addMenu(panel);

    const engine::Size boxSize = engine::Sprite::create("Alerts/ExpansionBox.png")->getContentSize();
    const float bw = boxSize.width, bh = boxSize.height;
    const float x1 = bw / 2 + 55;
    const float x2 = x1 + bw + 36;
    struct Column {
        float x;
        int nameSlot, priceSlot, tag;
        const std::string& price;
        const char* icon;
        float iconX;
    };
    const float digits = static_cast<float>(tickets.size());
    const float bananaDigits = static_cast<float>(bananas.size());
    const Column columns[] = {
        {x1, -34, -36, kTicketTag, tickets, "Alerts/Expansion_Tickets.png", x1 / 2 - (6 * digits - 65)},
        {x2, -35, -37, kBananaTag, bananas, "Alerts/Banana.png", x2 - (6 * bananaDigits + 10)},
    };
    for (const Column& column : columns) {
        engine::Sprite* box = engine::Sprite::create("Alerts/ExpansionBox.png");
        box->setPosition(Point(column.x, bh / 2 + 45));
        panel->addChild(box, kBoxZOrder);
        engine::Sprite* picture = engine::Sprite::create(shape);
        picture->setPosition(Point(column.x, bh / 2 + 75));
        panel->addChild(picture, kContentZOrder);
        if (auto slot = slotRect(panel, column.nameSlot, kOfferFrame)) {
            showLabelForQuestDescription(patch, panel, kBlack, raised(*slot, 30, 0), engine::TextHAlignment::Center,
                                         kShowFont, textSize);
        }
        engine::Label* price = nullptr;
        if (auto slot = slotRect(panel, column.priceSlot, kOfferFrame)) {
            price = showLabelForQuestDescription(column.price, panel, kBlack, *slot, engine::TextHAlignment::Center,
                                                 kShowFont, textSize);
        }
        engine::Sprite* icon = engine::Sprite::create(column.icon);
        icon->setScale(1.3f);
        // The icon's place counts digits of the 960 text; the text keeps its size on screen, so on
        // a smaller panel it is wider there: the icon then moves left of it.
        float iconX = column.iconX;
        if (price) {
            const float textLeft = price->getPositionX() - price->getTextSize().width * price->getScale() / 2;
            iconX = std::min(iconX, textLeft - icon->getContentSize().width * icon->getScale() / 2 - 4);
        }
        icon->setPosition(Point(iconX, bh / 2 - 10));
        panel->addChild(icon, kContentZOrder);

        engine::MenuItemImage* buy =
            createMenuItem("Alerts/Buy_Expansion.png", "Alerts/Buy_Expansion.png", this,
                           engine::menuSelector(&AlertViewController::confirmFromUserBeforeBuyingExpansion));
        buy->setTag(column.tag);
        buy->setPosition(Point(column.x, 80));
        // The button's own strings: the confirmation outlives the offer's entry and its data.
        engine::Dictionary* buttonData = engine::Dictionary::create();
        buttonData->setString(column.price, "Cost");
        buttonData->setString(patch, "Patch");
        buy->setUserObject(buttonData);
        menu->addChild(buy);
    }
    // Smaller than elsewhere: it sits between the boxes' feet and the frame's rim, clear of both.
    addFootButton(menu, "Alerts/Alert_Cancel.png", panel->getContentSize().width / 2, kCancelFoot,
                  engine::menuSelector(&AlertViewController::okButtonAction), nullptr)
        ->setScale(0.7f);
    panel->setScale(width / 960.0f);
}

void AlertViewController::confirmFromUserBeforeBuyingExpansion(engine::Ref* sender) {
    playClick();
    removePanel(kExpansionPanelTag);
    auto* button = dynamic_cast<engine::Node*>(sender);
    auto* data = button ? dynamic_cast<engine::Dictionary*>(button->getUserObject()) : nullptr;
    const int tag = button ? button->getTag() : 0;
    // Closing the offer drops the button; its data goes on to the confirmation.
    if (data) data->retain();
    retain();

    const bool nextShown = popHead() > 0;
    if (nextShown) {
        showNextEntry();
    } else {
        clearForNextDialog();
        built = false;
        GameController::getInstance()->setState(GameStateCircus);
    }

    int currency = -1, balance = 0;
    GameScoreDetails* score = GameScoreDetails::getInstance();
    if (tag == kTicketTag) {
        currency = 0;
        balance = score->getTicketStubs();
    } else if (tag == kBananaTag) {
        currency = 1;
        balance = score->getBananas();
    }
    const int shortfall = data ? data->intForKey("Cost") - balance : 0;
    if (data && currency >= 0 && shortfall <= 0) {
        data->setString(std::to_string(tag), "Tag");
        showAlert(AlertTypeConfirmExpansion, data);
    } else {
        if (data) data->setString(std::to_string(tag), "Tag");
        // A dialog that waited now shows on this layer and keeps it; the shop's shortfall waits
        // behind it. An emptied layer leaves the HUD before the shortfall shows on its own.
        if (!nextShown) removeAlertFromLayer();
        if (data && currency >= 0) TkShop::getInstance()->showInsufficientMoneyAlert(currency, shortfall, "");
    }
    engine::safeRelease(data);
    release();
}

// ---- the confirmation

void AlertViewController::expansionConfirmed(engine::Dictionary* data) {
    m_alertType = AlertTypeConfirmExpansion;
    const float width = windowWidth();
    const int titleSize = width == 480 ? 20 : 24;
    const int textSize = width == 480 ? 16 : 22;
    PlexaCustomSprite* panel = createAlertBG(kDialogFile, kConfirmFrame, false, false);
    panel->setTag(kPanelTag);
    if (auto slot = slotRect(panel, -15, kConfirmFrame)) {
        showLabelForQuestDescription("Expansion", panel, kTitleColour, raised(*slot, 20, 30),
                                     engine::TextHAlignment::Center, kTitleFont, titleSize);
    }
    const bool tickets = text(data, "Tag") == std::to_string(kTicketTag);
    const std::string question = "Do you want to buy " + text(data, "Patch") + " for " + text(data, "Cost") +
                                 (tickets ? " Tickets?" : " Bananas?");
    if (auto slot = slotRect(panel, -14, kConfirmFrame)) {
        showLabelForQuestDescription(question, panel, kWhite, raised(*slot, 10, 0), engine::TextHAlignment::Center,
                                     kTextFont, textSize);
    }
    engine::Menu* menu = addMenu(panel);
    engine::MenuItemImage* yes =
        addFootButton(menu, "Alerts/Alert_Yes.png", 370, 8,
                      engine::menuSelector(&AlertViewController::expansionBuyButtonAction), data);
    yes->setTag(data ? data->intForKey("Tag") : 0);
    addFootButton(menu, "Alerts/Alert_No.png", 170, 8, engine::menuSelector(&AlertViewController::cancelButtonAction),
                  nullptr);
    panel->setScale(width / 960.0f);
}

// ---- the purchase

void AlertViewController::expansionBuyButtonAction(engine::Ref* sender) {
    playClick();
    removePanel(kPanelTag);
    auto* button = dynamic_cast<engine::Node*>(sender);
    auto* data = button ? dynamic_cast<engine::Dictionary*>(button->getUserObject()) : nullptr;
    const int cost = data ? data->intForKey("Cost") : 0;
    const int tag = button ? button->getTag() : 0;
    // The balance was compared when the currency was chosen.
    if (tag == kTicketTag) {
        UILayer::getLayer()->updateScore(-cost, 0, 0, 0);
    } else if (tag == kBananaTag) {
        UILayer::getLayer()->updateScore(0, -cost, 0, 0);
    }
    MapLayer* map = MapLayer::getInstance();
    if (firstExpansionNext()) {
        map->expandLMap();
    } else {
        map->expandMap();
    }
    engine::log("expansion: %s bought for %d %s", text(data, "Patch").c_str(), cost,
                tag == kTicketTag ? "tickets" : "bananas");
    removeAllChildrenWithCleanup(true);
    alertOkAction();
}
