// The camera button and the snapshot dialog's place on the HUD.
#include "alerts/AlertViewController.h"
#include "engine/app/Director.h"
#include "engine/base/Dictionary.h"
#include "screens/OpenGLSnapshot.h"
#include "screens/SnapShotView.h"
#include "screens/UILayer.h"
#include "shell/GameController.h"

namespace {
constexpr int kDialogLayerTag = 7563;
constexpr int kSnapshotAlert = 29;
}  // namespace

void UILayer::takeSnapShot(engine::Ref*) {
    GameController* game = GameController::getInstance();
    if (game->getState() < GameStateCircus || tutorialRuns()) return;
    if (objectPanel) {
        // Closing the panel returns the game to the circus map.
        removeObjectPanel();
        // This must come before the state test below, which would otherwise turn the tap away
        // because a panel had been open.
        game->setState(GameStateCircus);
    }
    if (trainMoving || settingsPanelClosing || game->getState() != GameStateCircus) return;
    // The order matters: HUD items are hidden before the picture is taken, and the dialog is added
    // only afterwards, which keeps both out of it.
    hideUIItems();
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // The picture has the window's size with any fraction cut off.
    OpenGLSnapshot::Snapshot(SnapShotView::kPictureName, static_cast<unsigned>(win.width),
                             static_cast<unsigned>(win.height), 24);
    AlertViewController* alert = AlertViewController::create();
    alert->setTag(kDialogLayerTag);
    addChild(alert);
    alert->showAlert(kSnapshotAlert, engine::Dictionary::create());
}

void UILayer::showSnapshotAlert() { addChild(SnapShotView::getInstance()->showScreenShotAlert()); }
