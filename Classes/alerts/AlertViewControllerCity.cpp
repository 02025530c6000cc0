// The city map (type 36), its unlocks-at-level notice, the train that carries the player to
// another city, the switch itself, the city purchase (type 37) and the new city's picture on the
// level-up dialog.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "alerts/AlertViewController.h"
#include "catalogue/CityEntity.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "layout/PlexaCustomSprite.h"
#include "map/BaseGameLayer.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "net/JavaBridge.h"
#include "progress/QuestsController.h"
#include "screens/TkBaseScrollLayer.h"
#include "screens/TkShip.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/FileManager.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "shell/Utility.h"

using engine::Point;
using engine::Size;

namespace {

constexpr const char* kQuestFile = "Alerts/questAlerts_optim";
// The same number goes to the panel builder and to slotRect, so the slots looked up belong to the
// frame that was drawn. Change it in one place and both follow.
constexpr int kNoticeFrame = 19;
constexpr int kPurchaseFrame = 10;
constexpr const char* kCooper = "AboutUs/CooperBlackStd.ttf";
constexpr const char* kTitleFont = "Fonts/FOO.ttf";
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
constexpr int kPictureZOrder = 2502;
// The ride takes this long at each window width, so the speed differs: at 960 the train goes from
// -960 to 1920, 144 units a second, and at 480 from -480 to 1440, 96 a second. The switch itself
// waits for the end of it.
constexpr float kTrainSeconds = 20.0f;
constexpr float kLoadingSeconds = 2.0f;

// Frame names in city order (1 Rome .. 5 New York).
const char* const kCityFrames[] = {"Rome", "Paris", "Moscow", "London", "NewYork"};

Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

// Guards the city - 1 indexing of kCityFrames and cityButtons. It also rejects 0, the value
// citySwitchingAction keeps when it finds no destination.
bool validCity(int city) { return city >= 1 && city <= 5; }

// The city must already be known to be 1 to 5, since the index is not checked here. City 5,
// selected, gives "NewYork_selected.png".
std::string frameName(int city, bool selected) {
    return std::string(kCityFrames[city - 1]) + (selected ? "_selected.png" : "_normal.png");
}

// An absent frame becomes an empty sprite, so callers can scale the result or hand it to a menu
// item without a null check. showCitySwitchingAlert loads the city frames into the cache before
// its first call.
engine::Sprite* cityPicture(int city, bool selected) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName(city, selected));
    return sprite ? sprite : engine::Sprite::create();
}

// Rome and Paris show their pictures a tenth smaller; London's whole button is.
bool picturesScaled(int city) { return city == 1 || city == 2; }

// Searches by id rather than by position, because the array holds more than the five cities. Null
// means no entry carries that id, and callers must test for it.
CityEntity* cityRecord(int city) {
    GameController* game = GameController::getInstance();
    for (engine::Ref* ref : *game->cityEntitiesArray) {
        auto* record = dynamic_cast<CityEntity*>(ref);
        if (record && record->getCityID() == city) return record;
    }
    return nullptr;
}

// Asked for New York alone: citySwitchingAction holds that city back until the bought parts equal
// the total.
bool shipComplete() {
    TkShip* ship = TkShip::getInstance();
    return ship->getBoughtParts() == ship->getTotalParts();
}

// The session file serves as the mark of a city already visited. With it citySwitchingAction
// starts the train as a return trip, and showUnlockCityIcon leaves the city out.
bool sessionFileExists(const CityEntity* city) {
    return FileManager::getInstance()->isFileExist(city->getSessionFilePath());
}

}  // namespace

// Null outside 1 to 5. Callers put the result through dynamic_cast, which passes null on, so one
// test covers both a bad id and a button of another type.
engine::MenuItem* AlertViewController::cityButton(int city) const {
    return validCity(city) ? cityButtons[city - 1] : nullptr;
}

// ---- the map

