// The bottom menu, the buttons of the HUD and the train slide of the top bar.
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "net/JavaBridge.h"
#include "progress/TutorialController.h"
#include "screens/PagedScrollLayer.h"
#include "screens/TkShop.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "shell/MapViewLink.h"

using namespace engine;

namespace {

// Builds the HUD's bottom menu, answers its buttons and slides the top bar out and back.
// updateMenuItems throws the whole menu away and makes a new one for the current window width and
// level, carrying over the old position and visibility. The button handlers first check the game
// state, the tutorial and trainMoving, and then most of them open the shop by changing the game
// state. Both slides set trainMoving before their actions start, and setTrainPosition clears it
// and flips barOnScreen when the bar has arrived.
constexpr int kBananasTab = 6;
constexpr float kBarSlideSeconds = 1.5f;
constexpr float kMenuSlideSeconds = 1.0f;

// Tutorial steps that point the player at the Shop button.
constexpr int kShopStep = 11;
constexpr int kShopSlideStep = 12;

// The content size ignores the node's own scale, so it is multiplied in: a picture 200 wide at
// scale 0.5 counts as 100. A parent's scale is not included.
float widthOf(const Node* node) { return node->getContentSize().width * node->getScaleX(); }
float heightOf(const Node* node) { return node->getContentSize().height * node->getScaleY(); }

// The scale goes on the item, not on the picture, so widthOf and heightOf give the item's drawn
// size when it is placed.
MenuItemSprite* imageItem(Sprite* picture, float scale, MenuItem::Callback callback) {
    MenuItemSprite* item = MenuItemSprite::create(picture, nullptr, std::move(callback));
    item->setScale(scale);
    return item;
}

MapViewLink* mapLink() { return GameController::getInstance()->getMapViewLink(); }

}  // namespace

// A tutorial counts as running for as long as the map link holds a controller. Without a map link
// the answer is false.
bool UILayer::tutorialRuns() const {
    MapViewLink* map = mapLink();
    return map && map->getTutorialController() != nullptr;
}

// Without a tutorial the shop is open. With one, just steps 11 and 12 let the player in.
bool UILayer::tutorialAllowsShop() const {
    MapViewLink* map = mapLink();
    TutorialController* tutorial = map ? map->getTutorialController() : nullptr;
    if (!tutorial) return true;
    const int step = tutorial->getcurrentStep();
    return step == kShopStep || step == kShopSlideStep;
}

// ---- bottom menu

void UILayer::createOtherControlButtonsOnGameScreen() {
    const Size win = Director::getInstance()->getWinSize();
    // The height is cut to a whole number before the test. At 480 the pictures come from single
    // files instead of sprite sheet frames.
    const bool short480 = static_cast<int>(win.height) == 480;
    // The camera and settings buttons of the right edge: made, but the HUD shows neither.
    Sprite* snapshot = short480 ? Sprite::create("UI_Images/Snapshot.png") : Sprite::createWithSpriteFrameName("Snapshot.png");
    Sprite* settings = short480 ? Sprite::create("UI_Images/Settings.png") : Sprite::createWithSpriteFrameName("Settings.png");
    MenuItemSprite* camera = imageItem(snapshot, 1, [this](Ref* sender) { takeSnapShot(sender); });
    MenuItemSprite* gear = imageItem(settings, 1, [this](Ref* sender) { settingButtonAction(sender); });
    camera->setPosition(Point(win.width - widthOf(camera) / 2, 0.58f * win.height));
    gear->setPosition(Point(win.width - widthOf(gear) / 2, 0.75f * win.height));
    updateMenuItems();
}

