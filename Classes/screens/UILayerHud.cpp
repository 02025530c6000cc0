// The top bar: counters, experience bar, level, city plate and the camera button that comes
// into view when the bar slides out.
#include "engine/app/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "screens/CounterLabel.h"
#include "screens/UILayer.h"
#include "shell/GameScoreDetails.h"

using namespace engine;

namespace {

// The level in the experience box's coin: set to fill the coin, so one digit reads as the
// player's level rather than a speck (the sheets' coins are a good deal larger than the digit).
constexpr float kLevelFont = 26;
// The coin's centre in the experience box, as a share of the box's width: the sheets paint it
// in from the box's left end by its padding and most of its radius.
constexpr float kCoinShare = 0.17f;

// Fonts, gaps and shifts of the top bar by window width. A shift moves a box left, an extra
// moves it right; each box is placed after the one before, so the moves add up along the bar.
struct BarMetrics {
    float labelFont = 12, levelFont = kLevelFont / 2, cityFont = 12;
    float gap = 0;
    float experienceShift = 0, ticketsShift = 0, bananasShift = 0;
    float boxExtra = 0, plateExtra = 0, inset = 0;
    float barY = 0.9f;
};

BarMetrics barMetrics(int w) {
    BarMetrics m;
    if (w >= 960) {
        m.labelFont = 24, m.levelFont = kLevelFont, m.cityFont = 24;
        m.gap = 10;
        m.ticketsShift = 20, m.bananasShift = 20;
    } else if (w == 800 || w == 854) {
        m.labelFont = 24, m.levelFont = kLevelFont, m.cityFont = 24;
        m.gap = w == 854 ? 14 : 5;
        m.experienceShift = 22, m.ticketsShift = 42, m.bananasShift = 52;
        // The level coin keeps clear of the window's left edge: the experience box moves right
        // by the least that does it, the city plate back left by as much, so the right end stays.
        const float coinRoom = w == 854 ? 7 : 15;
        m.experienceShift -= coinRoom, m.plateExtra -= coinRoom;
    }
    if (w == 1024) m.boxExtra = 15, m.plateExtra = 15;
    if (w == 1280) m.boxExtra = 85, m.plateExtra = 42, m.inset = 25;
    if (w == 1280) {
        m.barY = 0.9f;
    } else if (w >= 960 || w == 800 || w == 854) {
        m.barY = 0.86f;
    } else if (w >= 901) {
        m.barY = 0.87f;
    } else {
        m.barY = 0.9f;
    }
    return m;
}

// Where the + buttons stand right of their box's centre, as shares of its width.
constexpr float kTicketsPlus = 1 / 3.3f, kBananasPlus = 1 / 3.0f;
constexpr float kCounterGap = 2;  // between a counter's text and its + button

float widthOf(const Node* node) { return node->getContentSize().width * node->getScaleX(); }

}  // namespace

void UILayer::addHudSheet() {
    const Size win = Director::getInstance()->getWinSize();
    const bool large = win.width >= 481 && win.height >= 321;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(large ? "HudResources/Hud-hd.plist"
                                                                   : "HudResources/Hud.plist");
}

void UILayer::update() {
    if (!topBar) createHud();
}

