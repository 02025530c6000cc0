// The stall products dialog (one row per product line of the current stall: start it, or watch its
// stock sell with a countdown and a quick-sell offer) and the quick-sell confirmation.
#include <cstdio>
#include <optional>

#include "alerts/AlertViewController.h"
#include "catalogue/FoodEntity.h"
#include "catalogue/ProductsEntity.h"
#include "catalogue/StoresEntity.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "layout/PlexaCustomSprite.h"
#include "map/BusinessGameObject.h"
#include "map/BusinessProduct.h"
#include "map/FoodGameObject.h"
#include "map/MapLayer.h"
#include "progress/TutorialController.h"
#include "shell/DeviceHandler.h"
#include "shell/FileManager.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "shell/MapViewLink.h"

using engine::Point;
using engine::Size;

namespace {

// Builds the stall products dialog and keeps it in step with the stall while stock sells.
// showBusinessAlert asks createIndividualSubtaskDetails for one row per product: an idle line gets
// a start row, a selling line a row with a bar and a countdown. A selling row stores its labels
// and bar in sellingCountdowns, and a tick each second refreshes them from the stall's product at
// the same index. refreshBusinessGameAlert either rebuilds the dialog or moves the queue on, and
// expects the old panel to be removed already. stockbusiness closes the dialog and starts the
// chosen line.
constexpr const char* kLayoutFile = "Alerts/BusinessAlert_optim";
constexpr const char* kPlaceholder = "Business_Product_tranperent.png";
// Draw order inside the panel and its rows, from the row itself up to the notice. On a locked row
// the shade sits at kTextZ, above pictures and buttons.
constexpr int kRowZ = 2500;
constexpr int kPictureZ = 2502;
constexpr int kButtonZ = 2503;
constexpr int kTextZ = 2600;
// Must stay above the z order of the ordinary texts: a locked row hides its labels that lie below
// this value.
constexpr int kNoticeZ = 2700;
constexpr int kBarTag = 2;
const engine::Color3B kRowText(16, 81, 112);
constexpr int kRowTextLarge480 = 14;
const engine::Color3B kButtonText(95, 10, 10);

float windowWidth() { return engine::Director::getInstance()->getWinSize().width; }
float windowHeight() { return engine::Director::getInstance()->getWinSize().height; }
bool wide(float width) { return width >= 960; }

// At 480 the kit's 10 points draw a row's texts about 7 px high: each takes the largest size up to
// kRowTextLarge480 that still fits its slot (the kit's size elsewhere).
int rowTextSize(const std::string& text, const char* font, const std::optional<RectVal>& slot, int least,
                float width) {
    // Other widths, and a row without the slot, keep the size passed in as least.
    if (width != 480 || !slot) return least;
    // Measures by creating a label per size, from 14 down. With least at 10 it tries 14, 13, 12
    // and 11; if none fits, 10 is returned without being measured.
    for (int k = kRowTextLarge480; k > least; --k) {
        const engine::Size extent = engine::Label::create(text, font, static_cast<float>(k))->getTextSize();
        if (extent.width <= static_cast<float>(slot->width) && extent.height <= static_cast<float>(slot->height))
            return k;
    }
    return least;
}
bool middle(float width) { return width == 800 || width == 854; }

// The panel's frame, the stall name's size and shift, and where rows go.
struct PanelMetrics {
    int frame;
    int nameSize;
    // Taken off the name slot's x, so a larger value moves the name further left.
    float nameShift;
    // Given back for each row: row i lies top + (step - rise) * i below the panel's top. At 480
    // the rows are therefore 80 - 26 = 54 apart.
    float rise;
    float top;
    float step;
    // When false, top, step and rise are not used and each row keeps the position it was created
    // with.
    bool placeRows;
};

PanelMetrics panelMetrics(float width) {
    if (wide(width)) return {9, 27, 7, 2, 163, 100, true};
    if (width == 480) return {12, 14, 90, 26, 116, 80, true};
    if (middle(width)) return {8, 27, 0, 0, 136, 80, true};
    // Other widths take the panel of the nearest laid-out width; their rows keep their place.
    return {width < 800 ? 12 : 8, 27, 7, 0, 0, 0, false};
}

struct RowMetrics {
    int frame;
    float pictureScale;
    float currencyScale;
    // Moves the product picture from its slot's centre by the same amount left and up.
    float offset;
    // Moves the bar and the quick-sell picture left: 25 in a selling row at 480, 0 elsewhere.
    float barShift;
};

RowMetrics startRowMetrics(float width) {
    if (wide(width)) return {6, 0.8f, 0.6f, 5, 0};
    if (middle(width)) return {10, 0.5f, 0.4f, 5, 0};
    if (width == 480) return {13, 0.5f, 0.35f, 22, 0};
    return {2, 1.0f, 1.0f, 5, 0};
}

RowMetrics sellingRowMetrics(float width) {
    if (wide(width)) return {7, 0.8f, 0.6f, 5, 0};
    if (middle(width)) return {11, 0.5f, 0.4f, 15, 0};
    if (width == 480) return {14, 0.5f, 0.35f, 29, 25};
    return {3, 1.0f, 1.0f, 0, 0};
}

// The tutorial that runs, as the dialogs see it.
TutorialController* runningTutorial() {
    MapViewLink* map = GameController::getInstance()->getMapViewLink();
    return map ? map->getTutorialController() : nullptr;
}

StallGameObject* currentStall() {
    return dynamic_cast<StallGameObject*>(MapLayer::getInstance()->getCurrentObject());
}

engine::Array* currentProducts() {
    StallGameObject* stall = currentStall();
    return stall ? stall->getProducts() : nullptr;
}

BusinessProduct* productAt(engine::Array* products, std::size_t index) {
    // Null covers a missing list, an index past its end and an entry of another type; the callers
    // treat the three alike.
    return products && index < products->count()
               ? dynamic_cast<BusinessProduct*>(products->objectAtIndex(index))
               : nullptr;
}

std::string stallName(GameObject* object) {
    BaseEntity* entity = nullptr;
    if (!object) return {};
    // Code 5 is looked up as a business and other codes as food. An object that does not match, or
    // has no store entry, gives an empty name.
    if (object->getCatogeryCode() == 5) {
        if (auto* business = dynamic_cast<BusinessGameObject*>(object)) entity = business->getStoreObject();
    } else if (auto* food = dynamic_cast<FoodGameObject*>(object)) {
        entity = food->getStoreObject();
    }
    return entity ? entity->getLabel() : std::string();
}

std::string twoDigits(int value) {
    char text[16];
    // 7 becomes "07" and 125 stays "125", so the result can be longer than two characters. A
    // negative number would come out as "0-3"; the timer text clamps at zero before it gets here.
    std::snprintf(text, sizeof text, value < 10 ? "0%d" : "%d", value);
    return text;
}

// Sold share of the batch in percent; an empty batch counts as sold out.
float soldShare(BusinessProduct* product) {
    const int batch = product->getTotalMakes();
    // Also keeps the division below from a zero divisor. Otherwise 30 left of 40 gives 10 / 40 =
    // 25 percent.
    if (batch <= 0) return 100;
    return static_cast<float>(batch - product->getCurrentMakes()) / static_cast<float>(batch) * 100.0f;
}

std::string remainingText(BusinessProduct* product) {
    return std::to_string(product->getCurrentMakes()) + " " + "remaining";
}

// Type 1 shows the banana picture; other values, including the 0 used for a product without a
// store entry, show tickets.
const char* currencyPicture(int type) { return type == 1 ? "Alerts/premiumCurrency.png" : "ticketsIcon.png"; }

}  // namespace

