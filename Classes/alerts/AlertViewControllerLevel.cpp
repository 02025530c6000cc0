// The level dialogs: the level-up celebration, drawn straight on the dialog layer, and the notice
// that an item of the shop unlocks at a later level.
#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "alerts/AlertViewController.h"
#include "catalogue/BaseEntity.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "layout/PlexaCustomSprite.h"
#include "map/BaseGameLayer.h"
#include "map/MapLayer.h"
#include "net/FacebookHandler.h"
#include "net/JavaBridge.h"
#include "progress/LevelsController.h"
#include "progress/QuestsController.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/FileManager.h"
#include "shell/GameController.h"

using engine::Point;
using engine::Size;

namespace {

constexpr const char* kTitleFont = "Fonts/FOO.ttf";
constexpr const char* kCooper = "AboutUs/CooperBlackStd.ttf";
// Compared for equality when the level-up dialog closes, so the ship tutorial starts on reaching
// exactly this level and not on later ones.
constexpr int kShipLevel = 5;
// Further unlocked items are left out without any hint on screen.
constexpr std::size_t kMaxShownItems = 4;
// Half the height of the level-up backdrop's frame, as a share of the backdrop's.
constexpr float kFrameShare = 0.39f;
// The backdrop's "LEVEL UP!" badge: its centre at this share of the backdrop's width (half its
// height up), its radius this share of the backdrop's height.
constexpr float kBadgeAt = 0.2f, kBadgeRadius = 0.2f;
// The unlocked items' names: letters of at least this many window pixels, so they read on the
// half-size window, where the boxes are drawn at half scale.
constexpr float kItemNamePixels = 11.5f;
// The reward row and its heading, as shares of the window's height. On the windows wider than
// 3:2 (800 x 480, 854 x 480, 1024 x 600) the boxes, scaled by the width, reach lower: the amounts
// under them ran into "UNLOCKED ITEMS" and the heading into the boxes, so the row stands a little
// higher there, its heading clear above it.
bool wideAndLow(float width) { return width == 800 || width == 854 || width == 1024; }
// On a window 800 by 480 the row stands at 276 instead of 264, and its heading at about 317
// instead of 298. The two shares belong together: moving one alone changes the gap between them.
float rewardRowShare(float width) { return wideAndLow(width) ? 0.575f : 0.55f; }
float rewardsHeadingShare(float width) { return wideAndLow(width) ? 0.66f : 0.62f; }
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kWhite(255, 255, 255);

float windowWidth() { return engine::Director::getInstance()->getWinSize().width; }
Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

// Missing data counts as level 0, for which no number is drawn and no tutorial starts.
int levelOf(engine::Dictionary* data) { return data ? data->intForKey("level_id") : 0; }

// Only builds the name; callers test whether the file exists. The cache path has to end in a
// slash, since none is inserted before "Images/".
std::string itemPicture(const std::string& code) {
    return DeviceHandler::getInstance()->getCachePath() + "Images/" + code + "_1.png";
}

// The number's digits go on the backdrop's badge, under its "LEVEL UP!": drawn where the number
// view puts them (the middle of the window), they float beside the rewards, far from the badge.
void standOnBadge(engine::Node* layer, engine::Node* background, const std::vector<engine::Node*>& before) {
    // The digits are the children that were not there when the caller copied the list, so nothing
    // else may be added to the layer between that copy and this call.
    std::vector<engine::Node*> digits;
    for (engine::Node* child : layer->getChildren())
        if (std::find(before.begin(), before.end(), child) == before.end()) digits.push_back(child);
    // A level below 1 draws no digits, and front() below needs at least one.
    if (digits.empty()) return;
    // The common box starts from the first digit and not from 0, which would stretch it to the
    // layer's corner and spoil its middle.
    float left = digits.front()->getBoundingBox().getMinX(), right = left;
    float bottom = digits.front()->getBoundingBox().getMinY(), top = bottom;
    for (engine::Node* digit : digits) {
        const engine::Rect r = digit->getBoundingBox();
        left = std::min(left, r.getMinX()), right = std::max(right, r.getMaxX());
        bottom = std::min(bottom, r.getMinY()), top = std::max(top, r.getMaxY());
    }
    const engine::Rect backdrop = background->getBoundingBox();
    const float radius = kBadgeRadius * backdrop.size.height;
    // The middle of the number goes 0.62 of the radius below the badge's centre. For a backdrop
    // box of 960 by 640 starting at x 0, the radius is 128 and the target is (192, 240.64).
    const Point centre(backdrop.getMinX() + kBadgeAt * backdrop.size.width,
                       backdrop.getMidY() - 0.62f * radius);
    // One shift for the whole group, from the middle of its common box to the target, so the
    // spacing showNumberView chose stays as it was.
    const float dx = centre.x - (left + right) / 2, dy = centre.y - (bottom + top) / 2;
    for (engine::Node* digit : digits)
        digit->setPosition(Point(digit->getPositionX() + dx, digit->getPositionY() + dy));
}

}  // namespace