void AlertViewController::showCitySwitchingAlert(engine::Dictionary*) {
    engine::logDebug("AlertViewController::showCitySwitchingAlert");
    GameController* game = GameController::getInstance();
    game->saveGameProgress(false);
    // The frames have to be in the cache before the back button and the city pictures below are
    // made from frame names.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("CityChangePics/cityswitching.plist",
                                                                     "CityChangePics/cityswitching.png");

    engine::Sprite* background = engine::Sprite::create("CityChangePics/city_Bg_Combo_960x640.png");
    scaleAccordingToDevice(background);
    // The device factors were made for a taller picture than ours (at 960 they leave it 541 high):
    // the map covers the window, so the circus never shows above or below it.
    const Size picture = background->getContentSize(), win = windowSize();
    // An empty picture would mean dividing by zero. The axes are raised separately: a 960 by 640
    // picture in a 1024 by 768 window gets at least 1.067 across and 1.2 up, so its proportions
    // may change.
    if (picture.width > 0 && picture.height > 0) {
        background->setScaleX(std::max(background->getScaleX(), win.width / picture.width));
        background->setScaleY(std::max(background->getScaleY(), win.height / picture.height));
    }
    background->setPosition(Point(getContentSize().width / 2, getContentSize().height / 2));
    addChild(background);
    cityBackground = background;
    // This is the unscaled size. The back button and the cities are children of the background, so
    // they are placed in its own coordinates and grow with it.
    const Size bg = background->getContentSize();

    engine::Sprite* backNormal = engine::Sprite::createWithSpriteFrameName("cityBack.png");
    engine::Sprite* backSelected = engine::Sprite::createWithSpriteFrameName("cityBack.png");
    if (!backNormal) backNormal = engine::Sprite::create();
    if (!backSelected) backSelected = engine::Sprite::create();
    // Both states use the same frame, so the lower opacity is what shows the press.
    backSelected->setOpacity(155);
    engine::MenuItemSprite* back = engine::MenuItemSprite::create(
        backNormal, backSelected, this, engine::menuSelector(&AlertViewController::cancelButtonAction));
    const Size backSize = back->getContentSize();
    back->setPosition(Point(bg.width - backSize.width / 2 - 5, bg.height - backSize.height / 2 - 5));
    engine::Menu* backMenu = engine::Menu::create({back});
    backMenu->setPosition(Point(0, 0));
    background->addChild(backMenu);
    backButtonMenu = backMenu;

    std::vector<engine::MenuItem*> items;
    for (int city = 1; city <= 5; ++city) {
        engine::Sprite* normal = cityPicture(city, false);
        engine::Sprite* selected = cityPicture(city, true);
        // Tapping the city the player is already in acts like Back. The other buttons share one
        // handler, which learns the destination from the tag set below.
        auto selector = city == game->currentCityId ? engine::menuSelector(&AlertViewController::cancelButtonAction)
                                                    : engine::menuSelector(&AlertViewController::citySwitchingAction);
        engine::MenuItemSprite* button = engine::MenuItemSprite::create(normal, selected, this, selector);
        button->setTag(city);
        const Size s = button->getContentSize();
        const float cx = bg.width / 2, cy = bg.height / 2;
        // Each button stands off the picture's centre by fractions of its own size. With a 960 by
        // 640 background and a 200 by 120 button, Rome lands at (480 + 50, 320 - 60), that is
        // (530, 260).
        switch (city) {
            case 1: button->setPosition(Point(cx + s.width / 4, cy - s.height / 2)); break;
            case 2: button->setPosition(Point(cx - s.width / 2 - 15, cy - 2 * s.height / 3)); break;
            case 3: button->setPosition(Point(cx - s.width / 2 - 10, cy + s.height / 4)); break;
            case 4: button->setPosition(Point(cx + s.width, cy - s.height / 2)); break;
            default: button->setPosition(Point(cx + s.width / 2 + 10, cy + s.height / 4)); break;
        }
        if (picturesScaled(city)) normal->setScale(0.9f);
        if (city == 4) button->setScale(0.9f);
        cityButtons[city - 1] = button;
        items.push_back(button);
    }
    newYorkButton = cityButtons[4];
    engine::Menu* menu = engine::Menu::createWithItems(items);
    menu->setPosition(Point(0, 0));
    background->addChild(menu);
    cityMenu = menu;

    UILayer* hud = game->hud;
    // This has to come after the buttons are built, as the call highlights one and may start the
    // train, which disables them. The flag is cleared afterwards because citySwitchingAction reads
    // targetCity only while it is set, and a null sender has no tag to fall back on.
    if (hud && hud->goToCity) {
        citySwitchingAction(nullptr);
        hud->goToCity = false;
    }
}