// ---- texts

std::string AlertViewController::getSellingTimerStringOfBusinessObj(int seconds) {
    // 3725 seconds give "01:02:05 left". Hours are not wrapped, so 100 hours print with three
    // digits.
    if (seconds < 0) seconds = 0;
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 % 60;
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds % 60) + " left";
}

std::string AlertViewController::cookingTimeText(int milliseconds) {
    // Parts of a second are dropped, and minutes run on past 59: 90500 ms reads "01:30 mins" and
    // an hour "60:00 mins". Exactly 60 seconds still takes "min".
    const int seconds = milliseconds / 1000;
    return std::string(" Takes: ") + twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60) + " " +
           (seconds <= 60 ? "min" : "mins");
}

// ---- the build

PlexaCustomSprite* AlertViewController::createBusinessAlertBG(const std::string& file, int frame) {
    PlexaCustomSprite* panel = PlexaCustomSprite::create();
    if (windowWidth() == 1280) {
        panel->setScaleX(1.335f);
        panel->setScaleY(1.25f);
    }
    panel->createSpriteForFileName(file, frame);
    addChild(panel);
    // Centres the panel by its lower left corner, from a size read after createSpriteForFileName
    // has been given the frame.
    panel->setPosition(Point(getContentSize().width / 2 - panel->getContentSize().width / 2,
                             getContentSize().height / 2 - panel->getContentSize().height / 2));
    panel->renderFrame(frame);
    return panel;
}

