/*
 * Declares the map's side of MapViewLink, so the root scene can drive the map without including
 * the view layer or the model. It holds no data of its own; its methods forward to those two.
 */
#pragma once

#include "shell/MapViewLink.h"

// Plugs the map view layer and the map model into the root scene:
// GameController::getInstance()->setMapViewLink(MapViewBridge::shared()).
class MapViewBridge : public MapViewLink {
public:
    // The one instance, owned by the bridge itself. It may be fetched before the map exists, but
    // calls that reach the view or model need them in place.
    static MapViewBridge* shared();

    engine::Node* getMapViewNode() override;
    void update() override;
    void render() override;

    bool isNewObjectSelected() override;
    bool isEditObjectSelected() override;
    bool isPreviousMoveValid() override;
    void revertToBackUp() override;
    void respondToSave() override;
    void respondToRemove() override;
    void focusAnimationDone(GameObject* object) override;
    bool hasTempObject() override;
    void dropGroundSprite() override;

    TutorialController* getTutorialController() override;
    void setTutorialController(TutorialController* controller) override;
    bool isAnyObjectInConstructionState() override;
    bool isStarterLayoutLoaded() override;
    void setStarterLayoutLoaded(bool value) override;
    bool isTutorialRunning() override;
    void setTutorialRunning(bool value) override;
    bool isSessionLoaded() override;
    void setSessionLoaded(bool value) override;
    void launchTutorial() override;
    void continueTutorialSteps() override;
    void centreOnTent(float screenWidth, float screenHeight) override;

    void clearOfflineScores() override;
    // Call clearOfflineScores() before this and read the three totals after it.
    void sellOffline(int elapsedSeconds, int units) override;
    int getOfflineTickets() override;
    int getOfflineBananas() override;
    int getOfflinePoints() override;

    void creditIncomeInFlight() override;
};