// ---- level-up

void AlertViewController::levelUpAlert(engine::Dictionary* data) {
    m_alertType = AlertTypeLevelUp;
    // The dialog keeps its own reference, because levelUpOk and levelUpShare read the level long
    // after this method has returned. The new data is retained before the old is released, and
    // passing the same object again changes nothing.
    if (data != levelUpData) {
        if (data) data->retain();
        engine::safeRelease(levelUpData);
        levelUpData = data;
    }
    const Size win = windowSize();
    // Buttons shrink with narrow windows but do not grow beyond their own size: 0.5 at 480, 1 at
    // 960 and also at 1280.
    const float buttonScale = win.width > 960 ? 1.0f : win.width / 960.0f;

    engine::Sprite* background = engine::Sprite::create("Numbers/levelUpBg_unlocked.png");
    // Scaled before anything is measured against it: both the badge position and the frame's foot
    // are computed from the scaled backdrop.
    scaleAccordingToDevice(background, true);
    background->setPosition(Point(win.width / 2, win.height / 2));
    addChild(background);

    // Copied after the backdrop is added, or the backdrop itself would pass for a digit and be
    // moved onto its own badge.
    const std::vector<engine::Node*> beforeNumber = getChildren();
    showLevelNumber(levelOf(data));
    // Must come straight after the number and before the icons, rewards and items below, which
    // would otherwise be taken for digits too.
    standOnBadge(this, background, beforeNumber);
    showUnlockCityIcon();
    createLevelUprewardScreen(data);
    addUnlockedItemsNew(false, data, nullptr);

    if (engine::ParticleSystem* ring = engine::ParticleSystem::create("Numbers/ExplodingRing.plist")) {
        ring->setPosition(Point(getContentSize().width / 2, getContentSize().height * 0.63f));
        // The dialog keeps no pointer to the ring, so it has to remove itself when it has burnt
        // out.
        ring->setAutoRemoveOnFinish(true);
        addChild(ring, 10);
    }

    engine::MenuItemImage* ok =
        createMenuItem("Alerts/Alert_Ok.png", "Alerts/Alert_Ok.png", this,
                       engine::menuSelector(&AlertViewController::okButtonAction));
    engine::TextureCache::getInstance()->removeTextureForKey("Alerts/Alert_Ok.png");
    ok->setScale(buttonScale);
    // The buttons stand on the backdrop's frame, whose foot keeps about a tenth of the backdrop's
    // height clear: where the window shows the whole backdrop (960 x 640), 0.075 of the window's
    // height would hang them under the frame.
    const float frameFoot = win.height / 2 - kFrameShare * background->getContentSize().height * background->getScaleY();
    // Takes the higher of the two limits. In a window 640 high with a backdrop 640 high at 0.845,
    // the frame's foot is at about 109, so a button 60 high is centred at 139 and not at 48.
    auto footY = [&](const engine::Node* button) {
        return std::max(0.075f * win.height, frameFoot + button->getContentSize().height * buttonScale / 2);
    };
    ok->setPosition(Point(0.574f * win.width, footY(ok)));

    const std::string message = "My circus reached Level " + std::to_string(levelOf(data)) +
                                " in Tembolaria - Big Top Dreams. This means I'm helping Tavo and his Friends reach "
                                "New York faster. Login to the game and see how I have achieved this.";
    // Travels with the share button as its user object. Note the order of setString: the value
    // first, then the key. levelUpShare reads the text back under "message".
    engine::Dictionary* payload = engine::Dictionary::create();
    payload->setString(message, "message");
    payload->setString("levelUp", "shareType");
    engine::MenuItemImage* share = createMenuItem("Alerts/Share.png", "Alerts/Share.png", this,
                                                  engine::menuSelector(&AlertViewController::shareButtonAction));
    share->setScale(buttonScale);
    share->setUserObject(payload);
    // The width of the OK button is part of the sum, so a wider picture there pushes this one
    // away. With a window 960 wide and an OK button 100 wide: 662.4 + 100 + 48 = 810.4.
    share->setPosition(
        Point(0.69f * win.width + ok->getContentSize().width * buttonScale + 0.05f * win.width, footY(share)));

    engine::Menu* menu = engine::Menu::create();
    // With the menu at the origin, the button positions above count directly in the layer's
    // coordinates.
    menu->setPosition(Point(0, 0));
    menu->addChild(ok);
    menu->addChild(share);
    addChild(menu, 2500);

    DeviceHandler* device = DeviceHandler::getInstance();
    const std::string fanfare = device->getCachePath() + "Images" + "/fanfare3.wav";
    device->playEffect(fanfare);
    device->playEffect(fanfare);
}