void AlertViewController::showBusinessAlert(engine::Ref* data) {
    auto* products = dynamic_cast<engine::Array*>(data);
    const float width = windowWidth();
    const int level = GameScoreDetails::getInstance()->getCurrentLevel();
    // Every build arms its own countdowns; a slot keeps nothing of a dialog built before.
    for (SellingCountdown& slot : sellingCountdowns) slot = SellingCountdown();
    sellingTicketProducts = 0;
    // Counted over the full list before a row is built, because each ticket row multiplies its
    // time by this number.
    for (std::size_t i = 0; products && i < products->count(); ++i)
        if (BusinessProduct* product = productAt(products, i);
            product && product->getProductState() == BusinessProduct::kSelling && !product->isBananaProduct())
            ++sellingTicketProducts;

    const PanelMetrics m = panelMetrics(width);
    PlexaCustomSprite* panel = createBusinessAlertBG(kLayoutFile, m.frame);
    panel->setTag(kPanelTag);

    const std::string name = stallName(MapLayer::getInstance()->getCurrentObject());
    engine::logDebug("stringLength = %d", static_cast<int>(name.size()));
    if (std::optional<RectVal> slot = slotRect(panel, -18, m.frame)) {
        RectVal box = *slot;
        box.x -= static_cast<int>(m.nameShift);
        // A name of more than 25 bytes is drawn smaller: 14 becomes 12 at 480, and elsewhere 27
        // becomes 23.
        const int size = m.nameSize - (name.size() > 25 ? (width == 480 ? 2 : 4) : 0);
        showLabel(name, panel, engine::Color3B(243, 241, 86), box, engine::TextHAlignment::Center,
                  "Fonts/FOO.ttf", size);
    }

    for (std::size_t i = 0; products && i < products->count(); ++i) {
        engine::Node* row =
            createIndividualSubtaskDetails(panel, productAt(products, i), static_cast<int>(i));
        // A null entry in the list ends here as well. Rows built before it may have armed their
        // ticks, which refreshBusinessGameAlert stops, and the return is needed because the panel
        // and its rows are gone.
        if (!row) {
            // A line caught between states has no row: the dialog goes rather than show a gap.
            removePanel();
            refreshBusinessGameAlert(false);
            return;
        }
        if (!m.placeRows) continue;
        const float index = static_cast<float>(i);
        row->setPosition(Point(panel->getContentSize().width / 2 - row->getContentSize().width / 2,
                               panel->getContentSize().height - m.top - m.step * index + m.rise * index));
    }

    engine::MenuItemImage* close = createMenuItem("Alerts/close_new.png", "Alerts/close_new.png", this,
                                                  engine::menuSelector(&AlertViewController::okButtonAction));
    // At 1280 createBusinessAlertBG has already enlarged the panel, so the button keeps scale 1;
    // at 480 it is halved.
    close->setScale(width == 1280 ? 1.0f : width / 960.0f);
    // The button rests on the panel's foot, so it stays on the panel.
    close->setAnchorPoint(Point(0.5f, 0));
    close->setPosition(Point(panel->getContentSize().width / 2, 8));
    // While a tutorial runs the dialog cannot be closed by this button.
    close->setEnabled(!tutorialRuns());
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Point(0, 0));
    menu->addChild(close);
    panel->addChild(menu, 2503);

    if (level >= 3) {
        // Makes room at the right for the free-banana button. The panel moves by an eighth of its
        // drawn width, so 800 units at scale 1 give 100.
        panel->setPositionX(panel->getPositionX() - panel->getContentSize().width * panel->getScaleX() / 8);
        addFreeIconWithBusinessAlert(panel);
    }
}

