/*
 * Runs the ship screen: a scrolling list of parts still to buy beside a sketch that collects the
 * bought ones, with counters for bolts, bananas and progress. build() makes the fixed nodes once
 * and ends in updateShipItems(), which moves bought parts from the entity list to the sketch and
 * makes new cards for the rest. Pictures that have not arrived get spinners; update() swaps them
 * in. Touching a card only opens a dialog, and closing the screen keeps the single instance for
 * the next visit.
 */
#include "screens/TkShip.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "alerts/AlertViewController.h"
#include "catalogue/ShipItemEntity.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "net/Network.h"
#include "screens/PagedScrollLayer.h"
#include "screens/ShipItem.h"
#include "screens/TkBaseScrollLayer.h"
#include "screens/TkShopCardMenu.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

using engine::Point;
using engine::Size;

namespace {

constexpr const char* kFont = "AboutUs/CooperBlackStd.ttf";
constexpr float kCardGap = 20;
constexpr float kPageStep = 382;
constexpr int kDialogZOrder = 9999;

TkShip* s_instance = nullptr;

bool exists(const std::string& path) { return engine::FileUtils::getInstance()->isFileExist(path); }

std::string sketchPicturePath(const ShipItemEntity* part) {
    return DeviceHandler::getInstance()->getCachePath() + "Images/" + part->getCode() + "_2.png";
}

// The first text only fills the label until updateScores() writes the real figure at the end of
// build().
engine::Label* counterLabel(engine::Node* bar, const char* first) {
    // The screen is drawn at half size on a 480-wide window, where 20 points read at 10 px.
    const bool small = engine::Director::getInstance()->getWinSize().width <= 480;
    engine::Label* label = engine::Label::create(first, kFont, small ? 26 : 20);
    const Size size = bar->getContentSize();
    label->setPosition(Point(size.width * 0.6f, size.height * 0.5f));
    return label;
}

engine::Sprite* topBar(engine::Node* screen, const char* file, float x, float height) {
    engine::Sprite* bar = engine::Sprite::create(file);
    // The centre sits two thirds of the bar's height below the top edge: a bar 60 high in a frame
    // of 640 is centred at 600 and leaves 10 points above it.
    bar->setPosition(Point(x, height - bar->getContentSize().height * 2 / 3));
    screen->addChild(bar);
    return bar;
}

// A spinner that plays the activity frames for ever, its corner at `corner`.
engine::Sprite* addSpinner(engine::Node* node, const Point& corner, int zOrder) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("Alerts/ActivityIndicator.plist", "Alerts/ActivityIndicator.png");
    engine::Sprite* spinner = engine::Sprite::createWithSpriteFrameName("ActivityIndicator_1.png");
    if (!spinner) spinner = engine::Sprite::create();
    const Size size = spinner->getContentSize();
    // Here the corner is the upper left one, so half the height is taken off: a 40 by 40 spinner
    // at (0, 0) is centred on (20, -20).
    spinner->setPosition(Point(corner.x + size.width / 2, corner.y - size.height / 2));
    node->addChild(spinner, zOrder);
    std::vector<engine::SpriteFrame*> frames;
    // Eleven frames of 0.0545454 seconds make a turn of about 0.6 seconds. Frames that are not
    // found are skipped, and with none at all the spinner stands still.
    for (int i = 2; i <= 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "ActivityIndicator_%d.png", i);
        if (engine::SpriteFrame* frame = cache->spriteFrameByName(name)) frames.push_back(frame);
    }
    if (!frames.empty())
        spinner->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.0545454f))));
    return spinner;
}

void requestDialog(int type, engine::Dictionary* data) {
    AlertViewController* dialog = AlertViewController::create();
    if (!dialog) return;
    // The dialog is filled in before it joins the UI layer, so it is never on show empty.
    dialog->showAlert(type, data);
    UILayer::getLayer()->addChild(dialog, kDialogZOrder);
}

}  // namespace

TkShip* TkShip::getInstance() {
    if (!s_instance) {
        // The pointer is set before build() runs, so a call to getInstance() from within the
        // building finds this object and does not start a second one.
        s_instance = new TkShip();
        s_instance->build();
    }
    return s_instance;
}

