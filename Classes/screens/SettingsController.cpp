/*
 * Builds the settings, contact, help and about boxes as one sprite with four layouts, and runs
 * their buttons. The constructor loads the stored switches and the login state;
 * createBoxBackground then sets the picture, size and scale and calls one layout method, which
 * places its parts by that size. The switch handlers flip a field and write it back to UserDefault
 * under the key the constructor read. OK, Cancel, the login buttons and an accepted Send end in
 * closeBox, which removes the box and tells the alert controller. The contact texts go through
 * trim and the address check before Network gets them.
 */
#include "screens/SettingsController.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "alerts/AlertViewController.h"
#include "engine/app/Director.h"
#include "engine/data/UserDefault.h"
#include "engine/input/TextField.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/text/Label.h"
#include "layout/PlexaCustomSprite.h"
#include "net/FacebookHandler.h"
#include "net/JavaBridge.h"
#include "net/Network.h"
#include "screens/ContactTextField.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/GameScoreDetails.h"

using namespace engine;

namespace {

constexpr const char* kLayoutFile = "Alerts/questAlerts_optim";

// Wraps an action without arguments as a menu callback by dropping the sender. The callers capture
// a bare `this`, so the box has to outlive its buttons' callbacks; closeBox sees to that.
MenuItemSprite* button(const char* file, std::function<void()> action) {
    return MenuItemSprite::create(Sprite::create(file), nullptr, [action](Ref*) { action(); });
}

// A switch picture with its knob at 4/5 (on) or 1/5 (off) of its width.
MenuItemSprite* switchFace(bool on) {
    Sprite* face = Sprite::create(on ? "settingsImage/On.png" : "settingsImage/Off.png");
    Sprite* knob = Sprite::create("settingsImage/Scroll.png");
    Size size = face->getContentSize();
    knob->setPosition(size.width * (on ? 0.8f : 0.2f), size.height / 2);
    face->addChild(knob, 2);
    return MenuItemSprite::create(face, nullptr);
}

Label* blackLabel(const std::string& text, float size) {
    Label* label = Label::create(text, "Thonburi", size);
    label->setColor(Color3B(0, 0, 0));
    return label;
}

// The box keeps this share of the window's height free above and below.
constexpr float kWindowMargin = 0.02f;

// A foot button stands on the frame's inner ground, clear of its rim (the painted panel's rim and
// light line take 2/40 of its smaller side), shrunk when the room under `ceiling` is too low.
void placeFootButton(MenuItem* item, float x, const Size& box, float ceiling) {
    // For a 600 x 400 box the foot is 400 / 20 + 2 = 22. With a ceiling of 100 and a button 95
    // high the scale is (100 - 22 - 2) / 95 = 0.8, so the button reaches from 22 to 98. The
    // ceiling must lie more than 2 above the foot, or the scale is no longer positive.
    const float foot = std::min(box.width, box.height) / 20 + 2;
    const float height = item->getContentSize().height;
    const float scale = std::min(1.0f, (ceiling - foot - 2) / height);
    item->setScale(scale);
    item->setPosition(x, foot + height * scale / 2);
}

// Printable ASCII without the space; bytes of accented letters lie above 126 and fail.
bool usable(unsigned char c) { return c >= 33 && c <= 126; }
// The test for 0 is needed because strchr also finds the string's closing null. The dot is not in
// the list, so callers handle it themselves.
bool special(unsigned char c) { return c != 0 && std::strchr("()<>@,;:\\\"[]", c) != nullptr; }

}  // namespace

