/*
 * Builds one shop card from a catalogue entity: title, price, earnings, description and picture on
 * a background, with a lock or a "new" tag where they apply. Initialisation stores the entity and
 * the card size first, because the display methods read both. The lock test is run afresh when
 * needed and leaves its results in fields that the card then uses. Affordability is judged while
 * the card is built, so a later change in the player's funds does not recolour the price.
 * Afterwards update() passes on to the picture and records whether its image is loaded.
 */
#include "screens/ShopItemSprite.h"

#include <cstdio>

#include "catalogue/BaseEntity.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/text/Label.h"
#include "screens/ShopCardText.h"
#include "screens/TkItemImageSprite.h"
#include "shell/GameScoreDetails.h"

namespace {
constexpr const char* kTitleFont = "AboutUs/CooperBlackStd.ttf";

bool smallWindow() { return engine::Director::getInstance()->getWinSize().width == 480; }

engine::Label* boxedLabel(const std::string& text, const char* font, const engine::Size& box,
                          engine::TextHAlignment align, int lines = 0) {
    return ShopCardText::create(text, font, box, align, lines);
}
}  // namespace

ShopItemSprite* ShopItemSprite::create(BaseEntity* entity) {
    auto* card = new ShopItemSprite();
    card->initShopItemSprite(entity);
    card->autorelease();
    return card;
}

ShopItemSprite::~ShopItemSprite() { engine::safeRelease(entity); }

// Gives "1hr:30mins" for 90, "1 hour" for 60, "2 hrs" for 120, "1 min" for 1 and "45 mins" for 45.
// Zero has no rest either, so it reads "0 hrs".
std::string ShopItemSprite::collectionTimeText(int minutes) {
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    char text[48];
    if (hours >= 1 && rest >= 1) {
        std::snprintf(text, sizeof text, "%dhr:%dmins", hours, rest);
    } else if (rest == 0) {
        if (hours == 1)
            std::snprintf(text, sizeof text, "%d hour", 1);
        else
            std::snprintf(text, sizeof text, "%d hrs", hours);
    } else if (rest == 1) {
        std::snprintf(text, sizeof text, "%d min", 1);
    } else {
        std::snprintf(text, sizeof text, "%d mins", rest);
    }
    return text;
}

void ShopItemSprite::initShopItemSprite(BaseEntity* record) {
    itemImageLoaded = false;
    // The card holds its own reference until the destructor releases it. The record must not be
    // null, since its label is read just below.
    engine::assignRetained(entity, record);
    initWithFile("Store/New/Store_Item_BG.png");
    cardSize = getContentSize();
    const float w = cardSize.width, h = cardSize.height;
    // Created ahead of the display calls because isItemLocked(), which displayEarnings() may call,
    // passes the lock state on to it.
    picture = TkItemImageSprite::create();

    engine::Label* title = boxedLabel(entity->getLabel(), smallWindow() ? "Arial" : kTitleFont,
                                      engine::Size(w * 0.85f, h * 0.2f), engine::TextHAlignment::Center, 1);
    title->setColor(engine::Color3B::black());
    title->setPosition(engine::Point(w * 0.5f, h * 0.85f));
    addChild(title);

    displayCost();
    displayEarnings();
    displayDescription();

    // This call also refreshes unlockLevel, which the text below prints.
    if (isItemLocked()) {
        picture->setIsLocked(true);
        engine::Sprite* box = engine::Sprite::create("Store/New/Lock_Box.png");
        box->setPosition(engine::Point(w * 0.5f, h * 0.11f));
        addChild(box, 2);
        engine::Sprite* lock = engine::Sprite::create("Store/New/Lock_item_icon.png");
        lock->setPosition(engine::Point(w * 0.89f, h * 0.15f));
        addChild(lock, 3);
        char text[48];
        std::snprintf(text, sizeof text, "Requires Level %d", unlockLevel);
        // On the lock box, short of the padlock at its right end.
        const float room = 2 * (w * 0.89f - lock->getContentSize().width * 0.5f - w * 0.5f);
        // The label is centred on the card, so its width is twice the distance from the middle to
        // the padlock's left edge: with a card 400 wide and a padlock 60 wide, 2 * (356 - 30 -
        // 200) = 252.
        engine::Label* levelText = ShopCardText::create(text, kTitleFont, engine::Size(room, box->getContentSize().height),
                                                        engine::TextHAlignment::Center, 1);
        levelText->setColor(engine::Color3B(255, 255, 0));
        levelText->setPosition(engine::Point(w * 0.5f, h * 0.11f));
        addChild(levelText, 3);
        costButton->setVisible(false);
    }

    // The picture's room: the card's left part between the cost button and the title, short of
    // the description box, which starts at w * 0.415.
    picture->setSlotSize(engine::Size(w * 0.32f, h * 0.4f));
    const std::string link = entity->getLinkId();
    itemImageLoaded = link.empty() ? picture->setImageWithName(entity->getCode(), entity->getCode(), true)
                                   : picture->setImageWithName(entity->getCode(), link, false);
    picture->setPosition(engine::Point(w * 0.25f, h * 0.55f));
    addChild(picture, 1);

    if (entity->getIsNewObject()) {
        engine::Sprite* tag = engine::Sprite::create("Store/New/New_tag.png");
        const engine::Size size = tag->getContentSize();
        // The fractions give the tag's lower left corner; half its size is added because the
        // position is that of its middle.
        tag->setPosition(engine::Point(w * 0.6982f + size.width * 0.5f, h * 0.2348f + size.height * 0.5f));
        addChild(tag, 3);
    }
}