void UILayer::updateMenuItems() {
    const Size win = Director::getInstance()->getWinSize();
    const float w = win.width;
    const float h = win.height;
    const int wi = static_cast<int>(w);
    const int level = GameScoreDetails::getInstance()->getCurrentLevel();

    // These defaults serve the first build. A rebuild takes both values from the old menu, so a
    // menu that was hidden or moved away does not jump back when the level changes.
    Point position(0, 0);
    bool visible = true;
    if (bottomMenu) {
        position = bottomMenu->getPosition();
        visible = bottomMenu->isVisible();
        // The item members still point at the old menu's buttons until the end of this method, so
        // nothing in between may use them.
        bottomMenu->removeFromParentAndCleanup(true);
        bottomMenu = nullptr;
    }

    // These two pictures are sized for a 960-wide window: 480 gives scale 0.5, 1280 gives about
    // 1.33.
    const float byWidth = w / 960.0f;
    MenuItemSprite* freeBananas = imageItem(Sprite::create("UI_Images/Free-Bananas.png"), byWidth,
                                            [this](Ref* sender) { freeBananaButtonAction(sender); });
    MenuItemSprite* city = imageItem(Sprite::create("UI_Images/Icon.png"), byWidth,
                                     [this](Ref* sender) { goToCitySwitchingMode(sender); });
    const bool short480 = static_cast<int>(h) == 480;
    MenuItemSprite* design =
        short480 ? imageItem(Sprite::create("UI_Images/Design.png"), 1, [this](Ref* sender) { goToEditMode(sender); })
                 : imageItem(Sprite::createWithSpriteFrameName("Design.png"), hudScale,
                             [this](Ref* sender) { goToEditMode(sender); });
    MenuItemSprite* shop = imageItem(Sprite::createWithSpriteFrameName("Shop.png"), hudScale,
                                     [this](Ref* sender) { storeButtonAction(sender); });

    // Along the right edge: x from the right edge by the item's own width, y a share of h.
    const bool withFreeBananas = level > 2;
    // The divisor says how far the item's middle stands from the right edge. For an item 100 wide
    // in a 960 window, 2 gives x = 910 with its side on the edge, and 1.7 gives about 901, a
    // little further in. A divisor above 2 lets part of the item run past the edge.
    auto place = [&](MenuItem* item, float divisor, float share) {
        item->setPosition(Point(w - widthOf(item) / divisor, share * h));
    };
    if (wi == 960 || wi == 1024) {
        // Free Bananas appears from level 3. Below that, Design moves up to the share of the
        // height it would have taken, and the city button moves up as well.
        if (withFreeBananas) {
            place(freeBananas, 2, 0.75f);
            place(city, 1.7f, 0.40f);
            place(design, 2, 0.58f);
        } else {
            place(city, 1.7f, 0.58f);
            place(design, 2, 0.75f);
        }
    } else if (wi == 1280) {
        // 2.5 / 2 is 1.25, which puts the middle 0.8 of the item's width from the edge and leaves
        // a gap of 0.3 of its width.
        if (withFreeBananas) {
            place(freeBananas, 2.5f / 2, 0.75f);
            place(city, 2.4f / 2, 0.40f);
            place(design, 2.5f / 2, 0.58f);
        } else {
            place(city, 2.4f / 2, 0.58f);
            place(design, 2.5f / 2, 0.75f);
        }
    } else if (wi == 480) {
        // Divisors of 20 and 16 put the middle almost on the edge, so nearly half of the item's
        // box lies outside the window.
        if (withFreeBananas) {
            place(freeBananas, 20, 0.81f);
            place(city, 16, 0.45f);
            place(design, 2, 0.56f);
        } else {
            place(city, 16, 0.58f);
            place(design, 2, 0.75f);
        }
    } else {
        if (withFreeBananas) {
            place(freeBananas, 3, 0.75f);
            place(city, 2.6f, 0.40f);
            place(design, 2, 0.56f);
        } else {
            place(city, 2.6f, 0.56f);
            place(design, 2, 0.75f);
        }
    }
    // With 0.7 of its width the shop button stands 0.2 of its width clear of the edge. In both
    // cases half its height as y rests it on the window's bottom.
    if (wi == 1280) {
        shop->setPosition(Point(w - 0.7f * widthOf(shop), heightOf(shop) / 2));
    } else {
        // Whole in the window at every width: its picture is drawn to its box's edges.
        shop->setPosition(Point(w - widthOf(shop) / 2, heightOf(shop) / 2));
    }

    Menu* menu = withFreeBananas ? Menu::create({freeBananas, design, city, shop}) : Menu::create({design, city, shop});
    menu->setPosition(position);
    menu->setVisible(visible);
    menu->setTouchEnabled(true);
    addChild(menu, 1);
    // The members are refreshed together on each rebuild. freeBananasItem is null when the menu
    // has no such button, so it must be tested before use.
    bottomMenu = menu;
    bottomMenuVisible = visible;
    designItem = design;
    cityItem = city;
    shopItem = shop;
    freeBananasItem = withFreeBananas ? freeBananas : nullptr;
}

// ---- buttons

