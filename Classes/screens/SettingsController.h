#pragma once

#include <string>

#include "engine/input/TextFieldDelegate.h"
#include "engine/input/TouchDelegate.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class MenuItem;
class Menu;
}  // namespace engine

class ContactTextField;

// Removes leading and trailing characters of code 32 or below (bytes compared unsigned, so
// accented letters at the ends stay), in place; answers the string.
std::string& trim(std::string& text);

// The settings box (music, sound, the two notification kinds, in-game help, the social-network
// login), the contact form, and the plain help and about boxes. Every switch is stored at once;
// the box removes itself when closed and lets the dialog queue go on.
class SettingsController : public engine::Sprite,
                           public engine::TextFieldDelegate,
                           public engine::TargetedTouchDelegate {
public:
    enum BoxType { kContactBox = 1, kHelpBox = 2, kAboutBox = 3, kSettingsBox = 4 };
    static constexpr const char* kEnterNameToast = "Enter your name";
    static constexpr const char* kBadEmailToast = "Please enter valid Email address";
    static constexpr const char* kNoMessageToast = "Please enter some message";

    SettingsController();

    // Builds the box of the given type at the window's centre; answers this controller.
    SettingsController* createBoxBackground(int type);
    void createSettingScreenViews();
    void createContactScreenViews();
    void createHelpScreenViews();
    void createAboutScreenViews();
    void settingsUpdate() {}

    void musicSwitchAction();
    void soundSwitchAction();
    void constructionsSwitchAction();
    void businessSwitchAction();
    void helpSwitchAction();
    void faceBookLogin();
    void okButtonAction();
    void cancelButtonAction();
    void sendButtonAction();
    bool isFacebookLogin();

    // The RFC 822 style check of an e-mail address that Send uses.
    static bool spc_email_isvalid(const char* address);
    // An "@" with the last "." more than one character after it; the form does not use it.
    static bool emailValidationWithString(std::string text);

    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return false; }

    ContactTextField* getContactForm() const { return contactForm; }
    engine::MenuItem* getLoginButton() const { return logInButton; }
    engine::MenuItem* getLogoutButton() const { return logOutButton; }
    bool isMusicOn() const { return musicOn; }
    bool isSoundOn() const { return soundOn; }

private:
    engine::Menu* buildSwitchRow(engine::Menu* menu, const char* label, float y, float labelX, bool on,
                                 void (SettingsController::*action)());
    void closeBox(bool purge);
    void showLoginState();

    ContactTextField* contactForm = nullptr;
    bool musicOn = false;
    bool soundOn = false;
    bool constructionNotificationsOn = false;
    bool businessNotificationsOn = false;
    bool loggedIn = false;
    bool helpOn = false;
    engine::MenuItem* logInButton = nullptr;
    engine::MenuItem* logOutButton = nullptr;
};
