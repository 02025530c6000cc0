// The bar of the object being placed or edited: its name, Save, Rotate and Sell (edit mode) or
// Remove (a new purchase). The map view layer keeps the bar while the object is selected.
#include <string>

#include "alerts/AlertViewController.h"
#include "catalogue/BaseEntity.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/base/Dictionary.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "map/BaseGameLayer.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/GameController.h"
#include "shell/MapViewLink.h"

using namespace engine;

namespace {

// Builds the bar for the object being placed or edited and passes its buttons on to the map.
// viewForObjectCreation lays out the bar for the window width, slides it up from below and returns
// it. Edit mode decides whether the third button reads Sell or Remove, but the tap itself asks the
// map link: a new object is dropped at once, while an owned one leads to a question first. In the
// tutorial the third button is dead, an arrow is added and the map is moved.
constexpr int kSaveTag = 1;
constexpr int kRotateTag = 2;
// Sell and Remove share this tag, so a search by tag finds whichever of the two was built.
constexpr int kRemoveTag = 3;
constexpr int kConfirmSellAlert = 28;

MapViewLink* mapLink() {
    return GameController::hasInstance() ? GameController::getInstance()->getMapViewLink() : nullptr;
}

void playClick() {
    DeviceHandler* device = DeviceHandler::getInstance();
    device->playEffect(device->getCachePath() + "Images" + "/Ticket_Kalimba_01.wav");
}

// Narrow windows take single files; the others take frames, which need the HUD sheet loaded
// beforehand.
Sprite* barArt(const std::string& frame, const std::string& narrowFile, bool narrow) {
    return narrow ? Sprite::create(narrowFile) : Sprite::createWithSpriteFrameName(frame);
}

}  // namespace

Node* UILayer::viewForObjectCreation(bool canRemove, bool canRotate, const char* name) {
    const Size win = Director::getInstance()->getWinSize();
    const int wi = static_cast<int>(win.width);
    // Just these two exact widths count as narrow. They choose both the art and the column layout
    // further down.
    const bool narrow = wi == 800 || wi == 854;
    const bool small = wi <= 480;
    // A null name becomes an empty title, as a string must not be made from null.
    const std::string title = name ? name : "";
    // Comes before the first frame is fetched by name below.
    addHudSheet();
    // The corner holds one bar: a stock panel left beneath would take the taps on the bar's empty strip.
    removeStockBar();

    Sprite* bar = Sprite::createWithSpriteFrameName("status_bg.png");
    // The one bar picture serves every width; on the smallest windows it is drawn at half size.
    const float scale = wi == 1280 || wi == 1024 ? 1.0f : (small ? win.width / 960 : hudScale);
    bar->setScale(scale);
    bar->setAnchorPoint(Point(0, 0));
    const Size size = bar->getContentSize();
    // The bar starts wholly below the window: a picture 200 high at scale 0.5 starts at y = -120.
    bar->setPosition(Point(0, -(size.height * scale + 20)));
    bar->runAction(MoveTo::create(0.3f, Point(0, 0)));
    // The high order keeps the bar over the bottom menu, which is added at 1.
    addChild(bar, 2502, kPlacementBarTag);

    float font = 18;
    if ((wi == 1024 || wi == 1280) && title.size() > 24) font = 17;
    // At 480 the name reads at 11 points (10 from 25 characters) and sits at (86.5, 64) on the
    // window: the bar's picture is the full-size one at half scale, so its own space is doubled.
    if (wi == 480) font = (title.size() < 25 ? 11.0f : 10.0f) / scale;
    // The name has a fixed box. At 480 the bar's scale is 0.5, so a name of 20 characters gets
    // font 22 here and reads at 11.
    Label* label = Label::create(title, "AboutUs/CooperBlackStd.ttf", font, Size(280, 25),
                                 TextHAlignment::Center, TextVAlignment::Center);
    label->setColor(Color3B(255, 255, 0));
    label->setPosition(Point(173, 128));
    bar->addChild(label, 2);

    const bool editing = GameController::getInstance()->getState() == GameStateEditMode;
    // Builds each button the same way; the member pointer picks the method a tap calls.
    auto button = [&](const std::string& frame, const std::string& narrowFile, int tag,
                      void (UILayer::*action)()) {
        Sprite* normal = barArt(frame, narrowFile, narrow);
        // The pressed look is a second sprite of the same art, made partly see-through.
        Sprite* pressed = barArt(frame, narrowFile, narrow);
        pressed->setOpacity(155);
        MenuItemSprite* item =
            MenuItemSprite::create(normal, pressed, [this, action](Ref*) { (this->*action)(); });
        item->setTag(tag);
        return item;
    };
    MenuItemSprite* save =
        button("status_save.png", "SideBarImages/Save.png", kSaveTag, &UILayer::objectSectionSaveButton);
    MenuItemSprite* rotate = button("status_rotate.png", "SideBarImages/Rotate.png", kRotateTag,
                                    &UILayer::objectSectionRotateButton);
    // Both versions call the same method, which works out for itself whether to drop the object or
    // ask about a sale.
    MenuItemSprite* remove = editing ? button("status_sell.png", "SideBarImages/Sell.png", kRemoveTag,
                                              &UILayer::objectSectionRemoveButton)
                                     : button("status_remove.png", "SideBarImages/Remove.png", kRemoveTag,
                                              &UILayer::objectSectionRemoveButton);
    auto disable = [](MenuItemSprite* item) {
        item->setEnabled(false);
        item->setOpacity(125);
    };
    if (!canRotate) disable(rotate);
    const bool tutorial = tutorialRuns();
    // The tutorial blocks removal even when the caller allows it, so the object it is teaching
    // with cannot be taken away.
    if (!canRemove || tutorial) disable(remove);
    // While a new object is placed, the menu and the quest column make way. In edit mode they are
    // left as they are.
    if (!editing) {
        setBottomMenuVisible(false);
        setQuestColumnVisible(false);
    }

    const Size item = save->getContentSize();
    MenuItemSprite* items[] = {save, rotate, remove};
    if (narrow) {
        // The columns are made for buttons of one width: a wider picture (Save) is drawn at Rotate's
        // width, or it stands off the bar's left edge and against Rotate.
        const float column = rotate->getContentSize().width;
        for (MenuItemSprite* button : items) {
            const float wide = button->getContentSize().width;
            if (wide > column && column > 0) button->setScale(column / wide);
        }
        // Shares of the bar's width: with 400 the columns fall at 132, 252 and 372, before the
        // menu's own shift below.
        const float shares[] = {0.33f, 0.63f, 0.93f};
        for (int k = 0; k < 3; ++k) items[k]->setPosition(Point(shares[k] * size.width, 0.65f * size.height));
    } else {
        // The buttons stand 5 apart. With Save 100 wide and hudScale 1, x is 108, 213 and 318.
        for (int k = 1; k <= 3; ++k)
            items[k - 1]->setPosition(
                Point(k * item.width + 8 / hudScale + 5 * (k - 1), 0.69f * size.height));
    }
    Menu* menu = Menu::create({save, rotate, remove});
    // Shifts the whole row back by half of Save's size. In the example above the first button's
    // middle lands at 58, so its left side is 8 from the bar's edge.
    menu->setPosition(Point(-item.width / 2, -item.height / 2 + 2));
    bar->addChild(menu, 3);

    if (tutorial) {
        Sprite* arrow = Sprite::create("Tutorial/tutorial_a1.png");
        if (small) {
            arrow->setScale(0.5f);
            arrow->setPosition(Point(30, 90));
        } else {
            arrow->setPosition(Point(60, 170));
        }
        // As a child of the bar the arrow slides in and goes with it.
        bar->addChild(arrow, 5, kTutorialArrowTag);
        const Point offset = MapLayer::getArrowMovementPtsBasedOnAngle(0, false);
        arrow->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.5f, offset), MoveBy::create(0.5f, Point(-offset.x, -offset.y)))));
        // The tile the tutorial places on comes into view just above the bar.
        if (MapViewLink* link = mapLink()) {
            if (auto* view = dynamic_cast<BaseGameLayer*>(link->getMapViewNode())) {
                const Point tile = MapLayer::getInstance()->getXY(14, 14);
                const Point onScreen = view->convertToWorldSpace(tile);
                const float wanted = 0.75f * size.height * scale;
                // Only the height changes: if the tile should stand at 120 and is now at 300, the
                // view moves down by 180.
                view->processSetPosition(view->getPositionX(), view->getPositionY() + wanted - onScreen.y,
                                         false);
            }
        }
    }
    return bar;
}

