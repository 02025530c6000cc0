// The HUD's re-design mode with its box and Done button, the hint bubble of the hint timer, and
// the City button.
#include <algorithm>

#include "alerts/AlertViewController.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "map/MapLayer.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/GameController.h"
#include "shell/MapViewLink.h"

using namespace engine;

namespace {

constexpr int kEditBoxTag = 1;
// The tag by which setBubblesInEditMode picks an object's bubble out of its children.
constexpr int kBubbleTag = 7564;
constexpr int kCityMapAlert = 36;

const char* const kEditText = "You are in re-design mode.\nTap and drag the object to move.";

}  // namespace

// ---- hint bubble

Node* UILayer::viewForHintLoop(const std::string&, const std::string& description) {
    // Removing the previous bubble first keeps at most one hint on the HUD, so kHintTag and
    // hintBubble refer to the same node.
    disappearHintView();
    const Size win = Director::getInstance()->getWinSize();
    Sprite* bubble = Sprite::create("Hint_Resource/hint_bg.png");
    bubble->setAnchorPoint(Point(0, 0));
    // The bubble is drawn for windows from 800 up; the smallest ones take it at half size.
    if (win.width <= 480) bubble->setScale(win.width / 960);
    const Size size = bubble->getContentSize();
    const float x = static_cast<int>(win.width) == 1280 ? win.width / 4 : win.width / 6;
    // The content size leaves out the scale, hence the factor. The anchor is the lower left
    // corner, so the bubble starts with its top 20 units below the window and slides up to y 0.
    bubble->setPosition(Point(x, -(size.height * bubble->getScaleY() + 20)));
    bubble->runAction(MoveTo::create(0.3f, Point(x, 0)));
    addChild(bubble, 50, kHintTag);

    // The character and the text are placed in the bubble's own unscaled space, so they shrink
    // with it on small windows.
    Sprite* character = Sprite::create("Hint_Resource/hint_character.png");
    character->setScale(0.6f);
    character->setPosition(Point(character->getContentSize().width / 4 + 20, size.height / 2.5f));
    bubble->addChild(character, 1);
    // The length is counted in bytes: up to 90 take font 18, longer texts 16 to fit the same 390
    // by 70 box.
    Label* text =
        Label::create(description, "AboutUs/CooperBlackStd.ttf", description.size() < 91 ? 18.0f : 16.0f,
                      Size(390, 70), TextHAlignment::Center, TextVAlignment::Center);
    text->setColor(Color3B(255, 255, 255));
    text->setPosition(Point(0.6f * size.width, size.height / 2));
    bubble->addChild(text, 2);
    hintBubble = bubble;
    return bubble;
}

void UILayer::disappearHintView() {
    removeChildByTag(kHintTag, true);
    // isHintShown reads this pointer, so it has to be cleared together with the node.
    hintBubble = nullptr;
}

// ---- edit mode

void UILayer::setBubblesInEditMode(bool visible) {
    // A null list simply ends the loop before its first pass.
    Array* objects = MapLayer::getInstance()->objectList;
    for (std::size_t i = 0; objects && i < objects->count(); ++i) {
        auto* object = dynamic_cast<Node*>(objects->objectAtIndex(i));
        if (!object) continue;
        for (Node* child : object->getChildren())
            if (child->getTag() == kBubbleTag) child->setVisible(visible);
    }
}