void TkShip::destroyInstance() {
    if (!s_instance) return;
    TkShip* ship = s_instance;
    // Cleared first, so nothing called during the removal can reach the ship through exists-style
    // checks on this pointer.
    s_instance = nullptr;
    ship->removeFromParentAndCleanup(true);
    ship->release();
}

// The five lists belong to this object until the destructor. sketchWaiting and sketchSpinners run
// in step: the same index means the same part and its holder, so entries must be added and removed
// in pairs.
TkShip::TkShip()
    : pageLayers(engine::Array::createRetained()),
      loadingList(engine::Array::createRetained()),
      shipItemsEntitiesArray(engine::Array::createRetained()),
      sketchWaiting(engine::Array::createRetained()),
      sketchSpinners(engine::Array::createRetained()) {}

TkShip::~TkShip() {
    engine::safeRelease(pageLayers);
    engine::safeRelease(loadingList);
    engine::safeRelease(shipItemsEntitiesArray);
    engine::safeRelease(sketchWaiting);
    engine::safeRelease(sketchSpinners);
}

// The 960-wide frame is drawn full height (0.845 squashed the cards and left a band of sky above).
void TkShip::scaleAccordingToDevice(engine::Sprite* sprite) {
    if (!sprite) return;
    const float width = engine::Director::getInstance()->getWinSize().width;
    struct Scale {
        float width, x, y;
    };
    static const Scale scales[] = {{480, 0.5f, 0.5f},    {800, 0.84f, 0.75f},     {854, 0.88f, 0.75f},
                                   {960, 1.0f, 1.0f},  {1024, 1.0667f, 0.907f}, {1280, 1.335f, 1.25f}};
    for (const Scale& s : scales) {
        // Only an exact width matches; any other width leaves the sprite's scale as it was.
        if (s.width != width) continue;
        sprite->setScaleX(s.x);
        sprite->setScaleY(s.y);
        return;
    }
}

// The order counts at the end: updateShipItems() uses the sketch, the three labels, the pager and
// the progress bar, so all of them have to exist by then.
void TkShip::build() {
    initWithFile("Ship_Images/Ship_Store_iphone.png");
    scaleAccordingToDevice(this);
    const Size size = getContentSize();
    const float W = size.width, H = size.height;
    // The window onto the part list, as shares of the frame: on a frame of 960 by 640 it is about
    // 249 by 530.
    viewportSize = Size(W * 0.2596f, H * 0.8281f);

    engine::Sprite* boltBar = topBar(this, "Ship_Images/Ship_Bolt_Bar.png", W * 0.25f, H);
    engine::Sprite* bananaBar = topBar(this, "Ship_Images/Ship_Banana_Bar.png", W * 0.5f, H);
    engine::Sprite* progressFrame = topBar(this, "Ship_Images/Ship_progress_bar.png", W * 0.75f, H);
    engine::Sprite* icon = engine::Sprite::create("Ship_Images/Ship_store_Icon.png");
    icon->setPosition(Point(icon->getContentSize().width * 0.5f, progressFrame->getContentSize().height * 0.5f));
    progressFrame->addChild(icon, 3);

    engine::Label* title = engine::Label::create("Ship", kFont, 36);
    const Size titleSize = title->getContentSize();
    // In the frame's top left corner inside its rim (a fortieth of its smaller side), left of the bolt bar.
    const float rim = std::min(W, H) / 40;
    title->setPosition(Point(rim + 6 + titleSize.width / 2, H - rim - 4 - titleSize.height / 2));
    addChild(title);

    engine::MenuItemImage* close = engine::MenuItemImage::create(
        "Store/New/Close_icon.png", "Store/New/Close_icon.png", this, engine::menuSelector(&TkShip::cancelButtonAction));
    const Size closeSize = close->getContentSize();
    close->setPosition(Point(W - closeSize.width, H - closeSize.height * 2 / 3));
    engine::Menu* closeMenu = engine::Menu::create({close});
    closeMenu->setPosition(Point(0, 0));
    addChild(closeMenu);

    sketch = engine::Sprite::create("Ship_Images/ship_Sketch.png");
    sketch->setPosition(Point(629, 284));
    sketch->setScaleX(0.937f);
    sketch->setScaleY(0.831f);
    addChild(sketch);

    boltsLabel = counterLabel(boltBar, "10");
    boltBar->addChild(boltsLabel);
    bananasLabel = counterLabel(bananaBar, "100");
    bananaBar->addChild(bananasLabel);
    percentLabel = counterLabel(progressFrame, "1000");
    progressFrame->addChild(percentLabel, 2);

    // The viewport clips and stays put while the pager inside it moves the cards.
    viewport = TkBaseScrollLayer::create();
    viewport->setContentSize(viewportSize);
    viewport->setPosition(Point(W * 0.0312f, H * 0.03125f));
    addChild(viewport, 1);
    pager = new PagedScrollLayer();
    // The viewport's child reference, taken below, is what keeps the pager alive once the pool
    // drains.
    pager->autorelease();
    pager->init();
    pager->setPosition(Point(0, 0));
    pager->setContentSize(Size(viewportSize.width, 362));
    viewport->addChild(pager);

    engine::Sprite* fill = engine::Sprite::create("HudResources/Hud_Xp_Bar-hd.png");
    const Size fillSize = fill->getContentSize();
    progressBar = engine::ProgressTimer::create(fill);
    progressBar->setType(engine::ProgressTimerType::Bar);
    progressBar->setScaleY(0.7f);
    // A midpoint at the left and a change rate in x alone make the bar grow from left to right at
    // full height.
    progressBar->setMidpoint(Point(0, 0));
    progressBar->setBarChangeRate(Point(1, 0));
    progressBar->setPosition(Point(fillSize.width * 0.75f + 5, fillSize.height * 0.75f));
    progressFrame->addChild(progressBar, 1);

    // Comes last because it fills in everything made above.
    updateShipItems();
}

