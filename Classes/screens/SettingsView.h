#pragma once

#include "engine/nodes/Sprite.h"

namespace engine {
class Ref;
}

// The settings menu the shop's settings button lays out: invite friends, credits, settings and
// contact. Its handlers close the shop's panel and ask the dialog queue for the box; the three
// show operations open the boxes of types 30 to 32 on the HUD. None of them needs an object.
class SettingsView : public engine::Sprite {
public:
    static constexpr int kDialogLayerTag = 7563;
    static constexpr int kSettingsAlert = 30;
    static constexpr int kContactUsAlert = 31;
    static constexpr int kCreditsAlert = 32;
    static constexpr int kInviteFriendsAlert = 33;
    static constexpr const char* kInviteTitle = "Invite Friends";
    static constexpr const char* kInviteMessage =
        "Select your friends by tapping on thier profile icons and then tap \"INVITE\". ";

    ~SettingsView() override = default;

    // Lays the four-button menu on the given panel.
    static void createFbFriendsInvite(engine::Sprite* panel);

    static void notificationButtonAction(engine::Ref* sender);
    static void settingsButtonAction(engine::Ref* sender);
    static void contactUsButtonAction(engine::Ref* sender);
    static void fbInviteButtonAction(engine::Ref* sender);

    static void showSettingsAlert();
    static void showContactUsAlert();
    static void showCreditScreen();

private:
    // Closes the shop's panel and an open object panel, then queues the type.
    static void requestBox(int type);
    static void closeObjectPanel();

    // ---- the HUD's fold-out panel (SettingsViewFoldOut.cpp)
public:
    static constexpr int kContactSheet = 985;
    static constexpr int kSettingsSheet = 986;
    static constexpr int kHelpSheet = 987;
    static constexpr int kInterfaceSheet = 988;
    static constexpr int kBackgroundSheet = 990;

    // The panel showing its header frame, or on windows 480 high its file.
    static SettingsView* createPanel();
    // Adds the header and the hidden sheets, each tagged with its number.
    void defaultSettingsOfSettingsView();

    // Fold-out: each step shows its sheet, moves the panel down and calls the next.
    void startAnimation();
    void contactUsVisible();
    void settingsVisible();
    void helpVisble();
    void interfaceVisible();
    void backroundVisible();
    // Fold-in: each step hides its sheet, moves the panel up and calls the next.
    void stopAnimation();
    void backroundImageInVisible();
    void interfaceInVisible();
    void helpInVisble();
    void contactUsInVisible();
    void settingsInVisible();
    void settingsViewAnimationDone();

private:
    using Step = void (SettingsView::*)();
    void foldStep(int sheet, bool show, float fraction, float seconds, bool down, Step next);
    // On windows 480 high the pictures are files, not the HUD sheet's frames.
    static engine::Sprite* piece(const char* frame, const char* file);

protected:
    // The fold-out step under way: its vertical move and the matching horizontal value.
    float verticalMove = 0;
    float horizontalMove = 0;
};