engine::Node* AlertViewController::createIndividualSubtaskDetails(engine::Node* panel,
                                                                  BusinessProduct* product, int index) {
    // Null tells showBusinessAlert that no row can be shown, for a missing product as for a state
    // other than idle or selling.
    if (!product) return nullptr;
    switch (product->getProductState()) {
        case BusinessProduct::kIdle:
            return showActivityBusinessForNone(panel, product, index);
        case BusinessProduct::kSelling:
            return showActivityBusinessForDelivering(panel, product, index);
        default:
            return nullptr;
    }
}

engine::Node* AlertViewController::showActivityBusinessForNone(engine::Node* panel, BusinessProduct* product,
                                                               int index) {
    const float width = windowWidth();
    const RowMetrics m = startRowMetrics(width);
    PlexaCustomSprite* row = getPlexaCustomSprite(kLayoutFile, m.frame);
    panel->addChild(row, kRowZ);
    ProductsEntity* entity = product->getStoreObject();
    // Without a store entry the required level is 0, which leaves the row unlocked.
    const int required = entity ? entity->getRequiredLevel() : 0;
    const bool locked = GameScoreDetails::getInstance()->getCurrentLevel() < required;
    if (locked) createLockImage(row, required);

    Point centre = getCenterPositionForPlexaSp(row, -2, m.frame);
    centre = Point(centre.x - m.offset, centre.y + m.offset);
    addProductPicture(row, product, centre, m.pictureScale);

    const auto left = engine::TextHAlignment::Left;
    // Writes a text into a slot of this row and skips it when the frame lacks that slot. The label
    // size passed on is the least one rowTextSize may return.
    auto rowText = [&](int id, const std::string& text, const char* font = "Arial") {
        std::optional<RectVal> slot = slotRect(row, id, m.frame);
        if (!slot) return;
        showLabel(text, row, kRowText, *slot, left, font, rowTextSize(text, font, slot, labelSizeOnPlexaSp(id, width), width));
    };
    rowText(-3, product->getName(), "AboutUs/CooperBlackStd.ttf");
    rowText(-25, cookingTimeText(product->getCookingDuration()));
    rowText(-31, "Makes: " + std::to_string(product->getTotalMakes()));
    rowText(-28, "Earns:");
    rowText(-30, std::to_string(product->getIncome()));
    rowText(-21, "  Cost:");
    rowText(-23, std::to_string(product->getCost()));

    engine::Sprite* earns = engine::Sprite::create(currencyPicture(entity ? entity->getIncomeType() : 0));
    earns->setScale(m.currencyScale);
    earns->setPosition(getCenterPositionForPlexaSp(row, -29, m.frame));
    row->addChild(earns, kPictureZ);
    engine::Sprite* costs = engine::Sprite::create(currencyPicture(entity ? entity->getCostType() : 0));
    costs->setScale(m.currencyScale);
    costs->setPosition(getCenterPositionForPlexaSp(row, -22, m.frame));
    row->addChild(costs, kButtonZ);
    // The shade dims the locked row's details without hiding them, and "Requires Level N" stands
    // over the name, the time and the makes: only the notice reads there.
    if (locked) {
        // Runs after the texts above are in place. Labels are picked by type, so pictures stay
        // visible under the shade, and the notice is spared by its z order.
        for (engine::Node* child : row->getChildren())
            if (dynamic_cast<engine::Label*>(child) && child->getZOrder() < kNoticeZ) child->setVisible(false);
    }

    if (!locked) {
        // A locked row gets no menu and so cannot be started. At 480 the tap box is half the
        // slot's height.
        if (std::optional<RectVal> slot = slotRect(row, -34, m.frame)) {
            const Size box(static_cast<float>(slot->width),
                           static_cast<float>(width == 480 ? slot->height / 2 : slot->height));
            engine::Label* text = engine::Label::create("", "Arial", 20, box, engine::TextHAlignment::Center);
            text->setColor(kButtonText);
            engine::MenuItemLabel* start = engine::MenuItemLabel::create(
                text, this, engine::menuSelector(&AlertViewController::stockbusiness));
            start->setTag(index);
            start->setUserObject(product);
            start->setPosition(getCenterPositionForPlexaSp(row, -34, m.frame));
            engine::Menu* menu = engine::Menu::create();
            menu->setPosition(Point(0, 0));
            menu->addChild(start);
            row->addChild(menu, kButtonZ);
        }
    }

    // The tutorial's step is the fourth product; a countdown's rebuild must not drop another step.
    if (TutorialController* tutorial = runningTutorial(); tutorial && index == 3 && !businessRebuilding) {
        tutorial->removeCurrentStep();
        MapLayer::getInstance()->arrowPointingOnObject(row);
    }
    return row;
}

