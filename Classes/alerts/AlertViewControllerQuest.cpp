// The quest dialogs: the story page, the description with its task rows and finish-now button, and
// the completion page that pays the quest's reward.
#include <algorithm>
#include <cmath>
#include <string>

#include "alerts/AlertViewController.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "catalogue/CityEntity.h"
#include "catalogue/ProductsController.h"
#include "catalogue/ProductsEntity.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "layout/PlexaCustomSprite.h"
#include "map/BaseGameLayer.h"
#include "map/MapLayer.h"
#include "progress/Quest.h"
#include "progress/QuestsController.h"
#include "progress/Task.h"
#include "screens/TkShop.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/FileManager.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

using engine::Point;
using engine::Size;

int AlertViewController::m_vQuestDescriptionAlertQuestCityID = -1;

namespace {

constexpr const char* kQuestFile = "Alerts/questAlerts_optim";
constexpr const char* kTitleFont = "AboutUs/CooperBlackStd-Italic.ttf";
constexpr const char* kPlainFont = "Fonts/MyriadPro_Regular.ttf";
constexpr const char* kNumberFont = "AboutUs/CooperBlackStd.ttf";
constexpr const char* kLitterCode = "o251";
constexpr int kRowFrame = 3;
constexpr int kRowButtonSlot = -60;
constexpr int kRowPictureSlot = -9;
constexpr int kMaxRows = 3;
constexpr int kDialogLayerZ = 4500;
constexpr int kArrowTag = 100;       // the pointer arrow the map layer hangs on a row
constexpr float kArrowMargin = 2;    // between the bouncing arrow and the panel's edge
// The foot buttons of the description and completion pages rest under the reward amounts.
constexpr float kFootButtonScale = 0.75f;
// The foot buttons' lower edge: clear of the frame's rim (a fortieth of the frame's smaller side),
// so they stand on the panel.
constexpr float kFootY = 15;
// Above 480, where the rim's bevel is more than a pixel or two, the foot buttons stand a little
// higher and smaller, clear of the bevel and under the reward row's pictures (OK under XP's).
float footButtonScale(float width) { return width > 480 ? 0.58f : kFootButtonScale; }
// Half a rim (a fortieth of the frame's smaller side) above the rim's inner edge.
float footY(float width, const Size& frame) {
    return width > 480 ? 1.5f * std::min(frame.width, frame.height) / 40 + 0.5f : kFootY;
}
// The finish-now caption's letters in window pixels, at the least.
constexpr float kMinCaptionPixels = 13;
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kOrange(255, 127, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kRowText(16, 81, 112);

float windowWidth() { return engine::Director::getInstance()->getWinSize().width; }

RectVal widened(const RectVal& r, int dx, int dy, int dw, int dh) {
    return RectVal(r.x + dx, r.y + dy, r.width + dw, r.height + dh);
}

// A picture of the cache folder's "Images" folder by name, whose texture does not stay cached.
std::string imagePath(const std::string& name) {
    return DeviceHandler::getInstance()->getCachePath() + "Images/" + name;
}

// A long title at the widest window is set smaller so it keeps to its box.
int titleSizeFor(const std::string& label, int size) {
    return windowWidth() == 1280 && label.size() > 19 ? size - 2 : size;
}

// The quest label's title box, widened by the window width.
RectVal titleBox(const RectVal& slot, bool story) {
    const float width = windowWidth();
    if (story && width == 1024) return widened(slot, -80, 0, 200, 0);
    if (story && width == 1280) return widened(slot, -130, 0, 300, 0);
    if (!story && width == 1024) return widened(slot, -100, 0, 200, 0);
    // At 1280 the title's letters are taller than the slot: 10 taller about its middle.
    if (!story && width == 1280) return widened(slot, -100, -5, 200, 10);
    return widened(slot, -20, 0, 50, 0);
}

// A point of `from`, in the coordinates of `to`.
Point pointIn(engine::Node* from, Point point, engine::Node* to) {
    return to->convertToNodeSpace(from->convertToWorldSpace(point));
}

// The shared pointer arrow stands at the panel's width in the row's space, which for a row centred
// in the panel is past the panel's right edge. Here it rests over the row's last 7 hundredths,
// clear of the row's count, its bounce on the panel, smaller where the room there is short.
void keepArrowOnPanel(engine::Node* row, float panelWidth) {
    engine::Node* arrow = row->getChildByTag(kArrowTag);
    if (!arrow) return;
    const float bounce = MapLayer::getArrowMovementPtsBasedOnAngle(0, false).y;
    const float length = arrow->getContentSize().height;  // across, once turned
    const float width = row->getContentSize().width;
    const float reach = panelWidth - row->getPositionX() - kArrowMargin;
    const float room = reach - 0.93f * width - 2 * bounce;
    const float scale = length > 0 ? std::clamp(room / length, 0.5f, 1.0f) : 1.0f;
    const float x = reach - bounce - length * scale / 2, y = row->getContentSize().height / 2;
    arrow->stopAllActions();
    arrow->setScale(scale);
    arrow->setPosition(Point(x, y));
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(0.5f, Point(x + bounce, y)), engine::MoveTo::create(0.5f, Point(x - bounce, y)))));
}

}  // namespace

