// The HUD's settings fold-out: opened and closed by the settings button, which the HUD makes but
// never places, and folded in by a tap on the map.
#include <algorithm>

#include "engine/app/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "screens/SettingsView.h"
#include "screens/UILayer.h"
#include "shell/GameController.h"

using namespace engine;

void UILayer::settingButtonAction(Ref*) {
    if (GameController::getInstance()->getState() < GameStateCircus || tutorialRuns() || trainMoving ||
        settingsPanelClosing)
        return;
    if (settingsOpen) {
        settingsPanelClosing = true;
        settingsOpen = false;
        if (auto* panel = dynamic_cast<SettingsView*>(settingsPanel)) panel->stopAnimation();
        return;
    }
    const Size win = Director::getInstance()->getWinSize();
    addHudSheet();
    if (settingsPanel) removeSettingsPanel();
    settingsPanelClosing = true;
    SettingsView* panel = SettingsView::createPanel();
    panel->setScale(hudScale);
    // Over the HUD's own buttons on the right edge; a dialog's state hides the HUD, panel and all.
    addChild(panel, 2);
    settingsPanel = panel;
    panel->defaultSettingsOfSettingsView();

    // The settings button's place on the right edge, as the HUD makes it.
    const bool short480 = static_cast<int>(win.height) == 480;
    Sprite* gear = short480 ? Sprite::create("UI_Images/Settings.png") : Sprite::createWithSpriteFrameName("Settings.png");
    const Point button(win.width - (gear ? gear->getContentSize().width : 0) / 2, 0.75f * win.height);
    const int wi = static_cast<int>(win.width);
    const float a = wi == 800 ? 10.0f : wi == 854 ? 8.0f : 0.0f;
    const float width = panel->getContentSize().width * panel->getScaleX();
    // Its widest sheet keeps inside the window's right edge (the large HUD scale at 1280 pushed
    // the sheets past it).
    float half = width / 2;
    for (Node* sheet : panel->getChildren())
        half = std::max(half, sheet->getContentSize().width * sheet->getScaleX() * panel->getScaleX() / 2);
    panel->setPosition(std::min(button.x - width / 4 + a, win.width - half), button.y - settingsOffset + a);
    panel->startAnimation();
    settingsOpen = true;
}

void UILayer::settingsStopAnimation() {
    if (!settingsPanel || !settingsOpen) return;
    settingsPanelClosing = true;
    settingsOpen = false;
    if (auto* panel = dynamic_cast<SettingsView*>(settingsPanel)) panel->stopAnimation();
}

void UILayer::settingsViewAnimationDone() {
    if (settingsPanel) settingsPanel->removeFromParentAndCleanup(true);
    settingsPanel = nullptr;
    settingsOpen = false;
    settingsPanelClosing = false;
}