// Opens the map with the trip already chosen. The flag must be set before the map is built, since
// showCitySwitchingAlert looks at it as its last step. targetCity is not set here, so the hud must
// hold it beforehand.
void AlertViewController::otherCityObjectAction(engine::Ref*) {
    engine::logDebug("AlertViewController::otherCityObjectAction");
    removePanel();
    if (UILayer* hud = GameController::getInstance()->hud) hud->goToCity = true;
    showCitySwitchingAlert(nullptr);
}

// Finds the destination, marks its button, then takes one of three ways: the unlocks-at-level
// notice, the train (0 for a return, 1 for a first arrival), or the message about missing ship
// pieces.
void AlertViewController::citySwitchingAction(engine::Ref* sender) {
    engine::logDebug("AlertViewController::citySwitchingAction");
    // Held from the start of the ride until switchCity. Without it a second call could start
    // another train, and each train ends in a switch.
    if (citySwitchLock) return;
    GameController* game = GameController::getInstance();
    UILayer* hud = game->hud;
    // Stays 0 if neither the hud nor the sender names a city, and validCity then ends the method.
    int city = 0;
    if (hud && hud->goToCity)
        city = hud->targetCity;
    else if (auto* node = dynamic_cast<engine::Node*>(sender))
        city = node->getTag();
    if (!validCity(city)) return;
    // The selected picture becomes the normal one, so the city stays highlighted after the finger
    // lifts. removeUnlockCityAlert puts the plain picture back.
    if (auto* button = dynamic_cast<engine::MenuItemSprite*>(cityButton(city))) {
        engine::Sprite* picture = cityPicture(city, true);
        // A new sprite starts at full scale, so the reduction made when the map was built has to
        // be repeated on each replacement.
        if (picturesScaled(city)) picture->setScale(0.9f);
        button->setNormalImage(picture);
    }
    // switchCity runs at the end of the ride with a null argument and takes the destination from
    // here.
    tappedCity = city;

    CityEntity* record = cityRecord(city);
    if (!record) return;
    const int level = GameScoreDetails::getInstance()->getCurrentLevel();
    const bool newYork = city == 5;
    bool shortfall = false;
    // Say New York unlocks at level 10 and the ship is unfinished. Level 3 gets the level notice,
    // level 7 the ship message, and level 10 the ship message too unless a session file exists,
    // because that test comes first and skips the ship. At level 7 with a finished ship it is the
    // level notice again.
    if (level < record->getUnlockedAtLevel()) {
        if (newYork && level > 4 && !shipComplete())
            shortfall = true;
        else
            showUnlockAlertForCity(record);
    } else if (sessionFileExists(record)) {
        citySwitchAnimation(0);
    } else if (newYork && !shipComplete()) {
        shortfall = true;
    } else {
        citySwitchAnimation(1);
    }
    if (!shortfall) return;
    engine::Dictionary* data = engine::Dictionary::create();
    // In these calls the text comes first and the key second.
    data->setString("NEW YORK", "alertTitle");
    data->setString("You need to collect all the ship pieces to unlock the NEW YORK.", "message");
    data->setString("Ship Completion", "compare");
    showMoneyDeficiencyAlert(data);
}

// ---- the unlocks-at-level notice