void AlertViewController::addProductPicture(engine::Node* row, BusinessProduct* product, Point centre,
                                            float scale) {
    const std::string path =
        DeviceHandler::getInstance()->getCachePath() + "Images/" + product->getCode() + "_1.png";
    // The file is looked up as the product code followed by "_1.png" in the cache's Images folder.
    const bool present = FileManager::getInstance()->isFileExist(path);
    engine::Sprite* picture = engine::Sprite::create(present ? path : kPlaceholder);
    picture->setScale(scale);
    picture->setPosition(centre);
    row->addChild(picture, kPictureZ);
    if (!present) {
        showActivityIndicator(picture, Point(0, 0));
        // The picture and its path go in at the same index of two lists, which must be filled and
        // emptied together to stay paired.
        pictureHolders->addObject(picture);
        picturePaths->addObject(engine::String::create(path));
    }
}

void AlertViewController::createLockImage(engine::Node* row, int level) {
    const float width = windowWidth();
    const char* file = width == 480    ? "Business_High/Locked_BgFor_Low.png"
                       : wide(width)   ? "Business_High/Locked_BgFor_High.png"
                       : middle(width) ? "Business_High/Locked_BgFor_Mid.png"
                                       : "Alerts/Locked_Bg.png";
    engine::Sprite* shade = engine::Sprite::create(file);
    shade->setAnchorPoint(Point(0, 0));
    shade->setPosition(Point(0, 0));
    row->addChild(shade, kTextZ);
    engine::Label* text =
        engine::Label::create("Requires Level  " + std::to_string(level), "AboutUs/CooperBlackStd-Italic.ttf",
                              width == 480 ? 16.0f : 26.0f, Size(300, 60), engine::TextHAlignment::Left);
    text->setColor(engine::Color3B(255, 255, 0));
    text->setPosition(Point(160, 15));
    row->addChild(text, kNoticeZ);
    engine::Sprite* lock = engine::Sprite::create("Alerts/Lock_new.png");
    lock->setPosition(Point(row->getContentSize().width - 20, row->getContentSize().height - 20));
    row->addChild(lock, 2800);
}

