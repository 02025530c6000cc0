// The HUD panels that the dialog queue hands over to.
#include "alerts/AlertViewController.h"
#include "screens/UILayer.h"
#include "screens/SettingsView.h"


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