void AlertViewController::showUnlockAlertForCity(engine::Ref* ref) {
    auto* city = dynamic_cast<CityEntity*>(ref);
    if (!city) return;
    engine::logDebug("AlertViewController::showUnlockAlertForCity %s", city->getCityName().c_str());
    // Both menus are hidden so the map cannot be tapped behind the notice. removeUnlockCityAlert
    // shows them again, so the notice has to be closed through it.
    if (cityMenu) cityMenu->setVisible(false);
    if (backButtonMenu) backButtonMenu->setVisible(false);
    m_alertType = AlertTypeUnlocksAtLevel;

    const Size win = windowSize();
    const float W = win.width;
    const bool wide = W == 1280 || W == 1024;
    // At 480 the panel is the large frame drawn at half size, so the texts it scales take the
    // large sizes and slots too (0.55 of the sizes, halved again, left 9 px letters); the title
    // keeps its size whatever the panel's scale, so it keeps 0.55.
    float titleK = W == 480 ? 0.55f : W / 960;
    // The int casts below drop fractions. At 480 by 320 the name is 38 and the title 22; at 960 by
    // 640 they are 38 and 40; at 1280 wide the name is 50, from 50.67, while the title has its own
    // fixed size.
    float k = W == 480 ? 1.0f : W / 960;
    int nameSize = 0;
    // These heights override whatever the width chose, including k, which also sizes the level
    // line further down: floor(0.7 * 34) is 23.
    if (win.height == 480 || win.height == 540) {
        nameSize = 26;
        k = titleK = 0.7f;
    } else {
        nameSize = static_cast<int>(k * 38);
    }

    PlexaCustomSprite* panel = createAlertBGForQuest(kQuestFile, kNoticeFrame, false, false);
    // The purchase panel carries the same tag, which is why removeUnlockCityAlert can close either
    // one.
    panel->setTag(kCityPurchasePanelTag);

    if (auto slot = slotRect(panel, -50, kNoticeFrame)) {
        // The slot as it stands centres the title at every width (moved and widened, it stood
        // right of the centre on the widest windows).
        showLabelForQuestDescription("CITY UNLOCK", panel, kYellow, *slot, engine::TextHAlignment::Center, kTitleFont,
                                     wide ? 32 : static_cast<int>(titleK * 40));
    }
    const std::string picturePath =
        DeviceHandler::getInstance()->getCachePath() + "Images" + "/" + city->getCityCode() + "_1.png";
    auto pictureSlot = slotRect(panel, -51, kNoticeFrame);
    // Both the cached picture and its slot are needed; if one is missing, the activity indicator
    // stands in its place.
    if (Utility::doesFileExist(picturePath) && pictureSlot) {
        engine::Sprite* picture = engine::Sprite::create(picturePath);
        const Size size = picture->getContentSize();
        // The slot's own y: the layout places the picture's slot for it.
        picture->setPosition(Point(pictureSlot->x + size.width / 2, pictureSlot->y + size.height / 2));
        panel->addChild(picture, kPictureZOrder);
    } else {
        showActivityIndicator(panel, Point(100, 100));
    }
    engine::MenuItemImage* ok = createMenuItem("Alerts/Alert_Ok.png", "Alerts/Alert_Ok.png", this,
                                               engine::menuSelector(&AlertViewController::removeUnlockCityAlert));
    // Anchored at its bottom edge, the button starts exactly at y 10. okTop below counts on that.
    ok->setAnchorPoint(Point(0.5f, 0));
    ok->setPosition(Point(panel->getContentSize().width / 2, 10));
    // The city travels on the button so that removeUnlockCityAlert knows whose picture to restore.
    ok->setUserObject(city);

    // The frame's slots put the name over the picture's foot and the two halves of "Unlocks at
    // Level N" on different lines: the name goes centred under the picture, and the two halves
    // follow on one line, centred, between the name and the OK button.
    const Size panelSize = panel->getContentSize();
    // The space between the button's top and the picture's foot is halved. With a button 60 high
    // and a foot at 170, okTop is 70 and split 120: the name box runs from 120 to 166, and the
    // level line is centred at 95.
    const float okTop = 10 + ok->getContentSize().height;
    const float foot = pictureSlot ? static_cast<float>(pictureSlot->y) : panelSize.height / 2;
    const float split = okTop + (foot - okTop) / 2;
    const float margin = 30;
    // The slot is tested only for being there; the name's place comes from the split above.
    if (slotRect(panel, -52, kNoticeFrame)) {
        // When the picture's foot comes close to the button the height would turn negative, so it
        // stops at zero.
        const Size box(panelSize.width - 2 * margin, std::max(0.0f, foot - 4 - split));
        engine::Label* name = createLabel(city->getCityName(), kCooper, nameSize, box, kYellow);
        name->setVerticalAlignment(engine::TextVAlignment::Center);
        name->setPosition(Point(std::round(panelSize.width / 2), std::round(split + box.height / 2)));
        panel->addChild(name, kLabelZOrder);
    }
    if (slotRect(panel, -54, kNoticeFrame) && slotRect(panel, -53, kNoticeFrame)) {
        // One size for both halves keeps them on one baseline.
        float size = W == 1280 ? 32 : (W == 1024 ? 28 : std::floor(k * 34));
        engine::Label* unlocks = engine::Label::create("Unlocks at", kCooper, size);
        engine::Label* level =
            engine::Label::create("Level " + std::to_string(city->getUnlockedAtLevel()), kCooper, size);
        // Captures by reference, so each call measures the labels at their present size. The gap
        // between the halves is 0.3 of the font size, 10.2 at size 34.
        auto lineWidth = [&] {
            return unlocks->getContentSize().width + size * 0.3f + level->getContentSize().width;
        };
        // Shrinks both halves a point at a time until the line fits with 30 free on each side.
        // Size 10 is the floor, which also guarantees that the loop ends.
        while (lineWidth() > panelSize.width - 2 * margin && size > 10) {
            size -= 1;
            unlocks->setFontSize(size);
            level->setFontSize(size);
        }
        unlocks->setColor(kWhite);
        level->setColor(kYellow);
        // Measured after the loop, since the width depends on the final size. In a panel 500 wide
        // a line of 300 starts at 100, and the level label, anchored at its right edge, ends at
        // 400.
        const float x = std::round((panelSize.width - lineWidth()) / 2);
        const float y = std::round((okTop + split) / 2);
        unlocks->setAnchorPoint(Point(0, 0.5f));
        level->setAnchorPoint(Point(1, 0.5f));
        unlocks->setPosition(Point(x, y));
        level->setPosition(Point(std::round(x + lineWidth()), y));
        panel->addChild(unlocks, kLabelZOrder);
        panel->addChild(level, kLabelZOrder);
    }
    engine::Menu* menu = engine::Menu::create({ok});
    menu->setPosition(Point(0, 0));
    panel->addChild(menu, kMenuZOrder);
}