void AlertViewController::createLevelUprewardScreen(engine::Dictionary* data) {
    if (!data) return;
    const int tickets = data->intForKey("ticketStubs");
    const int bananas = data->intForKey("gems");
    const int points = data->intForKey("points");
    // The number of boxes to draw, used to place the first one. Without any reward the heading is
    // left out as well.
    const int k = (tickets != 0) + (bananas != 0) + (points != 0);
    if (k == 0) return;
    const Size layer = getContentSize();
    engine::Label* heading = createLabelForQuestDescription("REWARDS", kTitleFont, 12, Size(), kYellow,
                                                            engine::TextHAlignment::Center);
    heading->setPosition(Point(0.71f * layer.width, rewardsHeadingShare(layer.width) * layer.height));
    addChild(heading, kLabelZOrder);

    // On windows narrower than 960 the steps shrink with the boxes: at 100 points on the
    // half-size window three boxes reach past the frame's rim.
    const float step = std::min(1.0f, layer.width / 960.0f);
    // Each further box moves the start 45 points left. For three boxes on a layer 960 wide, 681.6
    // - 90 gives 591 after the cut to a whole number, and the boxes stand at 591, 691 and 791. At
    // 480 they stand at 295, 345 and 395.
    float x = static_cast<float>(static_cast<int>(0.71f * layer.width - (k - 1) * 45 * step));
    const struct {
        int amount;
        const char* picture;
    } rewards[] = {{tickets, "ticketsIcon.png"}, {bananas, "Alerts/premiumCurrency.png"}, {points, "Alerts/Star.png"}};
    for (const auto& reward : rewards) {
        // Skipped before x moves on, so a missing reward leaves no gap. The test must match the
        // one that counted k.
        if (reward.amount == 0) continue;
        showRewardsIcons(x, data, reward.amount, reward.picture);
        x += 100 * step;
    }
}

void AlertViewController::showRewardsIcons(float x, engine::Dictionary*, int amount, const std::string& picture) {
    engine::Sprite* box = engine::Sprite::create("Numbers/rewardBox.png");
    // Icon and amount are added to the box and not to the layer, so they inherit this scale and
    // their positions count in the box's unscaled size.
    box->setScale(windowWidth() / 960.0f);
    box->setPosition(Point(x, rewardRowShare(getContentSize().width) * getContentSize().height));
    addChild(box, kLabelZOrder);
    const Size size = box->getContentSize();
    engine::Sprite* icon = engine::Sprite::create(picture);
    // Slightly below the middle: in a box 110 high the icon's centre is at 50 instead of 55.
    icon->setPosition(Point(size.width / 2, size.height / 2.2f));
    box->addChild(icon);
    engine::Label* label = createLabelForQuestDescription(std::to_string(amount), "Arial", 24, Size(), kWhite,
                                                          engine::TextHAlignment::Center);
    // A negative y puts the amount under the box: 22 below its lower edge for a box 110 high.
    label->setPosition(Point(size.width / 2, size.height / -5));
    box->addChild(label);
}

