#pragma once

#include <string>

#include "engine/base/Point.h"

namespace engine {
class Array;
class Dictionary;
class Ref;
}  // namespace engine

class Avatar;
class BusinessProduct;
class GameObject;
class TutorialController;

namespace engine {
class Node;
}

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

    // HUD. An object panel is open, or a stock panel still waits for its Sell; closing takes both
    // down.
    virtual void settingsStopAnimation();
    virtual bool hasObjectPanel();
    virtual void moveDownAnimation();
    virtual void showUIItems();
    virtual bool isTrainMoving();
    virtual void trainMoveBackToscreen();
    // The once-a-second HUD call: the HUD builds its top bar when it is missing.
    virtual void updateHud();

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

    // ---- what the placed objects and the income tokens ask

    // Balances through the HUD: the play variant clamps at 0, the restoring one does not.
    virtual void updateScore(int tickets, int bananas, int points, int bolts);
    virtual void updateScoreRestoring(int tickets, int bananas, int points, bool showLevelUp);
    // Where a token of the kind tag (-97 bananas, -98 tickets and bolts, -99 points) flies, in
    // window coordinates.
    virtual engine::Point getTokenTarget(int kindTag);
    // The HUD's object panels (they enter the object-panel state).
    virtual void constructionProgressTimer(long durationSeconds, long startSeconds, const std::string& label,
                                           int cheatCostType, int cheatCost);
    virtual void showObjectCollectionProgressBar(const std::string& objectId, long durationSeconds, long startSeconds,
                                                 const std::string& label, const std::string& caption);
    // Quests, the shop's shortfall dialog and the speed-up analytics event.
    virtual void updateQuests(int actionType, const std::string& code);
    virtual void showInsufficientMoneyAlert(int type, int amount, const std::string& extra);
    virtual void speedUpEvent(const std::string& label, const std::string& kind, int level, int currency, int cost);
    // Effects from the cache folder's "Images": the id to stop it with, -1 when none started.
    virtual int playEffect(const std::string& name);
    virtual void stopEffect(int id);
    // Root scene members the objects read and set.
    virtual int getConstructionMusicID();
    virtual void setConstructionMusicID(int id);
    virtual GameObject* getFocusedObject();
    virtual void setFocusedObject(GameObject* object);
    virtual void setTutorialStepDelay(int ticks);
    virtual void setDailyRewardDue(int day);
    virtual void saveGameProgress(bool upload);
    // The running tutorial's step code, and dropping that step.
    virtual int getTutorialStepCode(TutorialController* controller);
    virtual void removeTutorialStep(TutorialController* controller);
    // The last request failed by a time-out or connection failure: more would wait just as long.
    virtual bool isServerUnreachable();

    // ---- what the stalls ask
    // A dialog whose data is not a dictionary (the stall's product list), through the same queue.
    virtual void showAlertFor(int type, engine::Ref* data, int z);
    // The cooking panel: the HUD's countdown seconds, then the panel of the product.
    virtual void setPanelRemainingSeconds(int seconds);
    virtual void progressBarAnimation(BusinessProduct* product);
    // The root scene's selling interval in whole seconds.
    virtual int getOfflineSellingInterval();

    // ---- what the selection and the purchases ask (the map view's selection files)

    // Removes the HUD's hint bubble when one shows, and clears the root scene's hint flag.
    virtual void dismissHint();
    // The HUD's placement bar for the selected object; the HUD holds it as a child.
    virtual engine::Node* viewForObjectCreation(bool canRemove, bool canRotate, const std::string& name);
    // The analytics purchase event.
    virtual void purchaseEvent(const std::string& label, const std::string& kind, int level, int costType, int cost);
    // The HUD's bottom menu and its control-button menu (a tutorial's act and stall purchases).
    virtual void setBottomMenuVisible(bool visible);
    virtual void setControlButtonsVisible(bool visible);
    // The shop keeps the tab that navigateToObject chooses when it is entered next.
    virtual void setShopNavigationPending(bool pending);
    virtual void shopNavigateToObject(const std::string& code);
    // The character code of a walking character whose descriptor is a special character (kind 1);
    // empty for every other character.
    virtual std::string specialCharacterCodeOf(Avatar* avatar);

    // ---- what the walking characters ask

    // The catalogue's characters and special characters not yet walking; null without a
    // catalogue. The registry takes the characters it registers out of them.
    virtual engine::Array* getCharactersEntityArray();
    virtual engine::Array* getSpecialCharactersEntityArray();
};
