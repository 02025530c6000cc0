#include "screens/SettingsView.h"

void SettingsView::createFbFriendsInvite(engine::Sprite*) {}
