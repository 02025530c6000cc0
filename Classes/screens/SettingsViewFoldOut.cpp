// The larger settings panel of the HUD: a header and five sheets that fold out one after another
// below the settings button, and fold back in before the panel leaves.
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "screens/SettingsView.h"
#include "screens/UILayer.h"

using namespace engine;

namespace {

bool largeSheet() {
    const Size win = Director::getInstance()->getWinSize();
    return win.width >= 481 && win.height >= 321;
}

// Only a window height of 480, after dropping any fraction, takes its pictures from separate
// files; every other height uses sprite frames. The panel and its pieces share this test, so they
// never mix the two sources.
bool filesInstead() { return static_cast<int>(Director::getInstance()->getWinSize().height) == 480; }

struct SheetPicture {
    const char* frame;
    const char* file;
};
constexpr SheetPicture kHeader{"settingsViewBg_1.png", "UI_Images/settings_BG1.png"};
constexpr SheetPicture kSheet{"settingsViewBg_2.png", "UI_Images/settings_BG2.png"};
constexpr SheetPicture kMenuSheet{"settingsViewBg_3.png", "UI_Images/settings_BG3.png"};
constexpr SheetPicture kButtonSheet{"settingsViewBg_5.png", "UI_Images/settings_BG6.png"};
constexpr SheetPicture kPlate{"SettingsBg.png", "UI_Images/Bg.png"};
constexpr SheetPicture kContactIcon{"Contact.png", "UI_Images/Contact.png"};
constexpr SheetPicture kSettingsIcon{"Settings_smallIcon.png", "UI_Images/Settings-1.png"};
constexpr SheetPicture kCreditsIcon{"NotificationsButtonImage.png", "UI_Images/Notifications.png"};

void centreOn(Node* parent, Node* child, int z = 0) {
    const Size size = parent->getContentSize();
    child->setPosition(size.width / 2, size.height / 2);
    parent->addChild(child, z);
}

}  // namespace

// Frames are found by name among those already loaded, and nothing here loads them, so their sheet
// has to be in the cache before a panel is built.
Sprite* SettingsView::piece(const char* frame, const char* file) {
    return filesInstead() ? Sprite::create(file) : Sprite::createWithSpriteFrameName(frame);
}

SettingsView* SettingsView::createPanel() {
    auto* panel = new SettingsView();
    const bool ok = filesInstead() ? panel->initWithFile(kHeader.file) : panel->initWithSpriteFrameName(kHeader.frame);
    // A missing picture leaves an empty panel, which still folds and closes.
    if (!ok) panel->init();
    // The caller gets no reference of its own: the panel must be added to a parent or retained
    // before the autorelease takes effect.
    panel->autorelease();
    return panel;
}

// Builds the stack once, before startAnimation(). The five sheets all sit hidden at the panel's
// middle and are told apart by the tags foldStep() looks them up with, so a second call would
// leave two sheets under each tag. The z values decide which sheet covers which: the help sheet,
// at 9, lies beneath the other four.
void SettingsView::defaultSettingsOfSettingsView() {
    auto plate = [](const SheetPicture& icon) {
        Sprite* ground = piece(kPlate.frame, kPlate.file);
        Sprite* picture = piece(icon.frame, icon.file);
        // The wide captioned icons are made for the open panel's buttons; on the sheets under it
        // and on the header they keep to the middle of their round ground (two thirds of its
        // height), so none peeks past a sheet's edge.
        const float wide = picture->getContentSize().width, room = ground->getContentSize().height * 0.65f;
        // With a ground 100 high the room is 65, so an icon 130 wide is drawn at half size and one
        // 60 wide keeps its own.
        if (wide > room && wide > 0) picture->setScale(room / wide);
        centreOn(ground, picture);
        return ground;
    };
    auto sheet = [this](const SheetPicture& picture, int tag, int z) {
        Sprite* node = piece(picture.frame, picture.file);
        centreOn(this, node, z);
        node->setTag(tag);
        node->setVisible(false);
        return node;
    };
    // Two plates on a sheet, one above the other.
    auto twoPlates = [&plate](Sprite* on, const SheetPicture& upper, const SheetPicture& lower) {
        const Size size = on->getContentSize();
        Sprite* top = plate(upper);
        top->setPosition(size.width / 2, size.height * 2 / 3);
        on->addChild(top);
        Sprite* bottom = plate(lower);
        bottom->setPosition(size.width / 2, size.height / 3);
        on->addChild(bottom);
    };

    const Size size = getContentSize();
    Sprite* header = piece(kHeader.frame, kHeader.file);
    header->setPosition(size.width / 2, size.height / 1.7f);
    addChild(header);
    Sprite* headerPlate = plate(kContactIcon);
    // Half the header's height serves for both coordinates, so the plate's middle is as far from
    // the left edge as from the top and bottom.
    headerPlate->setPosition(header->getContentSize().height / 2, header->getContentSize().height / 2);
    header->addChild(headerPlate);

    twoPlates(sheet(kSheet, kContactSheet, 10), kContactIcon, kSettingsIcon);
    twoPlates(sheet(kSheet, kSettingsSheet, 11), kSettingsIcon, kCreditsIcon);
    sheet(kSheet, kHelpSheet, 9);

    Sprite* requests = sheet(kMenuSheet, kInterfaceSheet, 12);
    const Size area = requests->getContentSize();
    MenuItemSprite* contact = MenuItemSprite::create(plate(kContactIcon), nullptr, contactUsButtonAction);
    contact->setPosition(area.width / 2, area.height * 3 / 4);
    MenuItemSprite* settings = MenuItemSprite::create(plate(kSettingsIcon), nullptr, settingsButtonAction);
    settings->setPosition(area.width / 2, area.height / 2);
    MenuItemSprite* credits = MenuItemSprite::create(plate(kCreditsIcon), nullptr, notificationButtonAction);
    credits->setPosition(area.width / 2, area.height / 4);
    Menu* menu = Menu::create({contact, settings, credits});
    menu->setPosition(0, 0);
    requests->addChild(menu);

    Sprite* invite = sheet(kButtonSheet, kBackgroundSheet, 13);
    // The shop's buttons keep their size; on the small sheet the sheet shrinks with them.
    if (!filesInstead() && !largeSheet()) invite->setScale(0.5f);
    createFbFriendsInvite(invite);
}

