#pragma once

namespace engine {
class Sprite;
}

// The settings menu that the shop's settings button folds out: invite, credits, settings and
// contact. For now only the call the shop makes; the buttons come with the settings panel.
class SettingsView {
  public:
    // Lays the four-button menu on the given panel.
    static void createFbFriendsInvite(engine::Sprite* panel);
};