void UILayer::createHud() {
    Director* director = Director::getInstance();
    const Size win = director->getWinSize();
    const float w = win.width;
    const float h = win.height;
    const int wi = static_cast<int>(w);
    const int hi = static_cast<int>(h);

    const bool large = w >= 481 && h >= 321;
    addHudSheet();
    const char* xpBarPicture = large ? "HudResources/Hud_Xp_Bar-hd.png" : "HudResources/Hud_Xp_Bar.png";
    const BarMetrics m = barMetrics(wi);

    if (topBar) topBar->removeFromParentAndCleanup(true);
    LayerColor* bar = LayerColor::create(Color4B(0, 0, 0, 0), w, h / 9);
    bar->ignoreAnchorPointForPosition(false);
    bar->setAnchorPoint(Point(0.5f, 0.5f));
    bar->setPosition(Point(w / 2, m.barY * h));
    bar->setTouchEnabled(true);
    addChild(bar);
    topBar = bar;
    barOnScreen = true;
    if (!uiItemsShown) bar->setVisible(false);

    // Camera: one window width left of the bar's visible area.
    Sprite* camera = hi == 480 ? Sprite::create("UI_Images/Snapshot.png") : Sprite::createWithSpriteFrameName("Snapshot.png");
    MenuItemSprite* cameraItem = MenuItemSprite::create(camera, nullptr, [this](Ref* sender) { takeSnapShot(sender); });
    cameraItem->setScale(hudScale);
    cameraItem->setPosition(Point(m.inset - w + widthOf(cameraItem) / 2, bar->getContentSize().height / 2));

    // Experience box with the bar, the points and the level.
    Sprite* experienceBox = Sprite::createWithSpriteFrameName("Hud_XpBg.png");
    const Size xpSize = experienceBox->getContentSize();
    experienceBox->setPosition(Point(m.inset + xpSize.width / 2 + m.gap - m.experienceShift, 0.7f * xpSize.height));
    bar->addChild(experienceBox);

    ProgressTimer* progress = ProgressTimer::create(Sprite::create(xpBarPicture));
    progress->setType(ProgressTimerType::Bar);
    progress->setMidpoint(Point(0, 0.5f));
    progress->setBarChangeRate(Point(1, 0));
    progress->setPosition(Point(xpSize.width * 4.5f / 8, xpSize.height * 4.3f / 8));
    experienceBox->addChild(progress);
    xpBar = progress;

    Label* points = createLabel("", progress->getContentSize(), static_cast<int>(m.labelFont));
    points->setPosition(Point(xpSize.width * 4.58f / 8, xpSize.height / 1.9f));
    experienceBox->addChild(points, 2);
    pointsLabel = points;

    Label* level = Label::create("", "AboutUs/CooperBlackStd.ttf", m.levelFont,
                                 Size(xpSize.width * 2 / 8, xpSize.height * 0.7f), TextHAlignment::Center,
                                 TextVAlignment::Center);
    level->setColor(Color3B(6, 7, 8));
    level->setPosition(Point(xpSize.width * kCoinShare, xpSize.height / 2));
    experienceBox->addChild(level, 2);
    levelLabel = level;

    // Tickets and bananas, each with its invisible + button over the box's right end (at `share`
    // of the box's width right of its centre, a quarter of the box wide). The counter's text keeps
    // left of that button: its box runs from where the 4.8/8 box began to the button, and a long
    // amount is set smaller to stay in it.
    auto counterBox = [&](const char* frame, const Node* before, float shift, float share, Label*& label) {
        Sprite* box = Sprite::createWithSpriteFrameName(frame);
        const Size size = box->getContentSize();
        box->setPosition(Point(before->getPositionX() + widthOf(before) / 2 + m.gap + size.width / 2 - shift + m.boxExtra,
                               0.7f * size.height));
        bar->addChild(box);
        const float left = size.width * 4.8f / 8 - (size.width * 0.45f + 9) / 2;
        const float right = size.width * (0.5f + share - 1 / 8.0f) - kCounterGap;
        Label* counter = CounterLabel::create(static_cast<float>(static_cast<int>(m.labelFont)),
                                              Size(right - left, size.height / 2));
        // Centred on the plate: the sheets' plates fill their frames from edge to edge.
        counter->setPosition(Point((left + right) / 2, size.height / 2));
        box->addChild(counter, 2);
        label = counter;
        return box;
    };
    Sprite* ticketsBox = counterBox("Hud_TicketsBg.png", experienceBox, m.ticketsShift, kTicketsPlus, ticketsLabel);
    Sprite* bananasBox = counterBox("Hud_BananaBg.png", ticketsBox, m.bananasShift, kBananasPlus, bananasLabel);

    auto plusButton = [&](const Sprite* box, float share, void (UILayer::*action)()) {
        MenuItem* plus = MenuItem::create([this, action](Ref*) { (this->*action)(); });
        const Size size = box->getContentSize();
        plus->setContentSize(Size(size.width / 4, size.height));
        plus->setAnchorPoint(Point(0.5f, 0.5f));
        plus->setPosition(Point(box->getPositionX() + size.width * share, box->getPositionY()));
        return plus;
    };
    MenuItem* ticketsPlus = plusButton(ticketsBox, kTicketsPlus, &UILayer::ticketPlusAction);
    MenuItem* bananasPlus = plusButton(bananasBox, kBananasPlus, &UILayer::bananaPlusAction);

    // City plate: tapping it sends the train out.
    cityName = GameScoreDetails::getInstance()->getCurrentCity();
    Sprite* plate = Sprite::createWithSpriteFrameName("Hud_CityNameBg.png");
    MenuItemSprite* plateItem =
        MenuItemSprite::create(plate, nullptr, [this](Ref* sender) { trainMoveFarwordAction(sender); });
    plateItem->setScale(hudScale);
    const Size plateSize = plateItem->getContentSize();
    Label* city = Label::create(cityName, "Fonts/MyriadPro_SemiBold.ttf", m.cityFont,
                                Size(plateSize.width * 0.9f, plateSize.height * 0.8f), TextHAlignment::Center,
                                TextVAlignment::Center);
    city->setColor(Color3B(255, 255, 255));
    city->setPosition(Point(plateSize.width * 4.2f / 8, plateSize.height * 3.9f / 8));
    plateItem->addChild(city, 2);
    cityPlateLabel = city;
    plateItem->setPosition(Point(bananasBox->getPositionX() + widthOf(bananasBox) / 2 + m.gap +
                                     widthOf(plateItem) / 2 + m.plateExtra,
                                 plateSize.height * hudScale * (wi == 1280 ? 0.5f : 0.7f)));

    Menu* menu = Menu::create({cameraItem, ticketsPlus, bananasPlus, plateItem});
    menu->setPosition(Point(0, 0));
    bar->addChild(menu, 3);

    ticketsTokenTarget = bar->convertToWorldSpace(ticketsBox->getPosition());
    experienceTokenTarget = bar->convertToWorldSpace(experienceBox->getPosition());
    bananasTokenTarget = bar->convertToWorldSpace(bananasBox->getPosition());

    updateScore(0, 0, 0, 0);
}
