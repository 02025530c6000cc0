// The panels a placed object opens on the HUD's bottom-left corner: construction, collection, and
// the countdown that closes them. The stall's cooking and stock panels share the sidebar art.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "catalogue/BaseEntity.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "map/AttractionGameObject.h"
#include "map/BaseGameLayer.h"
#include "map/MapLayer.h"
#include "map/StallGameObject.h"
#include "progress/TutorialController.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/GameController.h"
#include "shell/MapViewLink.h"

using namespace engine;

namespace {

// Builds the panels that count down an object's construction or collection, and closes them when
// the time is up. Opening one stores its start and length in 32-bit game-clock milliseconds;
// panelSecondsLeft works out the rest from them, and updateLabel shows it or closes the panel. The
// progress bar fills by its own action, started from the same remaining time. The panel state is
// entered before the new panel is registered, because entering it closes the open one. Buttons and
// tutorial arrows are children of the panel, so they move and go with it.
constexpr const char* kPanelFont = "AboutUs/CooperBlackStd.ttf";
// The lower edge of a panel's buttons above its foot.
constexpr float kPanelButtonY = 7;

// The text is centred both ways in a fixed box, so the position given later is the middle of the
// box whatever the length of the text.
Label* panelLabel(const std::string& text, float width, float height, float font, const Color3B& colour) {
    Label* label = Label::create(text, kPanelFont, font, Size(width, height), TextHAlignment::Center,
                                 TextVAlignment::Center);
    label->setColor(colour);
    return label;
}

const Color3B kYellow(255, 255, 0);
const Color3B kWhite(255, 255, 255);
const Color3B kBlack(0, 0, 0);

// The product is made unsigned because signed overflow is undefined in C++. 2147484 seconds give
// 2147484000, which is past the signed range and comes back as -2147483296.
int32_t secondsToMillis(long seconds) {
    // The callers' seconds are game-clock milliseconds / 1000; back in 32 bits, wrapping as the clock does.
    return static_cast<int32_t>(static_cast<uint32_t>(seconds) * 1000u);
}

// The game clock truncated to whole seconds, as the objects truncate their starts; across the
// clock's wrap (no whole number of seconds) a count may jump by a second or two, never by the wrap.
int32_t nowMillis() { return secondsToMillis(BaseGameLayer::getCurrentTimeinMillis() / 1000); }

MapLayer* mapModel() { return MapLayer::getInstance(); }

// Asks whether there is a controller before fetching it. The result can be null, and callers test
// for that.
MapViewLink* mapLink() {
    return GameController::hasInstance() ? GameController::getInstance()->getMapViewLink() : nullptr;
}

TutorialController* runningTutorial() {
    MapViewLink* link = mapLink();
    return link ? link->getTutorialController() : nullptr;
}

// The second move is the exact reverse of the first, so the arrow returns to its start each second
// and does not drift. Both moves are relative, so the arrow must be positioned before this call.
void bounce(Node* arrow) {
    const Point offset = MapLayer::getArrowMovementPtsBasedOnAngle(0, false);
    arrow->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, offset), MoveBy::create(0.5f, Point(-offset.x, -offset.y)))));
}

}  // namespace

// ---- clock and text

std::string UILayer::countdownText(int remaining) {
    // A time that has already passed reads 00:00:00 instead of showing minus signs.
    if (remaining < 0) remaining = 0;
    const int hours = remaining >= 3600 ? remaining / 3600 : 0;
    // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds: 01:02:05. Below an hour the
    // minutes are under 60 already. From 100 hours the first field simply grows wider, and the
    // buffer has room for the largest int.
    const int minutes = remaining >= 3600 ? (remaining / 60) % 60 : remaining / 60;
    const int seconds = remaining % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
    return text;
}

int UILayer::panelSecondsLeft() const {
    // The sum is unsigned, so an end beyond the clock's range wraps as the clock does. A start at
    // 100 s with a length of 60 s, read at 130 s, leaves 30.
    const uint32_t end = static_cast<uint32_t>(panelStartMillis) + static_cast<uint32_t>(panelDurationMillis);
    return BaseGameLayer::clockDifference(static_cast<int32_t>(end), nowMillis()) / 1000;
}

// ---- shared sidebar art