// Closes both the level notice and the purchase panel. A sender without a city skips the picture,
// but the panel still goes and the map's menus still return.
void AlertViewController::removeUnlockCityAlert(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    auto* city = item ? dynamic_cast<CityEntity*>(item->getUserObject()) : nullptr;
    engine::logDebug("AlertViewController::removeUnlockCityAlert %s", city ? city->getCityName().c_str() : "");
    if (city) {
        const int id = city->getCityID();
        if (auto* button = dynamic_cast<engine::MenuItemSprite*>(cityButton(id))) {
            engine::Sprite* picture = cityPicture(id, false);
            if (picturesScaled(id)) picture->setScale(0.9f);
            button->setNormalImage(picture);
        }
    }
    removePanel(kCityPurchasePanelTag);
    if (cityMenu) cityMenu->setVisible(true);
    if (backButtonMenu) backButtonMenu->setVisible(true);
}

// ---- the train

void AlertViewController::citySwitchAnimation(int firstArrival) {
    engine::logDebug("AlertViewController::citySwitchAnimation %d", firstArrival);
    // From here until switchCity the map offers no way out: Back is hidden, the cities are
    // disabled and citySwitchLock turns away direct calls.
    if (backButtonMenu) backButtonMenu->setVisible(false);
    for (engine::MenuItem* button : cityButtons)
        if (button) button->setEnabled(false);
    GameController* game = GameController::getInstance();
    // Counted at departure and for first visits alone. showUnlockCityIcon uses the total to work
    // out which city comes next.
    if (firstArrival == 1 && game->hud) game->hud->citiesOpenedByTravelling += 1;

    // Without a map background the alert itself carries the label and the train.
    engine::Node* background = cityBackground ? cityBackground : this;
    loadingLabel = engine::Label::create("Loading", kCooper, 36);
    loadingLabel->setColor(kYellow);
    loadingLabel->setPosition(
        Point(background->getContentSize().width / 2, loadingLabel->getContentSize().height));
    background->addChild(loadingLabel, 3);
    // Repeats through the ride; switchCity unschedules the same selector.
    schedule(engine::scheduleSelector(&AlertViewController::startLoadingTextAnimation), kLoadingSeconds);

    removePanel();
    DeviceHandler* device = DeviceHandler::getInstance();
    device->playEffect(device->getCachePath() + "Images" + "/Train_Whistle.mp3");
    citySwitchLock = true;

    const float W = windowSize().width;
    engine::Sprite* trainSprite = engine::Sprite::createWithSpriteFrameName("Train.png");
    if (!trainSprite) trainSprite = engine::Sprite::create();
    trainSprite->setVisible(true);
    trainSprite->setPosition(Point(-W, trainSprite->getContentSize().height / 2 + 11));

    TkBaseScrollLayer* clip = TkBaseScrollLayer::create();
    // In the background's coordinates the layer spans x 35 to 927 and y 120 to 505. The train is
    // its child, so the train's positions count from the layer's corner, not the window's.
    clip->setContentSize(Size(892, 385));
    clip->setPosition(Point(35, 120));
    background->addChild(clip, 2);
    clippingScrollLayer = clip;
    PlexaCustomSprite* track = createSprite("Alerts/Track_optim", 1);
    track->setPosition(Point(0, 0));
    clip->addChild(trainSprite, 3);
    train = trainSprite;

    startGroupCharacAnimation(trainSprite);
    startPenguinesAnimation(trainSprite);
    startSmokeAnimation(trainSprite);
    startLumaroAnimation(trainSprite);
    startGruskoAnimation(trainSprite);

    const float endX = W == 480 ? 3 * W : 2 * W;
    // The steps run strictly in turn: the train arrives, its animations stop, and only then is the
    // city replaced. The lambdas hold plain pointers, so the alert and the train must both last
    // until the move is over.
    trainSprite->runAction(engine::Sequence::create(
        engine::MoveTo::create(kTrainSeconds, Point(endX, trainSprite->getPositionY())),
        engine::CallFunc::create([this, trainSprite] { stopAllAnimation(trainSprite); }),
        engine::CallFunc::create([this] { switchCity(nullptr); })));
}

