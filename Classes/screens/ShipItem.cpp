#include "screens/ShipItem.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "catalogue/ShipItemEntity.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "shell/DeviceHandler.h"

using engine::Point;
using engine::Size;

namespace {

constexpr const char* kFont = "AboutUs/CooperBlackStd.ttf";
constexpr int kSpinnerZOrder = 2600;

bool exists(const std::string& path) { return engine::FileUtils::getInstance()->isFileExist(path); }

}  // namespace

ShipItem* ShipItem::create(ShipItemEntity* part, bool locked) {
    auto* card = new ShipItem(part, locked);
    card->build();
    card->autorelease();
    return card;
}

ShipItem::ShipItem(ShipItemEntity* part, bool locked) : locked(locked), part(part) {
    if (part) part->retain();
}

ShipItem::~ShipItem() { engine::safeRelease(part); }

std::string ShipItem::picturePath() const { return iconPath + (locked ? "_0.png" : "_1.png"); }

bool ShipItem::picturesPresent() const {
    if (locked) return exists(iconPath + "_0.png");
    return exists(iconPath + "_1.png") && exists(iconPath + "_2.png");
}

void ShipItem::build() {
    initWithFile("Ship_Images/Ship_items_background.png");
    const Size size = getContentSize();
    const float w = size.width, h = size.height;
    // The screen is drawn at half size at 480 wide: the badge and the description grow to stay readable.
    const bool small = engine::Director::getInstance()->getWinSize().width <= 480;
    const std::string cityName = part ? part->getCityName() : std::string();
    const std::string heading = part ? part->getLabel() : std::string();

    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("CityChangePics/cityswitching.plist",
                                                                     "CityChangePics/cityswitching.png");
    const std::string flagFrame = cityName + (locked ? "_selected.png" : "_normal.png");
    if (engine::SpriteFrameCache::getInstance()->spriteFrameByName(flagFrame)) {
        flag = engine::Sprite::createWithSpriteFrameName(flagFrame);
        const float scale = small ? 0.45f : 0.3f;
        flag->setScale(scale);
        // In the picture's top left corner: the cities' badges differ in size, and one placed from
        // the card's top by its own height stood on the middle of some parts' pictures. The picture
        // slot's top is 0.79 of the card (its 0.7-scaled picture centred at 0.6).
        const Size flagSize = flag->getContentSize() * scale;
        flag->setPosition(Point(8 + flagSize.width / 2, h * 0.79f - flagSize.height / 2));
        addChild(flag, 1);
    } else {
        // The catalogue names cities the sheet has no flag for ("NYC"): the card goes without.
        engine::log("ShipItem: no flag frame %s", flagFrame.c_str());
    }
    engine::logDebug("cityName = %s", cityName.c_str());
    engine::logDebug("headingText = %s", heading.c_str());

    // The heading is drawn larger than its 18 points, which read at 9 px on the half-size screen and
    // small on the others; its top stays where an 18-point heading's would be.
    const float headingTop = h - 1.5f * engine::Label::create(heading, kFont, 18)->getContentSize().height;
    title = engine::Label::create(heading, kFont, small ? 26 : 22);
    title->setColor(engine::Color3B(0, 0, 255));
    title->setPosition(Point(w * 0.5f, headingTop - title->getContentSize().height * 0.5f));
    addChild(title);

    engine::Label* description = engine::Label::create(part ? part->getDescription() : std::string(), kFont,
                                                       small ? 22 : 15,
                                                       Size(w - 30, 0), engine::TextHAlignment::Center);
    description->setColor(engine::Color3B(0, 0, 0));
    const float lift = engine::Director::getInstance()->getWinSize().width == 1280 && heading == "Flags" ? 2.3f : 2.0f;
    const float descriptionHeight = description->getContentSize().height;
    // A one-line description at twice its height stood on the price button's top edge, and on a
    // locked card under the padlock's middle: it keeps a few points above either.
    const float clearOfFoot =
        locked ? 7.0f / 6 * engine::Sprite::create("Ship_Images/Lock_new@2x.png")->getContentSize().height + 6 +
                     descriptionHeight / 2
               : engine::Sprite::create("Ship_Images/Button.png")->getContentSize().height + 6 + descriptionHeight / 2;
    description->setPosition(Point(w * 0.5f, std::max(lift * descriptionHeight, clearOfFoot)));
    addChild(description);

    iconPath = DeviceHandler::getInstance()->getCachePath() + "Images/" + (part ? part->getCode() : std::string());
    waiting = true;
    engine::logDebug("imageForItem 1 = %s", iconPath.c_str());

    if (picturesPresent()) {
        picture = engine::Sprite::create(picturePath());
        picture->setScale(0.7f);
        waiting = false;
    } else {
        picture = engine::Sprite::create("Business_Product_tranperent.png");
        const Size holder = picture->getContentSize();
        showActivityIndicator(picture, Point(holder.width / 3, holder.height / 3));
    }
    float f = 0.6f;
    if (heading == "Mermaid Osrik") {
        engine::logDebug("Mermaid Osrik Inside");
        f = 0.66f;
    } else if (heading == "Sail Propeller") {
        engine::logDebug("Sail Propeller Inside");
        f = 0.68f;
    }
    picture->setPosition(Point(w * 0.5f, f * h));
    addChild(picture);

    if (!locked) {
        engine::Sprite* button = engine::Sprite::create("Ship_Images/Button.png");
        const Size b = button->getContentSize();
        button->setPosition(Point(w * 0.5f, b.height * 0.5f));
        engine::Sprite* bolts = engine::Sprite::create("Ship_Images/Bolts.png");
        bolts->setScale(0.5f);
        bolts->setPosition(Point(b.width / 3, b.height * 0.5f));
        button->addChild(bolts);
        char cost[16];
        std::snprintf(cost, sizeof cost, "%d", part ? part->getCost() : 0);
        engine::Label* price = engine::Label::create(cost, kFont, 22);
        price->setPosition(Point(2 * b.width / 3, b.height * 0.5f));
        button->addChild(price);
        addChild(button);
    } else {
        // Its top, 7/6 of its height, is what the description keeps clear of.
        engine::Sprite* lock = engine::Sprite::create("Ship_Images/Lock_new@2x.png");
        lock->setPosition(Point(w * 0.5f, 2.0f / 3 * lock->getContentSize().height));
        addChild(lock);
    }
}