// The pager is tested because it exists only once build() has got that far.
bool TkShip::hasTrackedTouch() const { return pager && pager->hasTrackedTouch(); }

void TkShip::clearTrackedTouch() {
    if (pager) pager->clearTrackedTouch();
}

// Rebuilds the list from shipItemsEntitiesArray: clear the old cards, put newly bought parts on
// the sketch, refresh the counters, then make a card for each active part left. It can be called
// again after any purchase, since parts already on the sketch have left the array.
void TkShip::updateShipItems() {
    if (pager->getPages() && pager->getPages()->count() > 0) {
        pager->getPages()->removeAllObjects();
        pager->removeAllChildrenWithCleanup(true);
    }
    pageLayers->removeAllObjects();
    loadingList->removeAllObjects();
    requestSketchPictures();

    // Parts bought since the last rebuild go onto the sketch, for good.
    while (!shipItemsEntitiesArray->empty()) {
        auto* part = shipItemsEntitiesArray->objectAtIndexAs<ShipItemEntity>(0);
        std::size_t next = 0;
        // Inactive parts ahead of it stay in the list, unseen.
        while (part && !part->getIsActive() && ++next < shipItemsEntitiesArray->count())
            part = shipItemsEntitiesArray->objectAtIndexAs<ShipItemEntity>(next);
        // Stops at the first active part beyond the last purchase, so active parts must be listed
        // in rising order. With an inactive 1, active 2 and 3 and a last purchase of 2, part 2 is
        // placed and part 3 ends the loop. If only inactive parts remain, the search runs out and
        // ends it too.
        if (!part || !part->getIsActive() || part->getObjectOrder() > lastPurchasedItemOrderIndex) break;
        // The array may hold the last reference, and the part is still needed after its removal.
        part->retain();
        shipItemsEntitiesArray->removeObjectAtIndex(next);
        placeObjectInShip(part);
        ++boughtParts;
        part->release();
    }
    // Must follow the loop, which has just raised boughtParts.
    updateScores();

    int listed = 0;
    const std::size_t count = shipItemsEntitiesArray->count();
    for (std::size_t i = 0; i < count; ++i) {
        auto* part = shipItemsEntitiesArray->objectAtIndexAs<ShipItemEntity>(i);
        if (!part || !part->getIsActive()) continue;
        // The second argument is false only for the first active part, the one next in order after
        // those bought.
        ShipItem* card = ShipItem::create(part, listed > 0);
        // The tag is the index in the entity array, inactive parts included, so it may be larger
        // than the card's row.
        card->setTag(static_cast<int>(i));
        engine::MenuItemSprite* item =
            engine::MenuItemSprite::create(card, nullptr, this, engine::menuSelector(&TkShip::shipItemSelectionCallBack));
        item->setTag(1);
        item->setUserObject(card);
        TkShopCardMenu* menu = TkShopCardMenu::createWithItem(item);
        const float itemHeight = card->getContentSize().height;
        // Rows run downwards from the top: in a viewport 530 high, cards of 160 with the gap of 20
        // are centred at 450, 270 and so on. Counting by listed leaves no hole for inactive parts.
        menu->setPosition(Point(getContentSize().width * 0.127f,
                                viewportSize.height - listed * (itemHeight + kCardGap) - itemHeight * 0.5f));
        pageLayers->addObject(menu);
        // Only cards still waiting for their picture are looked at by update().
        if (card->isWaiting()) loadingList->addObject(menu);
        ++listed;
    }
    if (!pageLayers->empty()) {
        // The inactive parts count in the page count too.
        pager->initWithLayers(pageLayers, 0, static_cast<int>(count) - 1);
        pager->setContentSize(Size(viewportSize.width, kPageStep));
        pager->setShowPagesIndicator(false);
        pager->updatePages();
    }
}