void AlertViewController::switchCity(engine::Ref*) {
    engine::logDebug("AlertViewController::switchCity %d", tappedCity);
    // cancelButtonAction below may drop the last reference to this alert, yet members are still
    // called after it. The release at the end balances this, so an early return added in between
    // would leak the alert.
    retain();
    citySwitchLock = false;
    unschedule(engine::scheduleSelector(&AlertViewController::startLoadingTextAnimation));
    for (engine::MenuItem* button : cityButtons)
        if (button) button->setEnabled(true);

    GameController* game = GameController::getInstance();
    UILayer* hud = game->hud ? game->hud : UILayer::getLayer();
    // The costs go in as negative amounts and are then zeroed, so a later switch does not charge
    // them again.
    hud->updateScore(-cityTicketCost, -cityBananaCost, 0, 0);
    cityTicketCost = cityBananaCost = 0;
    // Saved after the charge but while currentCityId and the object list still belong to the city
    // being left. Moved further down, it would run with an emptied list and the new id.
    game->saveGameProgress(false);

    MapLayer* map = MapLayer::getInstance();
    BaseGameLayer* view = BaseGameLayer::getLayer();
    if (map->objectList) {
        for (engine::Ref* ref : *map->objectList) {
            auto* object = dynamic_cast<GameObject*>(ref);
            if (!object) continue;
            object->setMudPatchInVisible();
            // The mud patch hangs on the game layer rather than on its object, so removing the
            // object alone would leave it on the ground.
            if (engine::Sprite* mud = object->getMudPatch()) view->removeChild(mud, true);
            object->removeFromParentAndCleanup(true);
        }
        // Emptied after the loop, because removing entries inside it would alter the array being
        // walked.
        map->objectList->removeAllObjects();
    }

    // The id is kept in two places that must change together, and before the reloads below: the
    // plate's text comes from one and loadCityData takes the other. With an invalid tappedCity
    // both stay, and the present city is loaded again.
    if (validCity(tappedCity)) {
        game->currentCityId = tappedCity;
        GameScoreDetails::getInstance()->setCurrentCityID(tappedCity);
    }
    view->loadBackgroundImages();
    if (engine::Label* label = hud->getCityPlateLabel())
        label->setString(GameScoreDetails::getInstance()->getCurrentCity());
    map->loadCityData(game->currentCityId, true);
    QuestsController::getInstance()->updateQuests();
    cancelButtonAction(nullptr);

    // The first switch opens the movie and later ones show an advert. The flag lives on the game
    // controller, so it outlasts this alert.
    if (!game->citySwitchedOnce) {
        openSeeTheMovieInBrowser();
        game->citySwitchedOnce = true;
    } else {
        showChartBoostAdds("citySwitch");
    }
    release();
}