std::string& trim(std::string& text) {
    std::size_t start = 0, end = text.size();
    while (start < end && static_cast<unsigned char>(text[start]) <= 32) ++start;
    while (end > start && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
    // Text made up of blanks alone leaves start equal to end, and substr gives an empty string.
    // For "  ab " start is 2 and end is 4, so two characters stay.
    text = text.substr(start, end - start);
    return text;
}

// A switch that was never stored reads as false. The keys must stay the same as those the switch
// handlers write, or a choice is lost when the next box is built.
SettingsController::SettingsController() {
    UserDefault* defaults = UserDefault::getInstance();
    musicOn = defaults->getBoolForKey("IsMusicOn", false);
    soundOn = defaults->getBoolForKey("IsSoundOn", false);
    businessNotificationsOn = defaults->getBoolForKey("IsBusNotOn", false);
    constructionNotificationsOn = defaults->getBoolForKey("IsConNotOn", false);
    helpOn = defaults->getBoolForKey("IsHelpOn", false);
    loggedIn = FacebookHandler::getInstance()->isLogin();
    init();
}

// The content size must be set before the layout method runs, since the layouts measure from it.
// They work in unscaled box units, so the scale set here doesn't enter their sums. An unknown type
// gets the settings layout.
SettingsController* SettingsController::createBoxBackground(int type) {
    PlexaCustomSprite* background = PlexaCustomSprite::create();
    int frame = type == kContactBox ? 21 : 20;
    background->createSpriteForFileName(kLayoutFile, frame);
    background->renderFrame(frame);
    background->setPosition(0, 0);
    addChild(background);
    setContentSize(background->getContentSize());
    Size win = Director::getInstance()->getWinSize();
    setPosition(win.width / 2, win.height / 2);
    // Windows narrower than 960 shrink the box in proportion: 480 gives 0.5. From 960 on it is
    // 0.9, except at exactly 1280, where it is 4/3. At 1280 x 800 a box 640 high would then be 853
    // high, so the limit 800 * 0.96 / 640 = 1.2 is used instead.
    float scale = win.width >= 960 ? 0.9f : win.width / 960;
    if (win.width == 1280) scale = 4.0f / 3;
    // 4/3 makes the box taller than a 1280 x 800 window: keep a margin above and below.
    const float tallest = win.height * (1 - 2 * kWindowMargin) / getContentSize().height;
    setScale(std::min(scale, tallest));
    switch (type) {
        case kContactBox: createContactScreenViews(); break;
        case kHelpBox: createHelpScreenViews(); break;
        case kAboutBox: createAboutScreenViews(); break;
        default: createSettingScreenViews(); break;
    }
    return this;
}

// The bar and the label become children of the box, while the toggle goes into the caller's menu,
// which the caller adds above them. The action is a member function without arguments, so one
// builder serves the five switches.
Menu* SettingsController::buildSwitchRow(Menu* menu, const char* label, float y, float labelX, bool on,
                                         void (SettingsController::*action)()) {
    Size size = getContentSize();
    Sprite* bar = Sprite::create("settingsImage/setting_Box.png");
    bar->setPosition(size.width / 2, y);
    addChild(bar, 2);
    Label* text = blackLabel(label, 30);
    text->setPosition(labelX, y);
    addChild(text, 3);
    MenuItemToggle* toggle = MenuItemToggle::create([this, action](Ref*) { (this->*action)(); },
                                                    {switchFace(true), switchFace(false)});
    // The first face is the "on" picture, so index 0 means on. The action isn't told the new state
    // but flips its own field, so picture and field must start out equal here.
    toggle->setSelectedIndex(on ? 0 : 1);
    toggle->setPosition(size.width * 3 / 4, y);
    menu->addChild(toggle);
    return menu;
}

// The login state is read again here, so the buttons match it at the moment the box is laid out.
// The heights are fractions of the box height and run downward from the title to the OK button.
void SettingsController::createSettingScreenViews() {
    settingsUpdate();
    loggedIn = isFacebookLogin();
    const float w = getContentSize().width, h = getContentSize().height;
    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    buildSwitchRow(menu, "Music", 0.81f * h, w / 4, musicOn, &SettingsController::musicSwitchAction);
    buildSwitchRow(menu, "Sound", 0.70f * h, w / 4, soundOn, &SettingsController::soundSwitchAction);
    Sprite* notifications = Sprite::create("settingsImage/Notifications.png");
    notifications->setPosition(w / 2, 0.61f * h);
    addChild(notifications, 2);
    buildSwitchRow(menu, "Constructions", 0.52f * h, w / 3, constructionNotificationsOn,
                   &SettingsController::constructionsSwitchAction);
    buildSwitchRow(menu, "Business", 0.41f * h, w / 4 + 7, businessNotificationsOn,
                   &SettingsController::businessSwitchAction);
    buildSwitchRow(menu, "In-Game help", 0.30f * h, w / 3, helpOn, &SettingsController::helpSwitchAction);

    Label* title = Label::create("SETTINGS", "Fonts/FOO.ttf", 25);
    title->setColor(Color3B(255, 255, 0));
    title->setPosition(w / 2, 19.0f / 20 * h - 3);
    addChild(title, 3);

    Sprite* social = Sprite::create("settingsImage/setting_Facebook.png");
    social->setPosition(w / 2, h / 6);
    addChild(social, 2);
    // Both buttons lie on the same spot and call the same handler, which picks login or logout by
    // `loggedIn`. showLoginState then leaves one of them visible.
    logInButton = button("settingsImage/Log_in.png", [this] { faceBookLogin(); });
    logOutButton = button("settingsImage/Log_Out.png", [this] { faceBookLogin(); });
    for (MenuItem* item : {logInButton, logOutButton}) {
        item->setPosition(3.0f / 5 * w - 20, h / 6);
        menu->addChild(item);
    }
    showLoginState();
    MenuItem* ok = button("Alerts/Alert_Ok.png", [this] { okButtonAction(); });
    // The lower edge of the social bar is the ceiling, so the bar must be placed before this call.
    placeFootButton(ok, w / 2, getContentSize(), social->getBoundingBox().getMinY());
    menu->addChild(ok);
    addChild(menu, 5);
}

// The hidden button is disabled too, since both share one position. The buttons exist in the
// settings layout alone, hence the null check.
void SettingsController::showLoginState() {
    if (!logInButton || !logOutButton) return;
    logInButton->setEnabled(!loggedIn);
    logInButton->setVisible(!loggedIn);
    logOutButton->setEnabled(loggedIn);
    logOutButton->setVisible(loggedIn);
}

void SettingsController::createContactScreenViews() {
    const float w = getContentSize().width, h = getContentSize().height;
    Label* title = Label::create("CONTACT US", "Fonts/FOO.ttf", 25);
    title->setColor(Color3B(255, 255, 0));
    title->setPosition(w / 2, 14.0f / 15 * h);
    addChild(title, 3);
    const char* labels[] = {"Name* :", "Email* :", "Message* :"};
    // The first two heights are repeated in `fieldYs` below; change both lists together, or the
    // labels drift away from their fields.
    const float labelYs[] = {h * 4 / 5, h * 2 / 3 - 5, h / 2};
    for (int i = 0; i < 3; ++i) {
        // With w = 600 the label box is 200 wide, and its centre at 48 + 100 = 148 puts the left
        // edge of the text at 48.
        Label* label = Label::create(labels[i], "Thonburi", 28, Size(w / 3, h / 10), TextHAlignment::Left);
        label->setColor(Color3B(0, 0, 0));
        // Left-aligned in a box a third of the panel wide: at w / 5.8 the text began on the
        // panel's rim; 0.08 of the width in, it starts inside the frame.
        label->setPosition(0.08f * w + w / 6, labelYs[i]);
        addChild(label, 3);
    }
    const char* grounds[] = {"settingsImage/Text_Field_image.png", "settingsImage/Text_Field_image.png",
                             "settingsImage/Message_Box.png"};
    const float fieldYs[] = {h * 4 / 5, h * 2 / 3 - 5, h / 3};
    Sprite* messageGround = nullptr;
    for (int i = 0; i < 3; ++i) {
        Sprite* ground = Sprite::create(grounds[i]);
        ground->setScale(0.9f);
        ground->setPosition(w * 2 / 3 - 10, fieldYs[i]);
        addChild(ground, 2);
        // Overwritten on each pass, so after the loop it points to the last ground, the message
        // box.
        messageGround = ground;
    }
    MenuItem* send = button("settingsImage/Send.png", [this] { sendButtonAction(); });
    MenuItem* cancel = button("Alerts/Alert_Cancel.png", [this] { cancelButtonAction(); });
    // The message box is centred at h / 3, so taking off half its height gives its lower edge, the
    // ceiling for both buttons.
    for (auto [item, x] : {std::pair{send, w * 3 / 4}, std::pair{cancel, w / 4}})
        placeFootButton(item, x, getContentSize(), h / 3 - messageGround->getBoundingBox().size.height / 2);
    Menu* menu = Menu::create({send, cancel});
    menu->setPosition(0, 0);
    addChild(menu, 5);
    // A plain pointer: the child list keeps the form alive, so it must not be used once closeBox
    // has removed the children.
    contactForm = ContactTextField::create();
    addChild(contactForm, 6);
}

void SettingsController::createHelpScreenViews() {
    const float w = getContentSize().width, h = getContentSize().height;
    Label* title = Label::create("HELP !", "Fonts/FOO.ttf", 30);
    title->setColor(Color3B(255, 255, 0));
    title->setPosition(w / 2, 19.0f / 20 * h - 3);
    addChild(title, 3);
    MenuItem* ok = button("Alerts/Alert_Ok.png", [this] { okButtonAction(); });
    // Nothing stands above the button here, so the full box height is the ceiling and the button
    // shrinks only if it is nearly as tall as the box.
    placeFootButton(ok, w / 2, getContentSize(), h);
    Menu* menu = Menu::create({ok});
    menu->setPosition(0, 0);
    addChild(menu, 5);
}

void SettingsController::createAboutScreenViews() {
    const float w = getContentSize().width, h = getContentSize().height;
    Label* title = Label::create("ABOUT US", "Fonts/FOO.ttf", 30);
    title->setColor(Color3B(255, 255, 0));
    title->setPosition(w / 2, 19.0f / 20 * h - 3);
    addChild(title, 3);
    MenuItem* ok = button("Alerts/Alert_Ok.png", [this] { okButtonAction(); });
    placeFootButton(ok, w / 2, getContentSize(), h);
    Menu* menu = Menu::create({ok});
    menu->setPosition(0, 0);
    addChild(menu, 5);
}

// Music changes at once, along with the stored flag. The purge comes last because `defaults` is
// still needed for the write; the other switches leave the purge to the closing of the box.
void SettingsController::musicSwitchAction() {
    UserDefault* defaults = UserDefault::getInstance();
    DeviceHandler* device = DeviceHandler::getInstance();
    if (musicOn) {
        musicOn = false;
        defaults->setBoolForKey("IsMusicOn", false);
        device->stopBackGroundMusic();
    } else {
        musicOn = true;
        defaults->setBoolForKey("IsMusicOn", true);
        device->playBackGroundMusic(device->getCachePath() + "Images" + "/Roman_Modern_Theme.mp3", true);
    }
    UserDefault::purgeSharedUserDefault();
}

void SettingsController::soundSwitchAction() {
    soundOn = !soundOn;
    UserDefault::getInstance()->setBoolForKey("IsSoundOn", soundOn);
    DeviceHandler* device = DeviceHandler::getInstance();
    // Only switching on plays a sound, as an audible answer to the tap.
    if (soundOn) device->playEffect(device->getCachePath() + "Images" + "/Ticket_Kalimba_01.wav");
}

// Like the next two handlers, this changes only the field and the stored flag; no notification is
// scheduled or cancelled here.
void SettingsController::constructionsSwitchAction() {
    constructionNotificationsOn = !constructionNotificationsOn;
    UserDefault::getInstance()->setBoolForKey("IsConNotOn", constructionNotificationsOn);
}

void SettingsController::businessSwitchAction() {
    businessNotificationsOn = !businessNotificationsOn;
    UserDefault::getInstance()->setBoolForKey("IsBusNotOn", businessNotificationsOn);
}

void SettingsController::helpSwitchAction() {
    helpOn = !helpOn;
    UserDefault::getInstance()->setBoolForKey("IsHelpOn", helpOn);
}

bool SettingsController::isFacebookLogin() { return FacebookHandler::getInstance()->isLogin(); }

// The state is asked right after the call, so a login that finishes later isn't noticed by this
// box. The box closes in either case, and the next one reads the state anew.
void SettingsController::faceBookLogin() {
    FacebookHandler* fb = FacebookHandler::getInstance();
    if (loggedIn) fb->logout();
    else fb->login();
    bool now = isFacebookLogin();
    // Only a change of state swaps the buttons.
    if (now != loggedIn) {
        loggedIn = now;
        showLoginState();
    }
    okButtonAction();
}

// `purge` is true for OK and false for the contact form's Cancel and Send, which store no setting.
void SettingsController::closeBox(bool purge) {
    if (purge) UserDefault::purgeSharedUserDefault();
    // Held through the removal: the button that closes belongs to this box.
    retain();
    removeAllChildren();
    removeFromParentAndCleanup(true);
    AlertViewController::closeHudPanelRequest();
    // Balances the retain above. The reference is given back later instead of at once, so the
    // object still exists while the button's callback returns through it.
    autorelease();
}

void SettingsController::okButtonAction() { closeBox(true); }

void SettingsController::cancelButtonAction() {
    // The keyboard is detached while the text field still exists, since closeBox removes the form.
    // No tracked field means there is nothing to detach.
    if (contactForm && contactForm->getTrackNode()) contactForm->getTrackNode()->detachWithIME();
    closeBox(false);
}

// Checks name, address and message in that order; the first failure shows its toast and leaves the
// box open with what was typed. A missing field counts as empty.
void SettingsController::sendButtonAction() {
    if (!contactForm) return;
    if (TextField* tracked = contactForm->getTrackNode()) tracked->detachWithIME();
    auto textOf = [](TextField* field) { return field ? field->getString() : std::string(); };
    std::string name = textOf(contactForm->getNameField());
    // trim changes the local copy, so the mail gets the shortened text while the field keeps its
    // own: "  Ann " is sent as "Ann".
    if (trim(name).empty()) {
        showToastMessage(kEnterNameToast);
        return;
    }
    std::string email = textOf(contactForm->getEmailField());
    if (!spc_email_isvalid(trim(email).c_str())) {
        showToastMessage(kBadEmailToast);
        return;
    }
    std::string message = textOf(contactForm->getMessageField());
    if (trim(message).empty()) {
        showToastMessage(kNoMessageToast);
        return;
    }
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    // The player's level, points, ticket stubs and bananas go along with the message. No result is
    // looked at, and the box closes straight after the call.
    Network::sharedInstance()->sendSupportMailJNICall(name, email, message, wallet->getCurrentLevel(),
                                                      wallet->getPoints(), wallet->getTicketStubs(),
                                                      wallet->getBananas());
    closeBox(false);
}

bool SettingsController::emailValidationWithString(std::string text) {
    std::size_t at = text.find('@');
    std::size_t dot = text.rfind('.');
    return at != std::string::npos && dot != std::string::npos && dot > at + 1;
}

bool SettingsController::spc_email_isvalid(const char* address) {
    if (!address || !*address) return false;
    const std::string text(address);
    const std::size_t n = text.size();
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    bool foundAt = false;
    // The local part, up to the first unquoted "@".
    while (i < n) {
        unsigned char c = at(i);
        // A quoted word may begin the local part or follow a dot. A quote elsewhere, as in
        // a"b"@c.d, falls through to the special characters below and is refused.
        if (c == '"' && (i == 0 || at(i - 1) == '.' || at(i - 1) == '"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                unsigned char q = at(i);
                if (q == '"') {
                    closed = true;
                    break;
                }
                // A backslash takes the next character with it, so an escaped quote doesn't close
                // the word and an escaped space is allowed. A plain space inside the quotes is
                // refused, as is a backslash at the very end.
                if (q == '\\') {
                    if (++i >= n) return false;
                    if (at(i) != ' ' && !usable(at(i))) return false;
                } else if (!usable(q)) {
                    return false;
                }
                ++i;
            }
            if (!closed) return false;
            ++i;  // past the closing quote
            // Only "@" or a dot may follow the closing quote. Leaving with i on the "@" gives the
            // same position as the unquoted case, so the checks after the loop fit both.
            if (i < n && at(i) == '@') {
                foundAt = true;
                break;
            }
            if (i >= n || at(i) != '.') return false;
            ++i;
            continue;
        }
        if (c == '@') {
            foundAt = true;
            break;
        }
        if (!usable(c) || special(c)) return false;
        ++i;
    }
    if (!foundAt || i == 0 || at(i - 1) == '.') return false;
    const std::size_t domain = i + 1;
    if (domain >= n) return false;
    int dots = 0;
    for (std::size_t j = domain; j < n; ++j) {
        unsigned char c = at(j);
        if (c == '.') {
            // A dot may neither open the domain nor follow another dot. The first test also keeps
            // j - 1 from reaching back to the "@".
            if (j == domain || at(j - 1) == '.') return false;
            ++dots;
        }
        // A second "@" is among the special characters, so it is refused here.
        if (!usable(c) || special(c)) return false;
    }
    // A domain without a dot, as in "a@localhost", fails.
    return dots >= 1;
}