// Takes the upper left corner in the sketch's points, y upwards, and works out the centre from the
// picture's size.
engine::Sprite* TkShip::addSketchPicture(const std::string& file, const Point& corner, int zOrder) {
    engine::Sprite* picture = engine::Sprite::create(file);
    const Size size = picture->getContentSize();
    picture->setPosition(Point(corner.x + size.width * 0.5f, corner.y - size.height * 0.5f));
    sketch->addChild(picture, zOrder);
    return picture;
}

void TkShip::placeObjectInShip(ShipItemEntity* part) {
    if (!part) return;
    engine::logDebug("object placed code %s, order %d zorder %d", part->getCode().c_str(), part->getObjectOrder(),
                part->getItemZOrder());
    Point corner = part->getPosition();
    // The part's y is measured from the top edge and the sketch's from the bottom: 100 on a sketch
    // 600 high becomes 500.
    corner.y = sketch->getContentSize().height - corner.y;
    const std::string file = sketchPicturePath(part);
    // One request per rebuild: a server without the pack must not hold the game.
    if (!exists(file)) {
        Network* network = Network::sharedInstance();
        network->downloadGameObject(network->getDeviceID(), part->getCode(), "hd");
    }
    // Looked for again because the request may have brought the file; if so, no spinner is needed.
    if (exists(file)) {
        addSketchPicture(file, corner, part->getItemZOrder());
        return;
    }
    // The holder stands exactly at the corner, with the spinner inside it, so
    // swapArrivedSketchPictures() can later read the corner back from its position.
    engine::Node* holder = engine::Node::create();
    holder->setPosition(corner);
    sketch->addChild(holder, part->getItemZOrder());
    addSpinner(holder, Point(0, 0), 0);
    sketchWaiting->addObject(part);
    sketchSpinners->addObject(holder);
}

// Asks once more for each sketch picture still missing, then swaps in whatever is there. The
// network object is fetched only when something has to be asked for.
void TkShip::requestSketchPictures() {
    Network* network = nullptr;
    for (std::size_t i = 0; i < sketchWaiting->count(); ++i) {
        auto* part = sketchWaiting->objectAtIndexAs<ShipItemEntity>(i);
        if (!part || exists(sketchPicturePath(part))) continue;
        if (!network) network = Network::sharedInstance();
        network->downloadGameObject(network->getDeviceID(), part->getCode(), "hd");
    }
    swapArrivedSketchPictures();
}

// Makes no requests, only looks for files, so it can run on each update().
void TkShip::swapArrivedSketchPictures() {
    std::size_t i = 0;
    while (i < sketchWaiting->count()) {
        auto* part = sketchWaiting->objectAtIndexAs<ShipItemEntity>(i);
        auto* holder = dynamic_cast<engine::Node*>(sketchSpinners->objectAtIndex(i));
        const std::string file = part ? sketchPicturePath(part) : std::string();
        if (part && holder && !exists(file)) {
            // The index moves on only past entries that stay. After a removal the next entry
            // slides into the same place: if the second of three has arrived, the third is
            // examined at index 1 as well.
            ++i;
            continue;
        }
        if (part && holder) {
            // The holder's position already has its y turned over, so it is used as it is.
            addSketchPicture(file, holder->getPosition(), part->getItemZOrder());
            holder->removeFromParentAndCleanup(true);
        }
        // An entry without a part or holder is dropped here too, without a picture. Both lists
        // lose the same index to stay in step.
        sketchWaiting->removeObjectAtIndex(i);
        sketchSpinners->removeObjectAtIndex(i);
    }
}

