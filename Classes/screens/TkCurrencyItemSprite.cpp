/*
 * Builds the two kinds of card on one shared frame: a pack sold for money and a conversion paid in
 * bananas. Each create() runs the matching initShopItemSprite(), which retains its entity, calls
 * buildFrame() and then adds price, gain and picture. The values read by the getters are copied
 * from the entity at that time, so a changed price or purse shows only on a newly built card.
 */
#include "screens/TkCurrencyItemSprite.h"

#include <cstdio>

#include "catalogue/BananasEntity.h"
#include "catalogue/CurrencyConversionEntity.h"
#include "engine/text/Label.h"
#include "screens/ShopCardText.h"
#include "screens/TkCurrencyItemImageSprite.h"
#include "shell/GameScoreDetails.h"

namespace {
constexpr const char* kTitleFont = "AboutUs/CooperBlackStd.ttf";
}

TkCurrencyItemSprite* TkCurrencyItemSprite::create(BananasEntity* pack) {
    auto* card = new TkCurrencyItemSprite();
    card->initShopItemSprite(pack);
    card->autorelease();
    return card;
}

TkCurrencyItemSprite* TkCurrencyItemSprite::create(CurrencyConversionEntity* conversion) {
    auto* card = new TkCurrencyItemSprite();
    card->initShopItemSprite(conversion);
    card->autorelease();
    return card;
}

// A card holds one of the two entities; the other pointer is still null, so both are released
// through safeRelease().
TkCurrencyItemSprite::~TkCurrencyItemSprite() {
    engine::safeRelease(pack);
    engine::safeRelease(conversion);
}

// Has to run before the rest of the card is laid out: loading the background gives the content
// size used for every position, and the cost button made here is the parent of the price.
void TkCurrencyItemSprite::buildFrame(const std::string& title) {
    userInteractionEnabled = true;
    initWithFile("Store/New/Store_Item_BG.png");
    const engine::Size size = getContentSize();
    engine::Label* label = ShopCardText::create(title, kTitleFont, engine::Size(size.width * 0.85f, size.height * 0.2f),
                                                engine::TextHAlignment::Center, 1);
    label->setColor(engine::Color3B::black());
    label->setPosition(engine::Point(size.width * 0.5f, size.height * 0.83f));
    addChild(label);
    costButton = engine::Sprite::create("Store/New/Cost_Button.png");
    costButton->setPosition(engine::Point(size.width * 0.5f, size.height * 0.11f));
    addChild(costButton, 1);
}

void TkCurrencyItemSprite::initShopItemSprite(BananasEntity* entity) {
    engine::assignRetained(pack, entity);
    buildFrame(entity->getLabel());
    inAppId = entity->getInAppIdentifier();
    const engine::Size size = getContentSize();
    categoryCode = entity->getCategoryCode();
    // The stored cost is narrowed to float for the getter; the printed price is taken from the
    // entity again.
    itemCost = static_cast<float>(entity->getPrice());
    char price[32];
    // Two decimals whatever the price: 4.99 reads "$ 4.99" and 5 reads "$ 5.00".
    std::snprintf(price, sizeof price, "$ %0.2f", entity->getPrice());
    engine::Label* cost = engine::Label::create(price, kTitleFont, ShopCardText::fontSize());
    const engine::Size button = costButton->getContentSize();
    cost->setPosition(engine::Point(button.width * 0.5f, button.height * 0.5f));
    costButton->addChild(cost);

    earningValue = entity->getQuantity();
    char text[48];
    std::snprintf(text, sizeof text, "%d\nBananas", earningValue);
    engine::Label* earning = ShopCardText::create(text, "Arial", engine::Size(size.width * 0.53f, size.height * 0.4f),
                                                  engine::TextHAlignment::Center);
    earning->setColor(engine::Color3B::black());
    earning->setPosition(engine::Point(size.width * 0.68f, size.height * 0.6f));
    addChild(earning);

    picture = TkCurrencyItemImageSprite::create();
    // A missing file leaves a spinner on the card, and the result is not needed here: the pack's
    // card stays open to touches either way.
    picture->setImageWithName(entity->getCode() + "_1.png");
    picture->setPosition(engine::Point(size.width * 0.29f, size.height * 0.55f));
    addChild(picture);
}

void TkCurrencyItemSprite::initShopItemSprite(CurrencyConversionEntity* entity) {
    engine::assignRetained(conversion, entity);
    buildFrame(entity->getLabel());
    const engine::Size size = getContentSize();
    categoryCode = entity->getCategoryCode();
    itemCost = static_cast<float>(entity->getCostvalue());
    const int cost = entity->getCostvalue();

    engine::Sprite* icon = engine::Sprite::create("Store/New/Cost_Type_Banana.png");
    char amount[24];
    std::snprintf(amount, sizeof amount, "%d", cost);
    engine::Label* label = engine::Label::create(amount, kTitleFont, ShopCardText::fontSize());
    // Having exactly the cost is enough: with 50 bananas a cost of 50 stays white, while 51 turns
    // red and closes the card to touches. This must follow buildFrame(), which sets the flag to
    // true.
    if (GameScoreDetails::getInstance()->getBananas() < cost) {
        label->setColor(engine::Color3B(255, 0, 0));
        userInteractionEnabled = false;
    } else {
        label->setColor(engine::Color3B::white());
    }
    // The row is placed on the cost button, so buildFrame() must have made it by now.
    ShopCardText::placePriceRow(costButton, engine::Node::create(), icon, label);

    earningValue = entity->getQuantity();
    char text[48];
    std::snprintf(text, sizeof text, "%d\nTicket Stubs", earningValue);
    engine::Label* earning = ShopCardText::create(text, "Arial", engine::Size(size.width * 0.53f, size.height * 0.4f),
                                                  engine::TextHAlignment::Center);
    earning->setColor(engine::Color3B::black());
    earning->setPosition(engine::Point(size.width * 0.68f, size.height * 0.6f));
    addChild(earning);

    picture = TkCurrencyItemImageSprite::create();
    picture->setImageWithName(entity->getCode() + "_1.png");
    picture->setPosition(engine::Point(size.width * 0.25f, size.height * 0.55f));
    addChild(picture);
}