void UILayer::ticketPlusAction() {
    GameController* game = GameController::getInstance();
    // The states are compared by number, so the order of the enum matters: anything below
    // GameStateCircus refuses the tap.
    if (game->getState() < GameStateCircus || tutorialRuns() || trainMoving) return;
    TkShop* shop = TkShop::getInstance();
    shop->setCurrentTab(kBananasTab);
    game->setState(GameStateShop);
    // The ticket offers follow the banana packs, two cards a page.
    shop->getItemPager()->selectPage(static_cast<unsigned>(game->getInAppEntityArray()->count() / 2));
}

void UILayer::bananaPlusAction() {
    GameController* game = GameController::getInstance();
    if (game->getState() < GameStateCircus || tutorialRuns() || trainMoving) return;
    TkShop::getInstance()->setCurrentTab(kBananasTab);
    game->setState(GameStateShop);
}

// Unlike the two plus buttons, this one also works in the tutorial's shop steps. It refuses a tap
// while an alert is up, unless shopFromDialog is set.
void UILayer::storeButtonAction(Ref*) {
    GameController* game = GameController::getInstance();
    const int state = game->getState();
    if (state < GameStateCircus) return;
    const bool tutorial = tutorialRuns();
    if (tutorial && !tutorialAllowsShop()) return;
    if (trainMoving || settingsPanelClosing) return;
    if (state == GameStateAlert && !shopFromDialog) return;
    MapViewLink* map = mapLink();
    // A new object still being placed is given up first, with the same call the placement bar's
    // Remove makes, so it does not stay selected behind the shop.
    if (map && map->isNewObjectSelected()) map->respondToRemove();
    // The tutorial's shop step leaves the tab column at its first page: raised, it hid Free Bananas
    // and half of Stores under the header.
    game->setState(GameStateShop);
}

void UILayer::freeBananaButtonAction(Ref*) { getSomeFreeBanana(); }

void UILayer::getSomeFreeBanana() {
    // The test sits here and not in the button handler because the object panel's free bananas
    // button calls this method directly.
    if (tutorialRuns()) return;
    showTapjoyOffersHome();
}

// The settings fold-out is in UILayerSettings.cpp, the snapshot in UILayerSnapshot.cpp.

// ---- the train

void UILayer::playWhistle() {
    DeviceHandler* device = DeviceHandler::getInstance();
    device->playEffect(device->getCachePath() + "Images" + "/Train_Whistle.mp3");
}

void UILayer::trainMoveFarwordAction(Ref*) {
    if (GameController::getInstance()->getState() < GameStateCircus || tutorialRuns() || trainMoving) return;
    // An open settings panel is stopped even when the bar is already away and the next line
    // returns.
    if (settingsOpen) settingsStopAnimation();
    if (!barOnScreen || !topBar) return;
    playWhistle();
    removeSettingsPanel();
    // The flag is set before the moves start, so a second tap or a plus button is refused during
    // the slide.
    trainMoving = true;
    moveControlButtonsOutOfTheScreen(kMenuSlideSeconds);
    // The bar leaves to the right by exactly its own width. The sequence calls setTrainPosition
    // after the move, not alongside it.
    topBar->runAction(Sequence::create(MoveBy::create(kBarSlideSeconds, Point(topBar->getContentSize().width, 0)),
                                       CallFunc::create([this] { setTrainPosition(); })));
}

void UILayer::trainMoveBackToscreen() {
    if (tutorialRuns() || barOnScreen || trainMoving || !topBar) return;
    playWhistle();
    trainMoving = true;
    topBar->setVisible(true);
    moveControlButtonsInTheScreen(kMenuSlideSeconds);
    const float width = topBar->getContentSize().width;
    const float y = topBar->getPositionY();
    // The bar left to the right but comes back from the left, so it keeps its direction of travel.
    // A bar 960 wide starts at x = -480 and stops at 480.
    topBar->setPosition(Point(-width / 2, y));
    topBar->runAction(Sequence::create(MoveTo::create(kBarSlideSeconds, Point(width / 2, y)),
                                       CallFunc::create([this] { setTrainPosition(); })));
}

// Both slides end here. The flag is toggled, not set, so this must run once per slide; if the
// action were stopped early, trainMoving would stay set and block further slides and the shop
// buttons.
void UILayer::setTrainPosition() {
    barOnScreen = !barOnScreen;
    trainMoving = false;
}