void TkShip::updateScores() {
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    char text[32];
    std::snprintf(text, sizeof text, "%d", wallet->getBolts());
    boltsLabel->setString(text);
    std::snprintf(text, sizeof text, "%d", wallet->getBananas());
    bananasLabel->setString(text);
    // Whole percent, rounded down: 5 of 12 parts gives 41. Multiplying first keeps the division
    // from giving 0, and a total of 0 reads as 0%.
    const int percent = totalParts > 0 ? boughtParts * 100 / totalParts : 0;
    std::snprintf(text, sizeof text, "%d%%", percent);
    percentLabel->setString(text);
    progressBar->setPercentage(static_cast<float>(percent));
}

void TkShip::update(float) {
    // Comes before the early return below, since sketch pictures can be waiting when no card is.
    swapArrivedSketchPictures();
    if (loadingList->empty()) return;
    engine::logDebug("TkShip::%s loading images count %d", "update", static_cast<int>(loadingList->count()));
    std::size_t i = 0;
    while (i < loadingList->count()) {
        auto* menu = dynamic_cast<engine::Node*>(loadingList->objectAtIndex(i));
        // Follows the nesting made in updateShipItems(): the menu's first child is the item, and
        // the item's normal image is the card.
        auto* item = menu && !menu->getChildren().empty()
                         ? dynamic_cast<engine::MenuItemSprite*>(menu->getChildren().front())
                         : nullptr;
        auto* card = item ? dynamic_cast<ShipItem*>(item->getNormalImage()) : nullptr;
        if (card) card->updateLoadingImage();
        // An entry that leads to no card is removed as well, so it cannot stay in the list for
        // ever.
        if (!card || !card->isWaiting())
            loadingList->removeObjectAtIndex(i);
        else
            ++i;
    }
}

// Settles which dialog a touched card opens. The tests run from lock to city to price, and the
// first that fails decides, so a player in the wrong city hears about the city even when short of
// bolts.
void TkShip::shipItemSelectionCallBack(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItemSprite*>(sender);
    auto* card = item ? dynamic_cast<ShipItem*>(item->getNormalImage()) : nullptr;
    ShipItemEntity* part = card ? card->getPart() : nullptr;
    if (!part) return;
    if (card->isWaiting() || card->isLocked()) {
        engine::logDebug("Selected object code %s is locked or loading", part->getCode().c_str());
        return;
    }
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    engine::Dictionary* data = engine::Dictionary::create();
    const std::string label = part->getLabel();
    if (part->getCityID() != wallet->getCurrentCityID()) {
        data->setString(part->getCityName(), "alertTitle");
        data->setString("Hey,These parts of the ship are only available in " + part->getCityName() + ".", "message");
        requestDialog(AlertTypeShipInfo, data);
        return;
    }
    // Bolts equal to the cost are enough. With 9 bolts and a cost of 12 the message asks for 3
    // more.
    if (wallet->getBolts() < part->getCost()) {
        data->setString("Need More Bolts", "alertTitle");
        data->setString("You need " + std::to_string(part->getCost() - wallet->getBolts()) +
                            " more bolts to buy the " + label + ".",
                        "message");
        requestDialog(AlertTypeShipInfo, data);
        return;
    }
    data->setString(label, "alertTitle");
    data->setString("Would you like to purchase " + label + " with " + std::to_string(part->getCost()) + " bolts?",
                    "message");
    // Hands the part to the dialog; no bolts are taken in this method.
    data->setObject(part, "entityObject");
    requestDialog(AlertTypeBuyShipPart, data);
}

void TkShip::cancelButtonAction(engine::Ref*) {
    // Holds the ship through the removal and the change of state, so this object stays valid to
    // the last line even if one of them gives up another reference.
    retain();
    removeFromParentAndCleanup(true);
    GameController::getInstance()->setState(GameStateCircus);
    release();
}