Sprite* UILayer::buildSidebarPanel(int tag, const std::string& title, float titleFont, float titleWidth) {
    Sprite* panel = Sprite::create("SideBarImages/sideBarBg.png");
    panel->setAnchorPoint(Point(0, 0));
    panel->setTag(tag);
    const float w = Director::getInstance()->getWinSize().width;
    // The scale grows with the window up to 960 and then stays: 480 gives 0.45, 800 gives 0.75,
    // 960 and wider give 0.9. The children's positions are in the panel's unscaled space, so they
    // need no change per width.
    panel->setScale(std::min(w, 960.0f) / 480.0f * 0.45f);
    Label* name = panelLabel(title, titleWidth, 30, titleFont, kYellow);
    name->setPosition(Point(173, 132));
    panel->addChild(name, 2);
    return panel;
}

void UILayer::addPanelButton(Sprite* panel, const std::string& text, float textWidth, float textHeight,
                             float font, float textY, MenuItem::Callback callback, Ref* carried) {
    MenuItemImage* button = MenuItemImage::create("CollectionImages/status_select.png",
                                                  "CollectionImages/status_select.png", std::move(callback));
    button->setAnchorPoint(Point(0, 0));
    button->setPosition(Point(10, kPanelButtonY));
    // The carried object travels on the button, where the callback can fetch it from its sender.
    // Null attaches nothing.
    if (carried) button->setUserObject(carried);
    Label* caption = panelLabel(text, textWidth, textHeight, font, kBlack);
    caption->setPosition(Point(100, textY));
    button->addChild(caption, 2);
    Menu* menu = Menu::create({button});
    // With the menu at the panel's corner, the button's position counts from that corner.
    menu->setPosition(Point(0, 0));
    // The menu has to be the last child added here: constructionProgressTimer finds the button
    // through the panel's last child.
    panel->addChild(menu, 3);
}

void UILayer::addPanelCost(MenuItem* button, int costType, int cost) {
    // Cost type 1 shows the premium currency; every other value shows tickets.
    Sprite* icon = Sprite::create(costType == 1 ? "Alerts/premiumCurrency.png" : "ticketsIcon.png");
    icon->setPosition(Point(70, 30));
    button->addChild(icon, 2);
    Label* amount = panelLabel(std::to_string(cost), 125, 27, 22, kBlack);
    amount->setPosition(Point(130, 30));
    button->addChild(amount, 2);
}

void UILayer::addPanelBar(Sprite* panel, const Point& at, float barScale, float fromPercent, float seconds) {
    Sprite* background = Sprite::create("CollectionImages/speedUpBarBG.png");
    background->setPosition(at);
    background->setScale(barScale);
    panel->addChild(background, 1);
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("CollectionImages/speedUpBar.png"));
    bar->setType(ProgressTimerType::Bar);
    // The middle of the left edge stays fixed and only the width changes, so the bar fills from
    // left to right.
    bar->setMidpoint(Point(0, 0.5f));
    bar->setBarChangeRate(Point(1, 0));
    const Size size = background->getContentSize();
    // The bar is a child of its background and takes on its scale, so the centre is worked out
    // from the unscaled size.
    bar->setPosition(Point(size.width / 2, size.height / 2));
    // A start ahead of the clock or an overrun would give a share below 0 or above 100, so it is
    // held in range.
    fromPercent = std::clamp(fromPercent, 0.0f, 100.0f);
    bar->setPercentage(fromPercent);
    // With no time left no action is started and the bar stays at its first value.
    if (seconds > 0) bar->runAction(ProgressFromTo::create(seconds, fromPercent, 100));
    background->addChild(bar);
}

void UILayer::slideInPanel(Node* panel, float from, float seconds) {
    // The callers pass a negative height, so the panel rises from under the window's bottom edge
    // into the corner.
    panel->setPosition(Point(0, from));
    panel->runAction(MoveTo::create(seconds, Point(0, 0)));
}

// Ends the tutorial step that belonged to the panel. With showNext the following step appears at
// once; otherwise the dark mask is hidden and the step delay is set to zero. Without a tutorial
// nothing happens.
void UILayer::clearTutorialStepForPanel(bool showNext) {
    TutorialController* tutorial = runningTutorial();
    if (!tutorial) return;
    tutorial->removeCurrentStep();
    if (showNext) {
        tutorial->update();
        return;
    }
    if (Node* view = mapLink() ? mapLink()->getMapViewNode() : nullptr) {
        if (Node* mask = view->getChildByTag(BaseGameLayer::kTutorialMaskTag)) mask->setVisible(false);
    }
    if (GameController::hasInstance()) GameController::getInstance()->tutorialStepDelay = 0;
}