void UILayer::goToEditMode(Ref*) {
    GameController* game = GameController::getInstance();
    const int state = game->getState();
    // Every refusal comes before the first change, so a refused tap leaves the state, the bubbles
    // and the HUD as they were.
    if (state < GameStateCircus || tutorialRuns()) return;
    if (state == GameStateAlert && !editModeFromDialog) return;
    if (trainMoving || settingsPanelClosing) return;
    setBubblesInEditMode(false);
    game->setState(GameStateEditMode);

    // A box from the last session may still be sliding out; it goes first, so that editBox and its
    // tag stand for one box.
    removeDoneButton();
    const Size win = Director::getInstance()->getWinSize();
    const float d = win.width / 960;
    Sprite* box = Sprite::create("EditModePics/edit_mode_box.png");
    float scale = d;
    float lift = 1;
    if (win.width >= 960) {
        scale = static_cast<int>(win.width) == 1024 || static_cast<int>(win.width) == 1280 ? 1 : d;
    } else if (win.width > 480) {
        scale = 0.9f;
    } else {
        lift = 2;
    }
    box->setScale(scale);
    // Unscaled, so half the drawn width is scale * width / 2. At 800 that is 0.45 of the width
    // against 0.417 from d, and the larger one wins.
    const Size size = box->getContentSize();
    // Between 481 and 959 the box is drawn at 0.9, wider than the x made for d: at 800 its left rim
    // stood off the window. It keeps its whole width in view.
    const float startX =
        std::max(static_cast<int>(win.width) == 1280 ? size.width / 2 : size.width / (2 / d), scale * size.width / 2);
    // Starts above the window's top edge; hideAllViews(true) below brings it down.
    box->setPosition(Point(startX, win.height + lift * size.height));
    addChild(box, 3, kEditBoxTag);
    // Must be set before hideAllViews, which skips the slide when there is no box.
    editBox = box;

    Sprite* hammer = Sprite::create("EditModePics/editModeHammer.png");
    hammer->setScale(0.5f);
    hammer->setPosition(Point(hammer->getContentSize().width / 2, size.height / 2 - 4));
    box->addChild(hammer, 1);
    Label* text = Label::create(kEditText, "AboutUs/CooperBlackStd.ttf", 18, size, TextHAlignment::Center,
                                TextVAlignment::Center);
    text->setColor(Color3B(255, 255, 255));
    text->setPosition(Point(4.5f / 8 * text->getContentSize().width, size.height / 2 + 4));
    box->addChild(text, 2);
    MenuItemImage* done = MenuItemImage::create("Alerts/edit_mode_done.png", "Alerts/edit_mode_done.png",
                                                [this](Ref*) { editModeDone(); });
    Menu* menu = Menu::create({done});
    menu->setPosition(Point(size.width - 70, 6));
    box->addChild(menu, 4);
    editDoneMenu = menu;

    hideAllViews(true);
}

void UILayer::editModeDone() {
    DeviceHandler* device = DeviceHandler::getInstance();
    device->playEffect(device->getCachePath() + "Images" + "/Ticket_Kalimba_01.wav");
    MapViewLink* link = GameController::getInstance()->getMapViewLink();
    // With an object still selected, an invalid last move is reverted before respondToSave, which
    // is called either way.
    if (link && link->isEditObjectSelected()) {
        if (!link->isPreviousMoveValid()) link->revertToBackUp();
        link->respondToSave();
    }
    setBubblesInEditMode(true);
    hideAllViews(false);
    GameController::getInstance()->setState(GameStateCircus);
}

void UILayer::hideAllViews(bool entering) {
    const Size win = Director::getInstance()->getWinSize();
    const float d = win.width / 960;
    if (entering)
        hideUIItems();
    else
        showUIItems();
    // The HUD items are switched even without a box; only the slide needs one.
    if (!editBox) return;
    const Size size = editBox->getContentSize();
    const float x = std::max(static_cast<int>(win.width) == 1280 && entering ? size.width / 2 : size.width / (2 / d),
                             editBox->getScaleX() * size.width / 2);
    // Stops a slide still under way, including a slide out whose last step would remove the box.
    editBox->stopAllActions();
    if (entering) {
        // At 480 the box is drawn at half size, so a quarter of its height puts its top edge level
        // with the window's. At 960 a third leaves the top sixth outside.
        const float c = static_cast<int>(win.width) == 480 ? 4 : 3;
        editBox->runAction(MoveTo::create(0.4f, Point(x, win.height - size.height / c)));
    } else {
        // The box stays a child until the 0.4 second slide ends, and only then is removed.
        editBox->runAction(Sequence::create(MoveTo::create(0.4f, Point(x, win.height + size.height)),
                                            CallFunc::create([this] { removeDoneButton(); })));
    }
}

void UILayer::removeDoneButton() {
    if (!editBox) return;
    editBox->removeFromParentAndCleanup(true);
    editBox = nullptr;
    // The Done menu is a child of the box and leaves with it, so both pointers are cleared
    // together.
    editDoneMenu = nullptr;
}

// ---- the City button

void UILayer::goToCitySwitchingMode(Ref*) {
    if (tutorialRuns()) return;
    AlertViewController* dialog = AlertViewController::create();
    if (!dialog) return;
    // The dialog joins the HUD before showAlert is called on it.
    addChild(dialog);
    dialog->showAlert(kCityMapAlert, Dictionary::create());
}