int AlertViewController::questIncome(Quest* quest, const char* key) {
    engine::Dictionary* income = quest ? quest->getIncome() : nullptr;
    return income ? income->intForKey(key) : 0;
}

engine::Sprite* AlertViewController::questCharacter(Quest* quest) {
    const std::string own = imagePath((quest ? quest->getCode() : std::string()) + "_2.png");
    const bool found = quest && FileManager::getInstance()->isFileExist(own);
    const std::string file = found ? own : "Alerts/Character.png";
    engine::Sprite* picture = engine::Sprite::create(file);
    engine::TextureCache::getInstance()->removeTextureForKey(file);
    return picture;
}

// ---- story page

void AlertViewController::showQuestStoryAlert(engine::Ref* data) {
    auto* quest = dynamic_cast<Quest*>(data);
    m_alertType = AlertTypeQuestStory;
    const float width = windowWidth();
    int titleSize = 15;
    if (width == 480) titleSize = 12;
    else if (width == 1024) titleSize = 22;
    else if (width == 1280) titleSize = 26;
    const int storySize = width == 480 ? 24 : 22;
    if (quest) quest->setIsUserReadsStory(true);

    PlexaCustomSprite* panel = createAlertBGForQuest(kQuestFile, 1, false, false);
    panel->setTag(kPanelTag);
    const Size panelSize = panel->getContentSize();

    // The character stands inside the frame's rim, left of the story's box, at its height on the panel.
    engine::Sprite* character = questCharacter(quest);
    const float rim = std::min(panelSize.width, panelSize.height) / 40 + 2;
    float characterScale = width == 1024 || width == 1280 ? 0.9f : 1.0f;
    const float artWidth = character->getContentSize().width;
    float room = artWidth * characterScale;
    if (auto box = slotRect(panel, -1, 1)) room = static_cast<float>(box->x) - rim - 4;
    if (artWidth > 0 && artWidth * characterScale > room) characterScale = std::max(0.0f, room) / artWidth;
    character->setScale(characterScale);
    character->setPosition(Point(rim + artWidth * characterScale / 2, panelSize.height * 0.8f));
    panel->addChild(character, 10);

    const std::string label = quest ? quest->getLabel() : std::string();
    if (auto slot = slotRect(panel, -2, 1)) {
        showLabelForQuestDescription(label, panel, kYellow, titleBox(*slot, true), engine::TextHAlignment::Center,
                                     kTitleFont, titleSizeFor(label, titleSize));
    }
    if (auto slot = slotRect(panel, -1, 1)) {
        // The story scales with the panel; its box is the slot's, centred on it.
        const Size box(static_cast<float>(slot->width), static_cast<float>(slot->height));
        engine::Label* story = createLabelForQuestDescription(quest ? quest->getQuestStory() : std::string(),
                                                              kPlainFont, storySize, box, kBlack,
                                                              engine::TextHAlignment::Center);
        story->setPosition(Point(slot->x + box.width / 2, panelSize.height - slot->y - box.height / 2));
        panel->addChild(story, 2700);
    }

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Point(0, 0));
    panel->addChild(menu, kMenuZOrder);
    addFootButton(menu, "Alerts/Next_Btn.png", panelSize.width - 90, kFootY,
                  engine::menuSelector(&AlertViewController::readDescription), quest);
}