// ---- the new city on the level-up dialog

void AlertViewController::showUnlockCityIcon() {
    engine::logDebug("AlertViewController::showUnlockCityIcon");
    GameController* game = GameController::getInstance();
    engine::Array* cities = game->cityEntitiesArray;
    const int level = GameScoreDetails::getInstance()->getCurrentLevel();
    const int opened = game->hud ? game->hud->citiesOpenedByTravelling : 0;
    const Size win = windowSize();
    const bool small = win.width == 480;
    // d sets how far the centres stand from the corner and s the drawn size. In a 960 window a
    // picture 300 wide is centred at 860 and drawn 150 wide, from 785 to 935.
    const float d = small ? 6 : 3, s = small ? 0.25f : 0.5f;
    bool levelCityShown = false;
    // A missing array counts as 0 and the loop does not run. With seven entries it goes from index
    // 5 down to 1; with fewer than three nothing is shown.
    const int count = cities ? static_cast<int>(cities->count()) : 0;
    // The first entry and the last ("All") never show.
    for (int i = count - 2; i >= 1; --i) {
        auto* city = cities->objectAtIndexAs<CityEntity>(static_cast<std::size_t>(i));
        if (!city || !city->getIsActive() || level < city->getUnlockedAtLevel() || sessionFileExists(city)) continue;
        const bool atThisLevel = city->getUnlockedAtLevel() == level;
        // With one city opened by travelling, this picks id 2. The walk runs from the end of the
        // array, so a city unlocked at exactly this level suppresses only travel candidates at
        // lower indexes.
        const bool nextByTravel = city->getCityID() == opened + 1 && !levelCityShown;
        if (!atThisLevel && !nextByTravel) continue;
        const std::string folder = std::string("DefaultResources") + "/" + "Images" + "/" + city->getCityCode();
        const std::string cityFile = folder + "_3.png", glowFile = folder + "_2.png";
        engine::FileUtils* files = engine::FileUtils::getInstance();
        if (!files->isFileExist(cityFile) || !files->isFileExist(glowFile)) {
            engine::log("AlertViewController: no pictures for city %s", city->getCityCode().c_str());
            continue;
        }
        engine::Sprite* picture = engine::Sprite::create(cityFile);
        engine::Sprite* glow = engine::Sprite::create(glowFile);
        const Size ps = picture->getContentSize(), gs = glow->getContentSize();
        picture->setScale(s);
        picture->setPosition(Point(win.width - ps.width / d, win.height - ps.height / d));
        // Drawn whole, the glow centred a third of its size in from the corner hung a sixth of it
        // past the window's top and right edges: it is drawn as large as that corner holds, a
        // thin halo around the city.
        glow->setScale(std::min(1.0f, 1.8f / d));
        // At d = 3 the glow's scale is 0.6: 300 wide, it is centred at 860 of 960 and ends at 950,
        // inside the edge.
        glow->setPosition(Point(win.width - gs.width / d, win.height - gs.height / d));
        // Added before the picture so that it is drawn beneath it.
        addChild(glow);
        addChild(picture);
        unlockCityGlowAnimation(picture, glow);
        if (atThisLevel) levelCityShown = true;
    }
    engine::logDebug("AlertViewController::showUnlockCityIcon current city %s",
                GameScoreDetails::getInstance()->getCurrentCity().c_str());
}

// Each sprite's current scale is taken as the top of its pulse, so the caller must set the scale
// first. A picture at 0.5 shrinks to 0.48 and returns, once a second, without drifting. Either
// argument may be null.
void AlertViewController::unlockCityGlowAnimation(engine::Sprite* picture, engine::Sprite* glow) {
    if (picture) {
        const float scale = picture->getScale();
        picture->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, scale - 0.02f), engine::ScaleTo::create(0.5f, scale))));
    }
    if (glow) {
        const float scale = glow->getScale();
        glow->setOpacity(255);
        // Both sequences last one second, which keeps them in step: the glow is faintest, at
        // opacity 80, just when it is smallest.
        glow->runAction(engine::RepeatForever::create(engine::Spawn::create(
            engine::Sequence::create(engine::ScaleTo::create(0.5f, scale - 0.02f), engine::ScaleTo::create(0.5f, scale)),
            engine::Sequence::create(engine::FadeTo::create(0.5f, 80), engine::FadeTo::create(0.5f, 255)))));
    }
}

