// The builders and buttons of the dialogs that come with their own screens (quests, stalls, level-up,
// city map, HUD panels). Until those land each builds a closable
// title-and-OK panel, so a request never leaves the game in the dialog state without a way out.
#include "alerts/AlertViewController.h"
#include "screens/UILayer.h"
#include "screens/SettingsView.h"
#include "engine/base/Log.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "layout/PlexaCustomSprite.h"

namespace {

void showStandIn(AlertViewController* dialog, const char* title) {
    engine::log("AlertViewController: %s", title);
    PlexaCustomSprite* panel = dialog->createAlertBG("Alerts/questAlerts_optim", 6, false, false);
    panel->setTag(AlertViewController::kPanelTag);
    if (auto slot = dialog->slotRect(panel, -15, 6)) {
        dialog->showLabelForQuestDescription(title, panel, engine::Color3B(255, 255, 0), *slot,
                                             engine::TextHAlignment::Center, "Fonts/FOO.ttf", 24);
    }
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Point(0, 0));
    panel->addChild(menu, AlertViewController::kMenuZOrder);
    engine::MenuItemImage* ok = dialog->addFootButton(menu, "Alerts/Alert_Ok.png", 265, 8, nullptr, nullptr);
    ok->setCallback([dialog](engine::Ref*) { dialog->alertOkAction(); });
    panel->setScale(dialog->panelScaleCopy);
}

}  // namespace

void AlertViewController::showQuestStoryAlert(engine::Ref*) { showStandIn(this, "Quest"); }
void AlertViewController::questDescriptionAlert(engine::Ref*) { showStandIn(this, "Quest"); }
void AlertViewController::questCompletedAlert(engine::Ref*) { showStandIn(this, "Quest Completed"); }
void AlertViewController::levelUpAlert(engine::Dictionary*) { showStandIn(this, "Level Up"); }
void AlertViewController::showUnlockAlertForQuest(engine::Ref*) { showStandIn(this, "Unlocks at level"); }

void AlertViewController::showHudPanelAlert(int type) {
    // The HUD's own screens show over this layer; their close runs the queue on it.
    switch (type) {
        case AlertTypeSnapshot: UILayer::getLayer()->showSnapshotAlert(); break;
        case AlertTypeSettings: SettingsView::showSettingsAlert(); break;
        case AlertTypeContactUs: SettingsView::showContactUsAlert(); break;
        case AlertTypeCredits: SettingsView::showCreditScreen(); break;
        default: break;
    }
}