void AlertViewController::addUnlockedItemsNew(bool, engine::Dictionary* data, engine::Node*) {
    // A missing entry and one of another type both become null, and then not even the heading is
    // drawn.
    auto* entities = data ? dynamic_cast<engine::Array*>(data->objectForKey("entities")) : nullptr;
    const std::size_t total = entities ? entities->count() : 0;
    if (total == 0) return;
    const std::size_t shown = total < kMaxShownItems ? total : kMaxShownItems;
    const float width = windowWidth();
    const float scale = width / 960.0f;
    // How far the row starts left of its centre line: four items give 189, one gives 0. The early
    // return for no items also keeps this unsigned subtraction from wrapping around.
    const float offset = static_cast<float>((shown - 1) * 63);
    const Size layer = getContentSize();

    engine::Label* heading = createLabelForQuestDescription("UNLOCKED ITEMS", kTitleFont, 12, Size(), kYellow,
                                                            engine::TextHAlignment::Center);
    heading->setPosition(Point(0.71f * layer.width, 0.43f * layer.height));
    addChild(heading, kLabelZOrder);

    FileManager* files = FileManager::getInstance();
    float x = 0.71f * layer.width - offset * scale;
    for (std::size_t i = 0; i < shown; ++i) {
        auto* item = dynamic_cast<engine::Dictionary*>(entities->objectAtIndex(i));
        // An entry that is not a dictionary is passed over before x moves, so it leaves no hole,
        // although it was counted in the offset.
        if (!item) continue;
        engine::Sprite* box = engine::Sprite::create("Numbers/unlockedItemBg.png");
        box->setScale(scale);
        box->setPosition(Point(x, 0.33f * layer.height));
        addChild(box, kLabelZOrder);
        const Size size = box->getContentSize();
        // The next box follows edge to edge. Its drawn width is the picture's width times the
        // scale, since getContentSize ignores scaling.
        x += size.width * scale;

        const std::string path = itemPicture(item->stringForKey("code"));
        if (files->isFileExist(path)) {
            engine::Sprite* picture = engine::Sprite::create(path);
            engine::TextureCache::getInstance()->removeTextureForKey(path);
            // The map's pictures of the larger rides and tents are too big for the box at 0.6:
            // they shrink to stay inside its frame.
            const Size art = picture->getContentSize();
            float fitted = 0.6f;
            // The picture keeps at least 4 points of border on each side. In a 126 by 126 box, art
            // of 300 by 200 allows 0.39 by width and 0.59 by height, so 0.39 wins over 0.6. The
            // size test avoids dividing by zero.
            if (art.width > 0 && art.height > 0)
                fitted = std::min({fitted, (size.width - 8) / art.width, (size.height - 8) / art.height});
            picture->setScale(fitted);
            picture->setPosition(Point(size.width / 2, size.height / 2));
            box->addChild(picture);
        } else {
            // When the picture is not in the cache folder, the spinner takes its place in the box.
            showActivityIndicator(box, Point(size.width * 0.25f, size.height / 5.5f));
        }

        const std::string text = item->stringForKey("label");
        engine::logDebug("label = %s", text.c_str());
        // Under its box: at half scale the name is set larger (and may wrap to three lines), so
        // it hangs from the box's foot rather than standing centred below it.
        const int fontSize = std::max(width == 480 ? 18 : 14, static_cast<int>(std::ceil(kItemNamePixels / scale)));
        // The size is set in the box's scaled space: at 480 it is 23, because 11.5 / 0.5 exceeds
        // the minimum of 18, while at 960 the minimum of 14 holds. The zero height leaves the
        // number of lines open; only the width limits the text.
        engine::Label* label = createLabelForQuestDescription(text, "Arial", fontSize, Size(size.width - 8, 0),
                                                              kWhite, engine::TextHAlignment::Center);
        label->setAnchorPoint(Point(0.5f, 1));
        label->setPosition(Point(size.width / 2, -4));
        box->addChild(label);
    }
}