// Ties the row to a countdown: beyond drawing it, this schedules a tick for the row's index and
// saves in sellingCountdowns what the tick will change.
engine::Node* AlertViewController::showActivityBusinessForDelivering(engine::Node* panel,
                                                                     BusinessProduct* product, int index) {
    const float width = windowWidth();
    const Size win = engine::Director::getInstance()->getWinSize();
    const RowMetrics m = sellingRowMetrics(width);
    PlexaCustomSprite* row = getPlexaCustomSprite(kLayoutFile, m.frame);
    panel->addChild(row, kRowZ);
    ProductsEntity* entity = product->getStoreObject();

    // Every selling row takes its picture's place from the row of other widths.
    Point centre = getCenterPositionForPlexaSp(row, -2, 2);
    centre = Point(centre.x - m.offset, centre.y + m.offset);
    addProductPicture(row, product, centre, m.pictureScale);

    const auto left = engine::TextHAlignment::Left;
    auto rowText = [&](int id, const std::string& text, const char* font = "Arial") {
        std::optional<RectVal> slot = slotRect(row, id, m.frame);
        if (!slot) return;
        showLabel(text, row, kRowText, *slot, left, font, rowTextSize(text, font, slot, labelSizeOnPlexaSp(id, width), width));
    };
    rowText(-12, product->getName(), "AboutUs/CooperBlackStd.ttf");
    rowText(-13, "Earning");
    rowText(-15, std::to_string(product->getIncome()));
    engine::Sprite* tickets = engine::Sprite::create("ticketsIcon.png");
    tickets->setScale(m.currencyScale);
    tickets->setPosition(getCenterPositionForPlexaSp(row, -14, m.frame));
    row->addChild(tickets, kButtonZ);

    const Point barCentre = getCenterPositionForPlexaSp(row, -16, m.frame);
    engine::Sprite* barBack = engine::Sprite::create("CollectionImages/speedUpBarBG.png");
    barBack->setPosition(Point(barCentre.x - m.barShift - 40, barCentre.y));
    // A 480 by 320 screen gives 320 / 480 * 0.7 = 0.47 as the bar's stretch; a width of 1280 gives
    // 1.33 * 0.55 = 0.73.
    const float f = wide(width) ? width / 960.0f : win.height / 480.0f;
    barBack->setScaleX(f * (width == 1280 ? 0.55f : 0.7f));
    barBack->setScaleY(width == 480 ? 0.375f : (wide(width) || middle(width)) ? 0.8f : 1.0f);
    row->addChild(barBack, kButtonZ);
    float share = soldShare(product);
    if (share == 0) share = 0.01f;

    // The index picks both a slot and a tick, so a row past kCountdownRows shows its bar
    // background without count, time or running bar.
    if (index >= 0 && index < kCountdownRows) {
        SellingCountdown& slot = sellingCountdowns[index];
        // Entry i must be the function that ticks row i, and stopSellingCountdowns must list them
        // in the same order to unschedule the right one.
        static const engine::SEL_SCHEDULE ticks[kCountdownRows] = {
            engine::scheduleSelector(&AlertViewController::updateLabel1),
            engine::scheduleSelector(&AlertViewController::updateLabel2),
            engine::scheduleSelector(&AlertViewController::updateLabel3),
            engine::scheduleSelector(&AlertViewController::updateLabel4)};
        schedule(ticks[index], 1.0f);
        slot.running = true;
        const int left = product->getCurrentMakes();
        // A banana line takes 4 seconds a unit. Ticket lines share the pace: with 3 of them
        // selling and 10 units left the time is 3 * 4 * 10 = 120 seconds, against 40 for a banana
        // line.
        slot.secondsLeft = product->isBananaProduct() ? left * 4 : sellingTicketProducts * 4 * left;

        // On 480 the count on its plate and the time beside it take 12 points (capitals about 9 px
        // high): the most the plate and the row's end leave room for ("00 remaining",
        // "00:00:00 left").
        const int barText = labelSizeOnPlexaSp(-16, width);
        slot.remaining = engine::Label::create(remainingText(product), "Fonts/MyriadPro_Regular.ttf",
                                               static_cast<float>(width == 480 ? 12 : barText));
        slot.remaining->setColor(engine::Color3B(255, 255, 255));
        slot.remaining->setPosition(Point(barCentre.x + 40, barCentre.y));
        row->addChild(slot.remaining, kTextZ);
        const float d = width == 480 ? 160 : (wide(width) || middle(width)) ? 210 : 0;
        slot.time = engine::Label::create(getSellingTimerStringOfBusinessObj(slot.secondsLeft), "Arial",
                                          static_cast<float>(width == 480 ? 12 : barText));
        slot.time->setColor(kRowText);
        slot.time->setPosition(Point(barCentre.x + d, barCentre.y));
        row->addChild(slot.time, kTextZ);

        slot.bar = engine::ProgressTimer::create(engine::Sprite::create("CollectionImages/speedUpBar.png"));
        slot.bar->setType(engine::ProgressTimerType::Bar);
        slot.bar->setMidpoint(Point(1, 0));
        slot.bar->setBarChangeRate(Point(1, 0));
        slot.bar->setReverseDirection(true);
        // The bar is a child of its background, so it is centred in the background's units and
        // takes on its stretch.
        slot.bar->setPosition(
            Point(barBack->getContentSize().width / 2, barBack->getContentSize().height / 2));
        slot.bar->setPercentage(share);
        barBack->addChild(slot.bar, kButtonZ, kBarTag);
    }

    // A price of 0 means the product has no quick sell, and the row then shows neither price nor
    // button.
    if (entity && entity->getQuickSell() > 0) {
        if (std::optional<RectVal> slot = slotRect(row, -26, m.frame)) {
            const std::string count = std::to_string(entity->getQuickSell());
            showLabel(count, row, engine::Color3B(0, 0, 0), *slot, engine::TextHAlignment::Left, "Arial",
                      rowTextSize(count, "Arial", slot, labelSizeOnPlexaSp(-26, width), width))
                ->setZOrder(kTextZ);
        }
        const Point sellCentre = getCenterPositionForPlexaSp(row, -24, m.frame);
        engine::Sprite* sellPicture = engine::Sprite::create("Alerts/Quick_Sell.png");
        sellPicture->setScale(width == 480 ? 0.5f : wide(width) ? 0.75f : middle(width) ? 0.65f : 1.0f);
        sellPicture->setPosition(Point(sellCentre.x - m.barShift, sellCentre.y));
        row->addChild(sellPicture, kButtonZ);
        if (std::optional<RectVal> box = slotRect(row, -35, m.frame)) {
            engine::Label* text = engine::Label::create(
                "", "Arial", 30, Size(static_cast<float>(box->width), static_cast<float>(box->height)),
                engine::TextHAlignment::Center);
            text->setColor(kButtonText);
            engine::MenuItemLabel* sell = engine::MenuItemLabel::create(
                text, this, engine::menuSelector(&AlertViewController::quickSell));
            sell->setTag(index);
            sell->setUserObject(product);
            sell->setPosition(sellCentre);
            engine::Menu* menu = engine::Menu::create();
            menu->setPosition(Point(0, 0));
            menu->addChild(sell);
            row->addChild(menu, kButtonZ);
        }
    }
    return row;
}

