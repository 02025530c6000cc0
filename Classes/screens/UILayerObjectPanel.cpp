// The panels a placed object opens on the HUD. Until the panels are drawn they only take the game
// into the object-panel state, so that taps and the map behave as with a panel open.
#include "map/MapLayer.h"
#include "screens/UILayer.h"
#include "shell/GameController.h"

void UILayer::constructionProgressTimer(long, long, std::string, int, int) {
    removeObjectPanel();
    GameController::getInstance()->setState(GameStateProgressPanel);
}

void UILayer::showObjectCollectionProgressBar(std::string, long, long, std::string, std::string) {
    if (MapLayer::getInstance()->isTutorialRunning()) return;
    removeObjectPanel();
    GameController::getInstance()->setState(GameStateProgressPanel);
}

void UILayer::showObjectCollectionProgressBar(std::string objectId, long durationSeconds, long startSeconds,
                                              std::string label) {
    showObjectCollectionProgressBar(objectId, durationSeconds, startSeconds, label, "Collects in");
}