void UILayer::objectSectionSaveButton() {
    // Without a map link the tap does nothing.
    if (MapViewLink* link = mapLink()) link->respondToSave();
}

void UILayer::objectSectionRotateButton() {
    playClick();
    if (MapViewLink* link = mapLink()) {
        // Rotation is asked of the map view itself, so the node is cast first; a view of another
        // type ignores the tap.
        if (auto* view = dynamic_cast<BaseGameLayer*>(link->getMapViewNode())) view->respondToRotate();
    }
}

void UILayer::objectSectionRemoveButton() {
    playClick();
    MapViewLink* link = mapLink();
    if (!link) return;
    // A new object is given up without a question, and the rest of the method is for objects
    // already in the circus.
    if (link->isNewObjectSelected()) {
        link->respondToRemove();
        return;
    }
    GameObject* selected = BaseGameLayer::getTempObj();
    if (!selected) return;
    // The bar goes before the question appears. The view's pointer is cleared with it, so the view
    // does not hold on to a removed bar.
    if (auto* view = dynamic_cast<BaseGameLayer*>(link->getMapViewNode()); view && view->objectCreationView) {
        view->objectCreationView->removeFromParentAndCleanup(true);
        view->objectCreationView = nullptr;
    }
    BaseEntity* record = BaseGameLayer::recordOf(selected);
    // An object without a catalogue record still gets its question, with an empty name between the
    // quotes.
    const std::string label = record ? record->getLabel() : std::string();
    Dictionary* data = Dictionary::create();
    data->setString("Are You Sure?", "alertTitle");
    data->setString("Do you want to sell \"" + label + "\" from your circus?", "message");
    AlertViewController* dialog = AlertViewController::create();
    if (!dialog) return;
    // The dialog is told which object is at stake before it is shown, so the answer applies to
    // this one.
    dialog->setObjectUnderSale(selected);
    dialog->showAlert(kConfirmSellAlert, data);
    addChild(dialog);
}