void AlertViewController::addUnlockedItems(int frame, engine::Dictionary* data, engine::Node* node) {
    auto* entities = data ? dynamic_cast<engine::Array*>(data->objectForKey("entities")) : nullptr;
    // Here the items go into a panel, so a missing node ends it too, besides missing or empty
    // entities.
    if (!entities || entities->empty() || !node) return;
    std::optional<RectVal> slot = slotRect(node, -24, frame);
    if (!slot) return;
    // The slot's y counts from the panel's top, so the slot ends at top minus its height. The
    // heading is centred in the slot and the boxes hang from that lower edge.
    const float top = node->getContentSize().height - slot->y;
    engine::Label* heading = createLabelForQuestDescription("UNLOCKED ITEMS", kTitleFont, 12, Size(), kYellow,
                                                            engine::TextHAlignment::Center);
    heading->setPosition(Point(slot->x + slot->width / 2.0f, top - slot->height / 2.0f));
    node->addChild(heading, kLabelZOrder);
    float x = static_cast<float>(slot->x);
    for (std::size_t i = 0; i < entities->count() && i < kMaxShownItems; ++i) {
        auto* item = dynamic_cast<engine::Dictionary*>(entities->objectAtIndex(i));
        if (!item) continue;
        engine::Sprite* box = engine::Sprite::create("Alerts/Item_Box.png");
        // Anchored at the top left, so x is the box's left edge and adding its width gives the
        // place of the next one.
        box->setAnchorPoint(Point(0, 1));
        box->setPosition(Point(x, top - slot->height));
        node->addChild(box, kLabelZOrder);
        x += box->getContentSize().width;
    }
}

void AlertViewController::levelUpCommon() {
    // Both ways out of the level-up dialog, OK and share, run these steps, so whatever every
    // level-up needs on closing belongs here.
    LevelsController::getInstance()->clearUnlockItemsArray();
    QuestsController::getInstance()->updateQuests();
    MapLayer::getInstance()->updateObjectsBubble();
}

void AlertViewController::levelUpOk() {
    GameController* game = GameController::getInstance();
    // Done on OK only; levelUpShare leaves the session timer as it is.
    game->unScheduleSessionTimer();
    levelUpCommon();
    releasePendingImage();
    showChartBoostAdds("levelUp");
    // Reads the data that levelUpAlert retained. It may be null, which counts as level 0 and skips
    // the tutorial.
    if (levelOf(levelUpData) == kShipLevel) {
        BaseGameLayer::getLayer()->loadBackgroundImages();
        // The interface layer may not exist yet; the tutorial starts all the same, only without
        // the flag. The flag is set first so that it already holds when the tutorial begins.
        if (game->hud) game->hud->freshShipTutorial = true;
        startShipTutorial();
    }
}

void AlertViewController::levelUpShare(engine::Dictionary* payload) {
    GameController* game = GameController::getInstance();
    levelUpCommon();
    // Without a payload only the post is skipped. The event, the cleanup and the tutorial check
    // still run, so the dialog closes in the same way.
    if (payload) FacebookHandler::getInstance()->postMessageOnWall(payload->stringForKey("message"));
    shareEvent("Facebook", "LevelUp");
    releasePendingImage();
    showChartBoostAdds("levelUp");
    if (levelOf(levelUpData) == kShipLevel) {
        BaseGameLayer::getLayer()->loadBackgroundImages();
        if (game->hud) game->hud->freshShipTutorial = true;
        startShipTutorial();
    }
}

// ---- unlocks at level