// ---- description

void AlertViewController::questDescriptionAlert(engine::Ref* data) {
    auto* quest = dynamic_cast<Quest*>(data);
    m_alertType = AlertTypeQuestDescription;
    m_vQuestDescriptionAlertQuestCityID = quest ? quest->getQuestCityCode() : -1;
    const float width = windowWidth();
    int titleSize = 16, rewardsSize = 20;
    if (width == 480) titleSize = 12, rewardsSize = 12;
    else if (width == 800 || width == 854) titleSize = 18, rewardsSize = 20;
    else if (width == 1024) titleSize = 22, rewardsSize = 26;
    else if (width == 1280) titleSize = 26, rewardsSize = 28;

    engine::Array* tasks = quest ? quest->getTasks() : nullptr;
    const int n = tasks ? static_cast<int>(tasks->count()) : 0;
    int frame = 2, titleSlot = -3, rewardsSlot = -19;
    if (n == 2) frame = 4, titleSlot = -20, rewardsSlot = -12;
    if (n >= 3) frame = 5, titleSlot = -23, rewardsSlot = -22;
    const int rows = n < kMaxRows ? n : kMaxRows;

    PlexaCustomSprite* panel = createAlertBGForQuest(kQuestFile, frame, false, false);
    panel->setTag(kPanelTag);
    const Size panelSize = panel->getContentSize();
    const std::string label = quest ? quest->getLabel() : std::string();
    if (auto slot = slotRect(panel, titleSlot, frame)) {
        showLabelForQuestDescription(label, panel, kYellow, titleBox(*slot, false), engine::TextHAlignment::Center,
                                     kTitleFont, titleSizeFor(label, titleSize));
    }

    firstUnfinishedTask = -1;
    for (int i = 0; i < rows && firstUnfinishedTask < 0; ++i) {
        auto* task = dynamic_cast<Task*>(tasks->objectAtIndex(static_cast<std::size_t>(i)));
        if (task && !task->getIsTaskCompleted()) firstUnfinishedTask = i;
    }

    FileManager* files = FileManager::getInstance();
    for (int i = 0; i < rows; ++i) {
        auto* task = dynamic_cast<Task*>(tasks->objectAtIndex(static_cast<std::size_t>(i)));
        if (!task) continue;
        PlexaCustomSprite* row = getPlexaCustomSprite(kQuestFile, kRowFrame);
        panel->addChild(row, 2500);
        const Size rowSize = row->getContentSize();
        row->setPosition(Point(panelSize.width / 2 - rowSize.width / 2,
                               panelSize.height / 2 + (rows - 1) * 40 + 10 - 80 * i));
        if (i == firstUnfinishedTask) {
            MapLayer::getInstance()->arrowPointingOnObject(row);
            keepArrowOnPanel(row, panelSize.width);
        }

        // An invisible button over the row makes the whole row tappable.
        if (auto slot = slotRect(row, kRowButtonSlot, kRowFrame)) {
            const Size box(static_cast<float>(slot->width), static_cast<float>(slot->height));
            engine::Label* empty = engine::Label::create("", "Arial", 20, box, engine::TextHAlignment::Center);
            empty->setColor(engine::Color3B(95, 10, 10));
            engine::MenuItemLabel* button = engine::MenuItemLabel::create(
                empty, this, engine::menuSelector(&AlertViewController::questDescriptionButtonAction));
            button->setContentSize(box);
            button->setUserObject(task);
            button->setTag(i);
            button->setPosition(Point(slot->x + box.width / 2, rowSize.height - slot->y - box.height / 2));
            engine::Menu* menu = engine::Menu::create();
            menu->setPosition(Point(0, 0));
            menu->addChild(button);
            row->addChild(menu, 2503);
        }

        // The texts sit on the dialog layer over their row, right of the picture; their boxes keep
        // to the row at every panel scale.
        const float scale = panel->getScale();
        const bool widest = width == 1280;
        const float textLeft = 84, progressWidth = 90;
        const Size textBox(std::min(widest ? 350.0f : 250.0f, (rowSize.width - textLeft - progressWidth) * scale),
                           std::min(50.0f, rowSize.height * scale));
        const int textSize = width == 480 ? 11 : static_cast<int>(19 * (width / 960.0f));
        engine::Label* text = engine::Label::create(task->getDescription(), kPlainFont,
                                                    static_cast<float>(textSize), textBox,
                                                    engine::TextHAlignment::Left, engine::TextVAlignment::Center);
        text->setColor(kRowText);
        text->setAnchorPoint(Point(0, 0.5f));
        text->setPosition(pointIn(row, Point(textLeft, rowSize.height / 2), this));
        addChild(text, kDialogLayerZ);

        const Point progressAt = pointIn(row, Point(rowSize.width - progressWidth / 2, rowSize.height / 2), this);
        if (task->getCompletedActions() < task->getTotalActions()) {
            const std::string count =
                std::to_string(task->getCompletedActions()) + "/" + std::to_string(task->getTotalActions());
            const Size box(std::min(widest ? 90.0f : 50.0f, progressWidth * scale), std::min(60.0f, rowSize.height * scale));
            engine::Label* progress =
                engine::Label::create(count, kPlainFont, static_cast<float>(static_cast<int>(19 * (width / 960.0f))),
                                      box, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
            progress->setColor(kBlack);
            progress->setAnchorPoint(Point(0.5f, 0.5f));
            progress->setPosition(progressAt);
            addChild(progress, kDialogLayerZ);
        } else {
            engine::Sprite* check = engine::Sprite::create("Alerts/check.png");
            check->setPosition(progressAt);
            if (width == 480) check->setScale(0.5f);
            addChild(check, 2500);
        }

        // The task's picture, or a see-through stand-in with a spinner until the file arrives.
        if (auto slot = slotRect(row, kRowPictureSlot, kRowFrame)) {
            float shift = 0;
            if (width == 480) shift = 8;
            else if (width == 1024) shift = 12;
            else if (width != 800 && width != 854 && width != 960 && width != 1280) shift = 7;
            const Point centre(slot->x + slot->width / 2.0f - shift,
                               rowSize.height - slot->y - slot->height / 2.0f);
            const std::string path = imagePath(task->getIconName() + "_1.png");
            engine::Sprite* picture = nullptr;
            float pictureScale = 0.3f;
            if (files->isFileExist(path)) {
                picture = engine::Sprite::create(path);
                // Pictures of any size fill the picture box as the large art does at 0.3.
                const Size size = picture->getContentSize();
                if (size.width > 0 && size.height > 0)
                    pictureScale = std::min(slot->width / size.width, slot->height / size.height);
            } else {
                engine::log("%s file not found %s", "AlertViewController::questDescriptionAlert", path.c_str());
                picture = engine::Sprite::create("Business_Product_tranperent.png");
                showActivityIndicator(picture, Point(0, 0));
                pictureHolders->addObject(picture);
                picturePaths->addObject(engine::String::create(path));
            }
            engine::TextureCache::getInstance()->removeTextureForKey(path);
            picture->setPosition(centre);
            picture->setScale(pictureScale);
            row->addChild(picture, 2502);
        }
    }

    float headingY = 0;
    if (auto slot = slotRect(panel, rewardsSlot, frame)) {
        const int d = width == 480 && n == 1 ? 8 : 0;
        RectVal box = widened(*slot, -10, -d, 0, 0);
        // At 1024 the heading's size needs a box 20 wider than the 50 added, about the same middle.
        if (width == 1024) box = widened(*slot, -20, -d, 70, 20);
        else if (width == 1280) box = widened(*slot, -40, -d, 100, 20);
        engine::Label* heading = showLabelForQuestDescription("Rewards", panel, kOrange, box,
                                                              engine::TextHAlignment::Center, kTitleFont, rewardsSize);
        // The heading's text rests on its box's foot, clear of the finish-now button above it.
        heading->setVerticalAlignment(engine::TextVAlignment::Bottom);
        headingY = heading->getPositionY();
    }
    designRewardScreen(frame, questIncome(quest, "points"), questIncome(quest, "gems"), questIncome(quest, "ticketStubs"),
                       panel);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(Point(0, 0));
    panel->addChild(menu, kMenuZOrder);
    engine::MenuItemImage* readStory =
        addFootButton(menu, "Alerts/ReadStory.png", panelSize.width / 2 - 95, footY(width, panelSize),
                      engine::menuSelector(&AlertViewController::readStoryButton), quest);
    engine::MenuItemImage* ok =
        addFootButton(menu, "Alerts/Alert_Ok.png", panelSize.width / 2 + 145, footY(width, panelSize),
                      engine::menuSelector(&AlertViewController::removeQuestDescriptionAlert), quest);
    readStory->setScale(footButtonScale(width));
    ok->setScale(footButtonScale(width));
    const int cost = quest ? quest->getHarryUpCost() : 0;
    if (cost >= 1) {
        engine::MenuItemImage* finish = createMenuItem("Alerts/questSpeeedUp.png", "Alerts/questSpeeedUp.png", this,
                                                       engine::menuSelector(&AlertViewController::questSpeedUpButtonAction));
        finish->setUserObject(quest);
        const Size size = finish->getContentSize();
        finish->setPosition(Point(panelSize.width / 2, headingY + 0.6f * size.height + 9));
        menu->addChild(finish);
        engine::Sprite* banana = engine::Sprite::create("Alerts/Banana.png");
        banana->setScale(0.7f);
        banana->setPosition(Point(size.width * 0.78f, size.height / 2));
        finish->addChild(banana, 2510);
        // On the half-size panel the caption is set larger, so its letters keep a readable size in
        // the window; its box then runs from the button's left end to the banana, so the longer
        // text keeps clear of it.
        const float onScreen = std::max(panel->getScale(), 0.01f);
        const int captionSize = std::max(20, static_cast<int>(std::ceil(kMinCaptionPixels / onScreen)));
        Size captionBox(size.width * 0.6f, size.height * 0.6f);
        Point captionAt(size.width / 2, size.height / 2);
        if (captionSize > 20) {
            const float left = size.width * 0.08f;
            const float right = banana->getPositionX() - banana->getContentSize().width * banana->getScale() / 2 - 4;
            captionBox = Size(right - left, size.height * 0.8f);
            captionAt = Point((left + right) / 2, size.height / 2);
        }
        engine::Label* caption = createLabel("Finish now for " + std::to_string(cost), kNumberFont, captionSize,
                                             captionBox, kWhite);
        caption->setPosition(captionAt);
        finish->addChild(caption);
    }
    if (tutorialRuns()) {
        readStory->setEnabled(false);
        ok->setEnabled(false);
    }
}

void AlertViewController::readStoryButton(engine::Ref* sender) {
    removeAllChildrenWithCleanup(true);
    pictureHolders->removeAllObjects();
    picturePaths->removeAllObjects();
    playClick();
    createBG();
    auto* button = dynamic_cast<engine::Node*>(sender);
    showQuestStoryAlert(button ? button->getUserObject() : nullptr);
}

void AlertViewController::removeQuestDescriptionAlert(engine::Ref*) {
    removeAllChildrenWithCleanup(true);
    pictureHolders->removeAllObjects();
    picturePaths->removeAllObjects();
    playClick();
    createBG();
    releasePendingImage();
    if (isAlertQueueEmpty()) return;
    if (popHead() == 0) {
        removeAlertFromLayer();
        GameController::getInstance()->setState(GameStateCircus);
        return;
    }
    showNextEntry();
}

void AlertViewController::questSpeedUpButtonAction(engine::Ref* sender) {
    if (tutorialRuns()) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    auto* quest = button ? dynamic_cast<Quest*>(button->getUserObject()) : nullptr;
    if (!quest) return;
    const int cost = quest->getHarryUpCost();
    const int bananas = GameScoreDetails::getInstance()->getBananas();
    if (bananas >= cost) {
        quest->retain();
        removeQuestDescriptionAlert(nullptr);
        UILayer::getLayer()->updateScore(0, -cost, 0, 0);
        QuestsController::getInstance()->completeQuestWithBanana(quest);
        quest->release();
        return;
    }
    // The shortfall takes the description's place under the same queue entry; its buttons close it.
    removeAllChildrenWithCleanup(true);
    pictureHolders->removeAllObjects();
    picturePaths->removeAllObjects();
    createBG();
    engine::Dictionary* data = engine::Dictionary::create();
    data->setString("Need More Bananas", "alertTitle");
    data->setString("You need " + std::to_string(cost - bananas) + " more bananas to make this Purchase.", "message");
    data->setString("Done", "compare");
    showMoneyDeficiencyAlert(data);
}

void AlertViewController::questDescriptionButtonAction(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    if (tutorialRuns() && button->getTag() != firstUnfinishedTask) return;
    auto* task = dynamic_cast<Task*>(button->getUserObject());
    if (!task || task->getIsTaskCompleted()) return;
    const std::string icon = task->getIconName();
    if (icon == kLitterCode) {
        removeQuestDescriptionAlert(nullptr);
        return;
    }

    GameController* game = GameController::getInstance();
    const int current = GameScoreDetails::getInstance()->getCurrentCityID();
    engine::logDebug("m_vQuestDescriptionAlertQuestCityID = %d current city = %d", m_vQuestDescriptionAlertQuestCityID,
                current);
    if (current != m_vQuestDescriptionAlertQuestCityID) {
        CityEntity* city = nullptr;
        if (engine::Array* cities = game->getCityEntitiesArray()) {
            for (std::size_t i = 0; i < cities->count() && !city; ++i) {
                auto* candidate = dynamic_cast<CityEntity*>(cities->objectAtIndex(i));
                if (candidate && candidate->getIsActive() &&
                    candidate->getCityID() == m_vQuestDescriptionAlertQuestCityID)
                    city = candidate;
            }
        }
        if (!city) return;
        const std::string name = city->getCityName();
        const std::string label = task->getLable();
        removeAllChildrenWithCleanup(true);
        pictureHolders->removeAllObjects();
        picturePaths->removeAllObjects();
        createBG();
        if (game->hud) game->hud->targetCity = m_vQuestDescriptionAlertQuestCityID;
        engine::Dictionary* data = engine::Dictionary::create();
        data->setString(name + " Odd Job", "alertTitle");
        data->setString("You need to return to " + name + " to access " + label + ".", "message");
        m_alertType = AlertTypeGoToOtherCity;
        showConfirmationAlert(data);
        return;
    }

    const int type = task->getTaskType();
    removeQuestDescriptionAlert(nullptr);
    switch (type) {
        case 1: {
            TkShop* shop = TkShop::getInstance();
            shop->navigationPending = true;
            game->setState(GameStateShop);
            shop->navigateToObject(icon);
            break;
        }
        case 0:
            BaseGameLayer::getLayer()->navigateToObject(icon);
            break;
        case 2:
        case 4: {
            ProductsEntity* product = ProductsController::getInstance()->getProduct(icon);
            BaseGameLayer::getLayer()->navigateToObject(product ? product->getParentID() : icon);
            break;
        }
        default:
            break;
    }
}