// ---- construction panel

void UILayer::constructionProgressTimer(long durationSeconds, long startSeconds, std::string label,
                                        int cheatCostType, int cheatCost) {
    // updateLabel reads these flags when the time is up. One left over from a stall's panel would
    // open the stock bar after a construction.
    stockPanel = false;
    cookingPanel = false;
    Sprite* panel = buildSidebarPanel(kObjectPanelTag, label, label.size() > 24 ? 20 : 22, 400);
    addPanelButton(
        panel, "Hurry", 125, 27, 22, 65, [this](Ref* sender) { constructionSpeedUpTapped(sender); }, nullptr);
    // addPanelButton returns nothing, so the Hurry button is fetched as the first child of the
    // menu it has just added, and the cost is put on it.
    if (auto* menu = dynamic_cast<Menu*>(panel->getChildren().back())) {
        if (!menu->getChildren().empty())
            addPanelCost(static_cast<MenuItem*>(menu->getChildren().front()), cheatCostType, cheatCost);
    }
    Label* caption = panelLabel("Constructs in", 250, 27, 20, kWhite);
    caption->setPosition(Point(370, 70));
    panel->addChild(caption, 2);
    Label* countdown = panelLabel("", 125, 27, 19, kWhite);
    countdown->setPosition(Point(370, 34));
    panel->addChild(countdown, 3);

    panelStartMillis = secondsToMillis(startSeconds);
    panelDurationMillis = secondsToMillis(durationSeconds);
    // A construction of 120 s with 90 left has 30 behind it: the bar starts at 25 percent and
    // takes 90 s to fill. A length of zero skips the division and shows a full bar.
    const int remaining = panelSecondsLeft();
    const float elapsed = static_cast<float>(durationSeconds - remaining);
    addPanelBar(panel, Point(370, 35), 1,
                durationSeconds > 0 ? elapsed / static_cast<float>(durationSeconds) * 100 : 100,
                static_cast<float>(std::max(remaining, 0)));
    // panelSecondsLeft counts from the millisecond pair above, not from these two.
    panelDuration = static_cast<float>(durationSeconds);
    panelStart = static_cast<float>(startSeconds);

    removeStockBar();
    // Entering the panel state (also from itself) closes whatever panel was open; then this one.
    GameController::getInstance()->setState(GameStateProgressPanel);
    setObjectPanel(panel, false);
    // The start lies one drawn panel height and 20 more below the edge, so no part shows before
    // the slide.
    slideInPanel(panel, -(panel->getContentSize().height * panel->getScaleY() + 20), 0.1f);
    countdownLabel = countdown;
    // Called once by hand so that the empty countdown gets its text straight away. If the time is
    // already up, this closes the panel and clears objectPanel, which showFreeBananas checks
    // below.
    updateLabel();
    if (TutorialController* tutorial = runningTutorial()) {
        tutorial->update();
    } else {
        showFreeBananas();
    }
}

void UILayer::constructionSpeedUpTapped(Ref*) {
    GameObject* current = mapModel()->getCurrentObject();
    // The object selected on the map decides who is hurried. If it is neither kind, or there is
    // none, the panel still closes.
    if (auto* attraction = dynamic_cast<AttractionGameObject*>(current)) {
        attraction->constructionHurryButtonTapped();
    } else if (auto* stall = dynamic_cast<StallGameObject*>(current)) {
        stall->constructionHurryButtonTapped();
    }
    removeChildByTag(kObjectPanelTag, true);
    // Both pointers led into the panel just removed, so they are cleared with it.
    objectPanel = nullptr;
    countdownLabel = nullptr;
    GameController* game = GameController::getInstance();
    // If an alert is up after the hurry call, its state is kept; going back to the circus would
    // override it.
    if (game->getState() != GameStateAlert) game->setState(GameStateCircus);
    clearTutorialStepForPanel(false);
}

// ---- collection panel

