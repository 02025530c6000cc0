// The panels a stall opens on the HUD. Until the HUD draws them, the cooking panel only takes the
// game into the object-panel state and the stock panel is an empty panel marked as the stock panel.
#include "engine/nodes/Node.h"
#include "screens/UILayer.h"
#include "shell/GameController.h"

void UILayer::progressBarAnimation(BusinessProduct*) {
    removeObjectPanel();
    GameController::getInstance()->setState(GameStateProgressPanel);
}

void UILayer::createStockBar(BusinessProduct*) { setObjectPanel(engine::Node::create(), true); }

// Until the panels are drawn there is no button on them to point at.
void UILayer::showPopUpArrowOnDialog() {}