void AlertViewController::showUnlockAlertForQuest(engine::Ref* data) {
    // Anything that is not a BaseEntity becomes null, and the notice still appears, with an empty
    // name, level 0 and a spinner for the picture.
    auto* entity = dynamic_cast<BaseEntity*>(data);
    m_alertType = AlertTypeUnlocksAtLevel;
    const float width = windowWidth();
    const bool narrow = width == 480;
    const bool widest = width == 1280;
    // The half-size window gets 0.6 and not its true share of 0.5, which keeps the text legible: a
    // title of 28 becomes 16 there, 23 at 800. At 1280 the font sizes are given outright and s is
    // not used.
    const float s = narrow ? 0.6f : width / 960.0f;
    const int shift = narrow ? 50 : 0;
    const float widening = narrow ? 1.0f : 1.5f;

    // Frame 19 is named again in each slotRect call below; the ids are looked up within that
    // frame, so all of them must change together.
    PlexaCustomSprite* panel = createAlertBGForQuest("Alerts/questAlerts_optim", 19, false, false);
    panel->setTag(kPanelTag);
    const auto centred = engine::TextHAlignment::Center;
    const std::string label = entity ? entity->getLabel() : std::string();
    const int level = entity ? entity->getUnlockedAtLevel() : 0;
    // Each text depends on its own slot only, so a missing one costs that line and nothing else.
    if (auto slot = slotRect(panel, -50, 19)) {
        // Slot coordinates run downwards, so taking 15 off y moves the box up.
        const RectVal box = widest ? RectVal(slot->x - 20, slot->y - 15, slot->width + 50, slot->height + 20) : *slot;
        showLabelForQuestDescription("Unlock Alert", panel, kYellow, box, centred, kTitleFont,
                                     widest ? 30 : static_cast<int>(28 * s));
    }
    if (auto slot = slotRect(panel, -52, 19)) {
        // The name needs the larger box because showLabelForQuestDescription lays text out in half
        // of what it is given. At 960 a slot 200 wide is passed as 300, and the name wraps at 150.
        const RectVal box = widest ? RectVal(slot->x - 80, slot->y, slot->width * 2, slot->height * 2)
                                   : RectVal(slot->x + shift, slot->y, static_cast<int>(slot->width * widening),
                                             slot->height * 2);
        showLabelForQuestDescription(label, panel, kWhite, box, centred, kCooper,
                                     widest ? 24 : static_cast<int>(24 * s));
    }
    if (auto slot = slotRect(panel, -54, 19)) {
        const RectVal box = widest ? RectVal(slot->x, slot->y, slot->width + 50, slot->height) : *slot;
        showLabelForQuestDescription("Unlocks at", panel, kWhite, box, centred, kCooper,
                                     widest ? 22 : static_cast<int>(20 * s));
    }
    if (auto slot = slotRect(panel, -53, 19)) {
        const RectVal box = widest ? RectVal(slot->x + 30, slot->y, slot->width, slot->height) : *slot;
        showLabelForQuestDescription("Level " + std::to_string(level), panel, kYellow, box, centred, kCooper,
                                     widest ? 28 : static_cast<int>(32 * s));
    }

    const std::string path = itemPicture(entity ? entity->getCode() : std::string());
    // The entity is tested as well as the file, since without one the path was built from an empty
    // code.
    if (entity && FileManager::getInstance()->isFileExist(path)) {
        engine::Sprite* picture = engine::Sprite::create(path);
        if (auto slot = slotRect(panel, -51, 19)) {
            // The slot's own y, as the city notice on this frame takes it: the picture stands
            // between the title and the name.
            const Size size = picture->getContentSize();
            picture->setPosition(Point(slot->x + size.width / 2, slot->y + size.height / 2));
        }
        // Above the menu at 2500. If the slot is missing the picture is still added, at its
        // default position.
        panel->addChild(picture, 2502);
    } else {
        showActivityIndicator(panel, Point(100, 100));
    }

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Point(0, 0));
    panel->addChild(menu, 2500);
    // The button is centred by the panel's own width, as the menu sits at the panel's origin. It
    // leads to cancelButtonAction, not to okButtonAction as in the level-up dialog.
    addFootButton(menu, "Alerts/Alert_Ok.png", panel->getContentSize().width / 2, 10,
                  engine::menuSelector(&AlertViewController::cancelButtonAction), nullptr);
}