void UILayer::showObjectCollectionProgressBar(std::string objectId, long durationSeconds, long startSeconds,
                                              std::string label, std::string caption) {
    if (runningTutorial()) return;
    // The old panel is closed and the state entered before the new view is built, or the state
    // change would close the new one.
    removeObjectPanel();
    removeStockBar();
    GameController::getInstance()->setState(GameStateProgressPanel);
    Node* panel = viewForObjectCollection(objectId, durationSeconds, startSeconds, label, caption);
    setObjectPanel(panel, false);
    // The view comes back as a plain node, so the countdown is found by its tag. A null result is
    // harmless, as updateLabel tests for it.
    countdownLabel = dynamic_cast<Label*>(panel->getChildByTag(kObjectPanelTag + 1));
    updateLabel();
}

void UILayer::showObjectCollectionProgressBar(std::string objectId, long durationSeconds, long startSeconds,
                                              std::string label) {
    showObjectCollectionProgressBar(objectId, durationSeconds, startSeconds, label, "Collects in");
}

Node* UILayer::viewForObjectCollection(const std::string& objectId, long durationSeconds, long startSeconds,
                                       const std::string& title, const std::string& caption) {
    stockPanel = false;
    cookingPanel = false;
    const Size win = Director::getInstance()->getWinSize();
    const int wi = static_cast<int>(win.width);
    const float s = win.width > 480 ? hudScale : 0.7f;

    Sprite* panel = Sprite::create("CollectionImages/status_collect_bg.png");
    panel->setAnchorPoint(Point(0, 0));
    panel->setTag(kObjectPanelTag);

    Sprite* box = Sprite::create("CollectionImages/status_collect_box.png");
    const Size boxSize = box->getContentSize();
    box->setPosition(Point(boxSize.width / 2 + 14 / s, 14 / s + boxSize.height / 2));
    panel->addChild(box, 1);
    // The picture is read from the device's cache by the object's id: an id of 12 gives
    // Images/12_1.png.
    const std::string picturePath =
        DeviceHandler::getInstance()->getCachePath() + "Images/" + objectId + "_1.png";
    Sprite* picture = Sprite::create(picturePath);
    picture->setScale(0.7f);
    const Size pictureSize = picture->getContentSize();
    picture->setPosition(Point(14 / s + pictureSize.width / 4, pictureSize.height / 4));
    box->addChild(picture);

    Label* name = panelLabel(title, 300, 30, 22, kYellow);
    name->setPosition(Point(173, 132));
    panel->addChild(name, 2);
    // Dividing by s makes the text larger in the panel's own space. At 480 wide, s is 0.7 and the
    // font about 28.6; the panel is later halved, so it reads at about 14.3.
    Label* captionLabel = panelLabel(caption, 155 / s, 27 / s, 20 / s, kWhite);
    captionLabel->setPosition(Point(280, 70));
    panel->addChild(captionLabel, 2);
    Label* countdown = panelLabel("", 205, 27, 19, kWhite);
    countdown->setPosition(Point(280, 34));
    // One above the panel's own tag; showObjectCollectionProgressBar looks it up by this number.
    countdown->setTag(kObjectPanelTag + 1);
    panel->addChild(countdown, 3);

    panelStartMillis = secondsToMillis(startSeconds);
    panelDurationMillis = secondsToMillis(durationSeconds);
    const int remaining = panelSecondsLeft();
    const float elapsed = static_cast<float>(durationSeconds - remaining);
    addPanelBar(panel, Point(280, 35), wi == 1280 ? 0.9f : s,
                durationSeconds > 0 ? elapsed / static_cast<float>(durationSeconds) * 100 : 100,
                static_cast<float>(std::max(remaining, 0)));
    panelDuration = static_cast<float>(durationSeconds);
    panelStart = static_cast<float>(startSeconds);

    // Must come before the height is measured below, as the slide's start depends on the drawn
    // height. A 480-wide window gives scale 0.5.
    if (win.width <= 480) panel->setScale(win.width / 960);
    addChild(panel, 1);
    const float height = panel->getContentSize().height * panel->getScaleY();
    slideInPanel(panel, -(height + (wi == 1024 ? 40 : 20)), 0.1f);
    return panel;
}

// ---- the countdown and closing