void ShipItem::updateLoadingImage() {
    engine::logDebug("ShipItem::%s iconPath %s", "updateLoadingImage", iconPath.c_str());
    if (!waiting || !picturesPresent()) return;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(picturePath());
    if (!texture) return;
    picture->removeAllChildrenWithCleanup(false);
    picture->setTexture(texture);
    const Size size = texture->getContentSize();
    picture->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    waiting = false;
}

engine::Sprite* ShipItem::showActivityIndicator(engine::Node* node, Point point) {
    engine::logDebug("%s", "showActivityIndicator");
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("Alerts/ActivityIndicator.plist", "Alerts/ActivityIndicator.png");
    engine::Sprite* spinner = engine::Sprite::createWithSpriteFrameName("ActivityIndicator_1.png");
    if (!spinner) spinner = engine::Sprite::create();
    const Size size = spinner->getContentSize();
    spinner->setPosition(Point(point.x + size.width / 2, point.y + size.height / 2));
    if (node) node->addChild(spinner, kSpinnerZOrder);
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 2; i <= 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "ActivityIndicator_%d.png", i);
        if (engine::SpriteFrame* frame = cache->spriteFrameByName(name)) frames.push_back(frame);
    }
    if (!frames.empty()) {
        engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, 0.0545454f);
        spinner->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
    return spinner;
}