void ShopItemSprite::displayCost() {
    const float w = cardSize.width, h = cardSize.height;
    costButton = engine::Sprite::create("Store/New/Cost_Button.png");
    costButton->setPosition(engine::Point(w * 0.5f, h * 0.11f));
    addChild(costButton, 1);

    const int cost = entity->getCost();
    const int type = entity->getCostType();
    char amount[24];
    std::snprintf(amount, sizeof amount, "%d", cost);
    GameScoreDetails* score = GameScoreDetails::getInstance();
    engine::Sprite* icon = nullptr;
    std::string text = amount;
    engine::Color3B colour = engine::Color3B::white();
    // Type -1 is free whatever the cost says, 1 is paid in bananas and 0 in ticket stubs. The
    // amount turns black only when the player holds less than the cost: at a cost of 50, 49 gives
    // black and 50 stays white.
    if (type == -1) {
        text = "FREE";
    } else if (type == 1) {
        icon = engine::Sprite::create("Store/New/Cost_Type_Banana.png");
        if (score->getBananas() < cost) colour = engine::Color3B::black();
    } else if (type == 0) {
        icon = engine::Sprite::create("Store/New/CostTypeTicket.png");
        if (score->getTicketStubs() < cost) colour = engine::Color3B::black();
    }
    // Any other currency (points, bolts) has no icon of its own here: the amount alone.
    engine::Label* label = engine::Label::create(text, kTitleFont, ShopCardText::fontSize());
    label->setColor(colour);
    engine::Node* row = engine::Node::create();
    ShopCardText::placePriceRow(costButton, row, icon, label);
}

void ShopItemSprite::displayEarnings() {
    const int incomeType = entity->getRecurringIncomeType();
    // An income type of -1 means the item earns nothing, and the card gets neither icons nor a
    // collection time.
    if (incomeType == -1) return;
    const float w = cardSize.width, h = cardSize.height;
    const bool grey = isItemLocked();
    const char* iconName =
        incomeType == 0
            ? (grey ? "Store/New/earnBWticketsStubsIcon.png" : "Store/New/earnticketsStubs_icon.png")
            : (grey ? "Store/New/earnBWBananaIcon.png" : "Store/New/earnBananaIcon.png");
    engine::Sprite* icon = engine::Sprite::create(iconName);
    icon->setPosition(engine::Point(w * 0.5f, h * 0.35f));
    addChild(icon, 1);
    engine::Sprite* clock =
        engine::Sprite::create(grey ? "Store/New/ClockIconBW.png" : "Store/New/ClockIcon.png");
    clock->setPosition(engine::Point(w * 0.5f, h * 0.5f));
    addChild(clock, 1);

    engine::Label* time = boxedLabel(collectionTimeText(entity->getCollectionTime()), "Arial",
                                     ShopCardText::lineBox(engine::Size(130, 25)), engine::TextHAlignment::Left);
    time->setColor(engine::Color3B::black());
    // 65 is half the 130-wide box, so the left-aligned text starts one clock width right of the
    // card's middle. The amount below does the same with 50 for its 100-wide box; change a box
    // width and its half together.
    time->setPosition(engine::Point(w * 0.5f + clock->getContentSize().width + 65, h * 0.5f));
    addChild(time, 1);

    char income[24];
    std::snprintf(income, sizeof income, "%d", entity->getRecurringIncome());
    engine::Label* amount =
        boxedLabel(income, "Arial", ShopCardText::lineBox(engine::Size(100, 25)), engine::TextHAlignment::Left);
    amount->setColor(engine::Color3B::black());
    amount->setPosition(engine::Point(w * 0.5f + icon->getContentSize().width + 50, h * 0.35f));
    addChild(amount, 1);
}

