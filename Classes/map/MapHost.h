#pragma once

#include <string>

namespace engine {
class Dictionary;
}

class TutorialController;

// Everything the map view and the map model ask of the root scene, the HUD, the dialog queue, the
// catalogue and the server, in one place. The default answers come from the game's own singletons;
// tests install a host of their own to drive the map without the rest of the game.
class MapHost {
public:
    virtual ~MapHost() = default;

    // The installed host, or the default one.
    static MapHost& get();
    // Not owned; null puts the default back.
    static void install(MapHost* host);

    // Root scene.
    virtual int getState();
    virtual void setState(int state);
    virtual float getScreenWidth();
    virtual float getScreenHeight();
    virtual std::string getDeviceIdentity();

    // HUD. The settings fold-out, panel close, train recall and top-bar build stay quiet until the HUD
    // has them.
    virtual void settingsStopAnimation() {}
    virtual bool hasObjectPanel();
    virtual void moveDownAnimation() {}
    virtual void showUIItems();
    virtual bool isTrainMoving();
    virtual void trainMoveBackToscreen() {}
    virtual void updateHud() {}

    // Dialogs: a new dialog layer shows `type` with `data` and is added to the HUD at `z`.
    virtual void showAlert(int type, engine::Dictionary* data, int z);

    // Catalogue: the prices of expansion record `index`; false when the list has no such record.
    virtual bool getExpansionCost(int index, int& tickets, int& bananas);

    // Tutorial: the ship tutorial's step, and the end of the ship tutorial from a tap on the ship.
    virtual int getShipTutorialStep(TutorialController* controller);
    virtual void endShipTutorialFromShipTap(TutorialController* controller);
    // The object id of the step's tap target, empty when the step has none.
    virtual std::string getTapTargetObjectId(TutorialController* controller);

    // Server: one blocking request for an image pack, unpacked into the cache's "Images".
    virtual bool downloadGameObject(const std::string& code, const std::string& quality);
    // The last request failed by a time-out or connection failure: more would wait just as long.
    virtual bool isServerUnreachable();
};