// One link of the chain: it switches a sheet on or off, slides the whole panel by a fraction of
// its height and calls next when the slide ends. Sheet 0 stands for no sheet, and then the panel
// itself is shown. A null next ends the chain and clears settingsPanelClosing. With a height of
// 200, a fraction of 1/4 and down set, the move is -50.
void SettingsView::foldStep(int sheet, bool show, float fraction, float seconds, bool down, Step next) {
    if (sheet) {
        if (Node* node = getChildByTag(sheet)) node->setVisible(show);
    } else {
        setVisible(true);
    }
    // The content size leaves out the panel's scale, but the move is in the parent's coordinates,
    // where the scale counts.
    const float height = getContentSize().height * getScaleY();
    verticalMove = (down ? -height : height) * fraction;
    horizontalMove = 0;
    // The follow-up call is part of the same sequence, so stopping the panel's actions drops the
    // move and all later steps together.
    runAction(Sequence::create(MoveBy::create(seconds, Point(horizontalMove, verticalMove)),
                               CallFunc::create([this, next] {
                                   if (next) (this->*next)();
                                   else UILayer::getLayer()->settingsPanelClosing = false;
                               })));
}

// The six steps of the fold-out add up to about 1.8 panel heights in 0.36 seconds.
void SettingsView::startAnimation() { foldStep(0, true, 1 / 2.5f, 0.08f, true, &SettingsView::contactUsVisible); }
void SettingsView::contactUsVisible() {
    foldStep(kContactSheet, true, 1 / 3.0f, 0.08f, true, &SettingsView::settingsVisible);
}
void SettingsView::settingsVisible() { foldStep(kSettingsSheet, true, 1 / 4.0f, 0.04f, true, &SettingsView::helpVisble); }
void SettingsView::helpVisble() { foldStep(kHelpSheet, true, 1 / 3.5f, 0.04f, true, &SettingsView::interfaceVisible); }
void SettingsView::interfaceVisible() {
    foldStep(kInterfaceSheet, true, 1 / 3.5f, 0.04f, true, &SettingsView::backroundVisible);
}
void SettingsView::backroundVisible() {
    // The last step ends the fold-out: the HUD's buttons answer again.
    foldStep(kBackgroundSheet, true, 1 / 4.0f, 0.08f, true, nullptr);
}

void SettingsView::stopAnimation() {
    // A tap on the map may fold in a panel still folding out.
    stopAllActions();
    // The full way up is travelled even if the fold-out was cut short; hiding a sheet that never
    // showed changes nothing. These steps add up to 1.95 heights, a little more than the way down.
    foldStep(0, true, 1 / 2.5f, 0.12f, false, &SettingsView::backroundImageInVisible);
}
void SettingsView::backroundImageInVisible() {
    foldStep(kBackgroundSheet, false, 1 / 2.5f, 0.12f, false, &SettingsView::interfaceInVisible);
}
void SettingsView::interfaceInVisible() {
    foldStep(kInterfaceSheet, false, 1 / 5.0f, 0.04f, false, &SettingsView::helpInVisble);
}
void SettingsView::helpInVisble() { foldStep(kHelpSheet, false, 1 / 4.0f, 0.04f, false, &SettingsView::contactUsInVisible); }
// The names of this step and the next are crossed: this one hides the settings sheet, the next the
// contact sheet. The sheets thus go in the exact reverse of the order they came in.
void SettingsView::contactUsInVisible() {
    foldStep(kSettingsSheet, false, 1 / 5.0f, 0.08f, false, &SettingsView::settingsInVisible);
}
void SettingsView::settingsInVisible() {
    foldStep(kContactSheet, false, 1 / 2.0f, 0.08f, false, &SettingsView::settingsViewAnimationDone);
}
void SettingsView::settingsViewAnimationDone() { UILayer::getLayer()->settingsViewAnimationDone(); }