void UILayer::updateLabel() {
    // The time is worked out afresh from the clock on each call, so a late or missed call loses
    // nothing.
    const int remaining = panelSecondsLeft();
    remainingSeconds = remaining;
    // Whole seconds are counted, so the panel closes once less than one full second is left, and
    // the last text shown is 00:00:01.
    if (remaining < 1) {
        clearTutorialStepForPanel(cookingPanel);
        removeChildByTag(kObjectPanelTag, true);
        // A stock panel stays on the HUD until its Sell; only the object-panel slot lets go of it.
        objectPanel = nullptr;
        stockPanel = false;
        countdownLabel = nullptr;
        // cookingPanel is deliberately not cleared above: a finished dish opens the stock bar for
        // its product, while any other panel returns to the circus.
        if (cookingPanel && panelProduct) {
            createStockBar(panelProduct);
        } else {
            GameController::getInstance()->setState(GameStateCircus);
        }
        return;
    }
    if (countdownLabel) countdownLabel->setString(countdownText(remaining));
}

void UILayer::moveDownAnimation() {
    removeObjectPanel();
    removeStockBar();
    GameController* game = GameController::getInstance();
    const int state = game->getState();
    // An alert, edit mode and the shop keep their state; closing a panel must not throw the player
    // out of them.
    if (state != GameStateAlert && state != GameStateEditMode && state != GameStateShop)
        game->setState(GameStateCircus);
}

// ---- free bananas and the tutorial arrows

void UILayer::showFreeBananas() {
    if (!objectPanel) return;
    Sprite* normal = Sprite::createWithSpriteFrameName("Speed-Up-1.png");
    Sprite* selected = Sprite::createWithSpriteFrameName("Speed-Up-1.png");
    MenuItemSprite* item = MenuItemSprite::create(normal, selected, [this](Ref*) { getSomeFreeBanana(); });
    // The half-size panel of a 480-wide window drew its caption (art) about 7 px high: there the
    // button keeps 0.6 of its size on screen (its caption about 9 px).
    const float panelScale = objectPanel->getScaleX();
    // At 480 wide the sidebar panel's scale is 0.45, so the item gets about 1.33 and is drawn at
    // 0.6 of its size. A panel at 0.75 leaves the item alone.
    if (panelScale > 0 && panelScale < 0.6f) item->setScale(0.6f / panelScale);
    // Measured after the scaling, because the position below uses the drawn size within the panel.
    const Size size(item->getContentSize().width * item->getScaleX(), item->getContentSize().height * item->getScaleY());
    // It stands on the line of the panel's own button (Hurry, 7 above the panel's foot), not on
    // the window's bottom edge, which cut its rim.
    item->setPosition(Point(objectPanel->getContentSize().width + size.width / 1.95f, kPanelButtonY + size.height / 2));
    Menu* menu = Menu::create({item});
    menu->setPosition(Point(0, 0));
    objectPanel->addChild(menu, 4, kFreeBananasTag);
}

void UILayer::showPopUpArrowOnDialog() {
    if (!objectPanel) return;
    const int wi = static_cast<int>(Director::getInstance()->getWinSize().width);
    Sprite* arrow = Sprite::create("Tutorial/tutorial_a1.png");
    // The two widest layouts lift the arrow by 30.
    arrow->setPosition(wi == 1280 || wi == 1024 ? Point(60, 180) : Point(60, 150));
    objectPanel->addChild(arrow, 5, kTutorialArrowTag);
    bounce(arrow);
}

void UILayer::showArrowOnDialogWindow() {
    if (!objectPanel) return;
    Sprite* arrow = Sprite::create("Tutorial/tutorial_a1.png");
    TutorialController* tutorial = runningTutorial();
    if (tutorial && tutorial->getcurrentStep() == 15) {
        // The arrow's size follows the content scale factor here: a factor of 1 halves it, 2 keeps
        // it whole.
        arrow->setScale(Director::getInstance()->getContentScaleFactor() / 2);
        arrow->setPosition(Point(30, 150));
    } else {
        arrow->setPosition(Point(60, 90));
    }
    objectPanel->addChild(arrow, 5, kTutorialArrowTag);
    bounce(arrow);
}

Size UILayer::getObjectCollectionProgressBarSize() const {
    // This is the panel's unscaled size, so it can differ from what is drawn. Without a panel it
    // is zero.
    return objectPanel ? objectPanel->getContentSize() : Size(0, 0);
}

Point UILayer::getObjectCollectionProgressBarPosition() const {
    // During the slide-in y is still below zero; it reaches (0, 0) when the panel has settled.
    return objectPanel ? objectPanel->getPosition() : Point(0, 0);
}