void AlertViewController::addFreeIconWithBusinessAlert(engine::Node* panel) {
    engine::logDebug("AlertViewController::%s", "addFreeIconWithBusinessAlert");
    engine::MenuItemImage* button =
        createMenuItem("Free-Bananas-1.png", "Free-Bananas-1.png", this,
                       engine::menuSelector(&AlertViewController::freeBananaTapped));
    const Size size = button->getContentSize();
    const Size panelSize = panel->getContentSize();
    const float height = windowHeight();
    // The button's centre lies beyond the panel's right edge, by a share of the button's unscaled
    // width: 110 wide at height 480 gives 50. As a child of the panel it moves with it.
    if (height == 480) {
        button->setScale(0.81f);
        button->setPosition(Point(panelSize.width + size.width / 2.2f, panelSize.height / 2.5f));
    } else if (height == 320) {
        button->setScaleX(0.45f);
        button->setScaleY(0.6f);
        button->setPosition(Point(panelSize.width + 0.25f * size.width, panelSize.height / 3.4f));
    } else {
        button->setPosition(Point(panelSize.width + size.width / 1.8f, panelSize.height / 2));
    }
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Point(0, 0));
    menu->addChild(button);
    panel->addChild(menu);
}

void AlertViewController::freeBananaTapped(engine::Ref*) {
    playClick();
    getFreeBanana();
}

// ---- countdowns

void AlertViewController::updateLabel1(float) { tickSellingCountdown(0); }
// The scheduler passes no row, so each row has a function of its own that fixes the index:
// updateLabel2 ticks row 1.
void AlertViewController::updateLabel2(float) { tickSellingCountdown(1); }
void AlertViewController::updateLabel3(float) { tickSellingCountdown(2); }
void AlertViewController::updateLabel4(float) { tickSellingCountdown(3); }