void ShopItemSprite::displayDescription() {
    const float w = cardSize.width, h = cardSize.height;
    const std::string category = entity->getCategoryCode();
    const bool shortBox = category == "oc4" || category == "oc6";
    engine::Label* text =
        boxedLabel(entity->getDescription(), "Arial", engine::Size(w * 0.53f, shortBox ? h * 0.2f : h * 0.4f),
                   engine::TextHAlignment::Center);
    text->setColor(engine::Color3B::black());
    // The larger text at 480 wide needs the box a little clear of the title above the short one and
    // of the collection time below the tall one.
    const float shift = smallWindow() ? h * 0.02f : 0;
    // Without the shift the short box spans 0.6 to 0.8 of the card's height and the tall one 0.4
    // to 0.8. The shift lowers the short box and raises the tall one.
    text->setPosition(engine::Point(w * 0.68f, shortBox ? h * 0.7f - shift : h * 0.6f + shift));
    addChild(text, 1);
}

// More than a query: each call rewrites unlockLevel and locked and updates the picture, so the
// card's fields are as fresh as the last call.
bool ShopItemSprite::isItemLocked() {
    GameScoreDetails* score = GameScoreDetails::getInstance();
    const int level = score->getCurrentLevel();
    unlockLevel = entity->getNextUnlockAtLevel();
    const int max = entity->getMaxPlaceableObjectCount();
    const int placed = entity->getNumberOfObjectsInGrid();
    const int city = entity->getCityCode();
    // City 6 is every city, so it counts as the current one.
    const bool otherCity = city != score->getCurrentCityID() && city != 6;
    // The first rule that matches decides. An item shown in other cities is open outside its own,
    // and -1 in either field lifts the lock. A maximum of 0 sets no limit once the level is
    // reached; without that rule, 0 <= placed would lock it. Otherwise, at level 5 with an item
    // unlocked at 3 and a maximum of 2, one placed leaves it open and two lock it.
    bool result;
    if (entity->getIsVisibleInOtherCities() && otherCity)
        result = false;
    else if (max == -1 || unlockLevel == -1)
        result = false;
    else if (max == 0 && entity->getUnlockedAtLevel() <= level)
        result = false;
    else
        result = level < entity->getUnlockedAtLevel() || max <= placed;
    locked = result;
    if (picture) picture->setIsLocked(result);
    return result;
}

void ShopItemSprite::setEnableUserIdentification(bool enable) {
    if (!enable) {
        removeChildByTag(kArrowTag, true);
        return;
    }
    // Enabling twice keeps the one arrow, which the tag also lets the disabling call find.
    if (getChildByTag(kArrowTag)) return;
    engine::Sprite* arrow = engine::Sprite::create("Tutorial/tutorial_arrow_1.png");
    const engine::Point centre(cardSize.width * 0.5f, cardSize.height * 0.5f);
    arrow->setPosition(centre);
    addChild(arrow, 5, kArrowTag);
    // Both targets are fixed points around the centre, so the arrow swings along a diagonal, once
    // a second, without drifting.
    arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(0.5f, engine::Point(centre.x - 5, centre.y + 5)),
                                 engine::MoveTo::create(0.5f, engine::Point(centre.x + 5, centre.y - 5)))));
}

void ShopItemSprite::update() {
    if (picture) itemImageLoaded = picture->update();
}
