/*
 * Lays out a four-button menu and turns its taps into dialogs on the HUD. Credits, settings and
 * contact go through requestBox, which first closes open panels and then hands a type number to an
 * alert controller; the invite button first needs the friend list. The show methods put the
 * finished box on the HUD and clear its settingsPanelClosing flag. The methods here are static and
 * share their state through the HUD, shop and game controller singletons.
 */
#include "screens/SettingsView.h"

#include "alerts/AlertViewController.h"
#include "engine/base/Dictionary.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "net/FacebookHandler.h"
#include "net/JavaBridge.h"
#include "screens/CreditScreen.h"
#include "screens/SettingsController.h"
#include "screens/TkShop.h"
#include "screens/UILayer.h"
#include "shell/GameController.h"

using namespace engine;

namespace {

// The ground picture gives the button its size, and the icon is centred on it.
MenuItemSprite* menuButton(const char* icon, int iconZ, bool iconOnItem, MenuItem::Callback action) {
    Sprite* ground = Sprite::create("UI_Images/Bg.png");
    MenuItemSprite* item = MenuItemSprite::create(ground, nullptr, std::move(action));
    Sprite* picture = Sprite::create(icon);
    Size size = ground->getContentSize();
    picture->setPosition(size.width / 2, size.height / 2);
    // The contact icon hangs on the item, the others on its picture.
    if (iconOnItem) item->addChild(picture, iconZ);
    else ground->addChild(picture, iconZ);
    return item;
}

}  // namespace

// Without a panel nothing is built. Three buttons stand in a column by fractions of the panel
// height: at 340 credits is at 100, settings at about 162 and contact at about 227. Invite is
// placed by its own size instead, so it stays near the lower left corner.
void SettingsView::createFbFriendsInvite(Sprite* panel) {
    if (!panel) return;
    Size size = panel->getContentSize();
    MenuItemSprite* invite = menuButton("UI_Images/Facebook.png", 12, false, fbInviteButtonAction);
    Size button = invite->getContentSize();
    invite->setPosition(button.width / 1.1f, button.height / 1.4f);
    MenuItemSprite* credits = menuButton("UI_Images/Notifications.png", 11, false, notificationButtonAction);
    credits->setPosition(size.width / 2, size.height / 3.4f);
    MenuItemSprite* settings = menuButton("UI_Images/Settings-1.png", 11, false, settingsButtonAction);
    settings->setPosition(size.width / 2, size.height / 2.1f);
    MenuItemSprite* contact = menuButton("UI_Images/Contact.png", 0, true, contactUsButtonAction);
    contact->setPosition(size.width / 2, size.height / 1.5f);
    Menu* menu = Menu::create({invite, credits, settings, contact});
    menu->setPosition(0, 0);
    panel->addChild(menu, 12);
}

void SettingsView::closeObjectPanel() {
    UILayer* hud = UILayer::getLayer();
    // With no panel open the game state is left as it is; only a real closing sets it to the
    // circus.
    if (!hud->getObjectPanel()) return;
    // Closing the panel returns the game to the circus map.
    hud->removeObjectPanel();
    GameController::getInstance()->setState(GameStateCircus);
}

// Open panels are closed before the dialog is added. The shop's button handler is called only
// while its panel is open. The dictionary is empty because these types pass no texts.
void SettingsView::requestBox(int type) {
    TkShop* shop = TkShop::getInstance();
    // The shop's own button closes its open panel.
    if (shop->isSettingsPanelOpen()) shop->settingButtonAction(nullptr);
    closeObjectPanel();
    UILayer* hud = UILayer::getLayer();
    AlertViewController* alert = AlertViewController::create();
    alert->setTag(kDialogLayerTag);
    hud->addChild(alert);
    alert->showAlert(type, Dictionary::create());
}

// The button with the notifications picture opens the credits box.
void SettingsView::notificationButtonAction(Ref*) { requestBox(kCreditsAlert); }
void SettingsView::settingsButtonAction(Ref*) { requestBox(kSettingsAlert); }
void SettingsView::contactUsButtonAction(Ref*) { requestBox(kContactUsAlert); }

void SettingsView::fbInviteButtonAction(Ref*) {
    closeObjectPanel();
    // Without a friend list the spinning wheel is dismissed and no dialog appears.
    if (!FacebookHandler::getInstance()->loadFriendListFromFb()) {
        dismissSpinningWheel(0);
        return;
    }
    Dictionary* data = Dictionary::create();
    // setString takes the value first and the key second.
    data->setString(kInviteTitle, "alertTitle");
    data->setString(kInviteMessage, "message");
    UILayer* hud = UILayer::getLayer();
    AlertViewController* alert = AlertViewController::create();
    alert->setTag(kDialogLayerTag);
    hud->addChild(alert);
    alert->showAlert(kInviteFriendsAlert, data);
}

// `new` leaves one reference here and addChild takes another. After the release the HUD alone
// keeps the box, so removing it from there can free it; closeBox therefore retains it first.
void SettingsView::showSettingsAlert() {
    auto* box = new SettingsController();
    UILayer::getLayer()->addChild(box->createBoxBackground(SettingsController::kSettingsBox));
    box->release();
    UILayer::getLayer()->settingsPanelClosing = false;
}

// Same ownership steps as showSettingsAlert, with the contact layout.
void SettingsView::showContactUsAlert() {
    auto* box = new SettingsController();
    UILayer::getLayer()->addChild(box->createBoxBackground(SettingsController::kContactBox));
    box->release();
    UILayer::getLayer()->settingsPanelClosing = false;
}

// The screen comes from create() instead of `new`, so there is no reference to release here.
void SettingsView::showCreditScreen() {
    UILayer::getLayer()->addChild(CreditScreen::create()->createCreditScreen());
    UILayer::getLayer()->settingsPanelClosing = false;
}