void AlertViewController::tickSellingCountdown(int k) {
    SellingCountdown& slot = sellingCountdowns[k];
    // Looked up afresh on each tick by row index, so the stall's list must keep the order the rows
    // were built in.
    BusinessProduct* product = productAt(currentProducts(), static_cast<std::size_t>(k));
    if (!product || !slot.remaining || !slot.time || !slot.bar) {
        // The line is gone (or the stall with it): the dialog follows the stall as it is now.
        removePanel();
        // Rebuilds while a stall is still selected and otherwise closes. Nothing may use the old
        // labels after this, as they went with the panel.
        refreshBusinessGameAlert(currentStall() != nullptr);
        return;
    }
    // Bar and count follow the product's real stock, while the time just runs down by one a tick;
    // the two meet again at a rebuild.
    slot.bar->setPercentage(soldShare(product));
    slot.remaining->setString(remainingText(product));
    --slot.secondsLeft;
    slot.time->setString(getSellingTimerStringOfBusinessObj(slot.secondsLeft));
    // A rebuild sets the time anew from the stock left and turns the row into a start row once the
    // line is idle.
    if (product->getCurrentMakes() < 2 || slot.secondsLeft <= 0) {
        removePanel();
        refreshBusinessGameAlert(true);
    }
}

void AlertViewController::stopSellingCountdowns() {
    static const engine::SEL_SCHEDULE ticks[kCountdownRows] = {
        engine::scheduleSelector(&AlertViewController::updateLabel1),
        engine::scheduleSelector(&AlertViewController::updateLabel2),
        engine::scheduleSelector(&AlertViewController::updateLabel3),
        engine::scheduleSelector(&AlertViewController::updateLabel4)};
    for (int k = 0; k < kCountdownRows; ++k) {
        SellingCountdown& slot = sellingCountdowns[k];
        if (slot.running) unschedule(ticks[k]);
        // The labels and the bar belong to the row; the slot is reset so that nothing of a removed
        // panel is reached through it.
        slot = SellingCountdown();
    }
}

// ---- rebuild, close, start

void AlertViewController::refreshBusinessGameAlert(bool rebuild) {
    // Comes first in both branches: the ticks would otherwise run against rows that were removed.
    stopSellingCountdowns();
    if (rebuild) {
        m_alertType = AlertTypeStallProducts;
        // The old rows' placeholders are gone with their panel.
        pictureHolders->removeAllObjects();
        picturePaths->removeAllObjects();
        businessRebuilding = true;
        showBusinessAlert(currentProducts());
        // Also reached when a row fails inside showBusinessAlert, which then has called this
        // method with false and closed the dialog itself.
        businessRebuilding = false;
        return;
    }
    releasePendingImage();
    if (isAlertQueueEmpty()) return;
    // A result above 0 means another dialog waits and takes this one's place; otherwise the layer
    // is left.
    if (popHead() > 0) {
        showNextEntry();
        return;
    }
    // Read before leaveLayer, which may detach the layer and change the answer.
    const bool attached = getParent() != nullptr;
    leaveLayer(true);
    if (!attached) {
        // Closed while its requester has yet to add it: it leaves at the next step.
        waiting = true;
        engine::Director::getInstance()->getScheduler()->scheduleOnce(
            engine::scheduleSelector(&AlertViewController::removeSelfWhenWaiting), this, 0);
    }
}

void AlertViewController::stockbusiness(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    engine::Ref* product = item ? item->getUserObject() : nullptr;
    // Kept across the closing, since the row that held the product is removed before the purchase.
    if (product) product->retain();
    playClick();
    removePanel();
    refreshBusinessGameAlert(false);
    if (product) purchaseBusinessProduct(product);
    engine::safeRelease(product);
}

void AlertViewController::purchaseBusinessProduct(engine::Ref* data) {
    auto* product = dynamic_cast<BusinessProduct*>(data);
    GameObject* object = MapLayer::getInstance()->getCurrentObject();
    auto* stall = dynamic_cast<StallGameObject*>(object);
    // A product without a selected stall is dropped silently; past this line object is non-null,
    // because stall came from it.
    if (!product || !stall) return;
    stall->selectObjFromMenu(product);
    // For code 5 the start of the line ends here; the tutorial is moved on by the other stalls
    // alone.
    if (object->getCatogeryCode() == 5) return;
    if (TutorialController* tutorial = runningTutorial()) {
        tutorial->update();
        tutorial->saveTutorialdataFile();
    }
}