// ---- the city purchase (built, though the game's flow never asks for it)

void AlertViewController::showUnlockCityAlert(engine::Ref* ref) {
    auto* city = dynamic_cast<CityEntity*>(ref);
    engine::logDebug("AlertViewController::showUnlockCityAlert");
    if (cityMenu) cityMenu->setVisible(false);
    if (backButtonMenu) backButtonMenu->setVisible(false);
    PlexaCustomSprite* panel = createAlertBG(kQuestFile, kPurchaseFrame, false, true);
    panel->setTag(kCityPurchasePanelTag);
    const Size size = panel->getContentSize();
    auto label = [&](const std::string& text, const engine::Color3B& colour, int fontSize, Point at) {
        engine::Label* l = engine::Label::create(text, kCooper, static_cast<float>(fontSize));
        l->setColor(colour);
        l->setPosition(at);
        panel->addChild(l, kLabelZOrder);
        return l;
    };
    label("Unlock City", kYellow, 36, Point(size.width / 2, size.height * 0.88f));
    label("Rome", kWhite, 24, Point(size.width * 0.3f, size.height * 0.7f));
    label("Paris", kWhite, 24, Point(size.width * 0.7f, size.height * 0.7f));
    // Without a city the panel still gets its title, names and Cancel, but no prices, level text
    // or buy buttons.
    if (city) {
        const struct {
            const char* icon;
            int price;
            float x;
        } prices[] = {{"Alerts/Expansion_Tickets.png", city->getCostInTickets(), 0.3f},
                      {"Alerts/Banana.png", city->getCostInBananas(), 0.7f}};
        for (const auto& p : prices) {
            engine::Sprite* icon = engine::Sprite::create(p.icon);
            // In a panel 600 wide the ticket column is at 180: the icon stands at 140 and its
            // price at 200.
            icon->setPosition(Point(size.width * p.x - 40, size.height * 0.5f));
            panel->addChild(icon, kLabelZOrder);
            label(std::to_string(p.price), kBlack, 28, Point(size.width * p.x + 20, size.height * 0.5f));
        }
    }
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Point(0, 0));
    panel->addChild(menu, kMenuZOrder);
    const int level = GameScoreDetails::getInstance()->getCurrentLevel();
    if (city && level < city->getUnlockedAtLevel()) {
        label("Unlocks at Level " + std::to_string(city->getUnlockedAtLevel()), kYellow, 26,
              Point(size.width / 2, size.height * 0.3f));
    } else if (city) {
        // Both buttons call the same handler and carry the same city, so the tag is what tells
        // them apart: 10 stands under the ticket price, 11 under the banana price.
        for (int tag : {10, 11}) {
            engine::MenuItemImage* buy =
                createMenuItem("Alerts/Buy_Expansion.png", "Alerts/Buy_Expansion.png", this,
                               engine::menuSelector(&AlertViewController::confirmFromUserBeforeBuyingItemForCity));
            buy->setTag(tag);
            buy->setUserObject(city);
            buy->setPosition(Point(size.width * (tag == 10 ? 0.3f : 0.7f), size.height * 0.3f));
            menu->addChild(buy);
        }
    }
    engine::MenuItemImage* cancel = createMenuItem("Alerts/Alert_Cancel.png", "Alerts/Alert_Cancel.png", this,
                                                   engine::menuSelector(&AlertViewController::removeUnlockCityAlert));
    cancel->setAnchorPoint(Point(0.5f, 0));
    cancel->setPosition(Point(size.width / 2, 8));
    if (city) cancel->setUserObject(city);
    menu->addChild(cancel);
    // The layout above uses the panel's unscaled size, and this scales all of it at once: 0.5 in a
    // 480 window, 1.33 at 1280.
    panel->setScale(windowSize().width / 960);
}
