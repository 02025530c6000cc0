#pragma once

#include <cstdint>

namespace engine {
class Node;
}

class GameObject;
class TutorialController;

// What the root scene asks of the map view and the map model. The root scene holds one link (the
// map's own bridge by default); with none, the map is simply absent (no map tick, nothing to place
// or settle). Tests hand it a recording link to drive the root scene alone.
class MapViewLink {
public:
    virtual ~MapViewLink() = default;

    // The map view layer: added to the scene on entering the circus, removed for the mini-game.
    virtual engine::Node* getMapViewNode() = 0;
    // The map tick: the map model's once-a-second update.
    virtual void update() = 0;
    // Builds the map and has the map model load the saved circus.
    virtual void render() = 0;

    // Placing and editing.
    virtual bool isNewObjectSelected() = 0;
    virtual bool isEditObjectSelected() = 0;
    virtual bool isPreviousMoveValid() = 0;
    virtual void revertToBackUp() = 0;
    virtual void respondToSave() = 0;
    virtual void respondToRemove() = 0;
    // The object showing its focus arrow stops showing it.
    virtual void focusAnimationDone(GameObject* object) = 0;
    // True while an object is selected for placing or editing.
    virtual bool hasTempObject() = 0;
    // Drops the ground picture (removed from the map view with cleanup) so the next map tick
    // builds a new one.
    virtual void dropGroundSprite() = 0;

    // The map model.
    virtual TutorialController* getTutorialController() = 0;
    // Takes a reference to the controller and releases the one it held (null releases only).
    virtual void setTutorialController(TutorialController* controller) = 0;
    virtual bool isAnyObjectInConstructionState() = 0;
    virtual bool isStarterLayoutLoaded() = 0;
    virtual void setStarterLayoutLoaded(bool value) = 0;
    virtual bool isTutorialRunning() = 0;
    virtual void setTutorialRunning(bool value) = 0;
    virtual bool isSessionLoaded() = 0;
    virtual void setSessionLoaded(bool value) = 0;
    virtual void launchTutorial() = 0;
    virtual void continueTutorialSteps() = 0;
    // Centres the map view on the circus tent, when there is one.
    virtual void centreOnTent(float screenWidth, float screenHeight) = 0;

    // Catch-up for the time away: every stall sells `elapsedSeconds` banana-product steps and
    // `units` stock units; objects with pending income redraw. The totals are the map model's.
    virtual void clearOfflineScores() = 0;
    virtual void sellOffline(int elapsedSeconds, int units) = 0;
    virtual int getOfflineTickets() = 0;
    virtual int getOfflineBananas() = 0;
    virtual int getOfflinePoints() = 0;

    // ---- income on its way to the HUD
    // Pays the running collection bars and the tokens still flying, at once (before a save that
    // may be the last of the run).
    virtual void creditIncomeInFlight() {}
};
