#pragma once

#include <string>

#include "engine/Scene.h"

namespace engine {
class Sprite;
class UserDefault;
}  // namespace engine

class AlertViewController;
class BaseGameLayer;
class DeviceHandler;
class FileManager;
class FlashFile;
class GameObject;
class Network;
class TkShip;
class TkShop;
class UILayer;

// The root scene's screen states.
enum GameState : int {
    GameStateStart = 0,
    GameStateLoading = 1,
    GameStateCircus = 2,
    GameStateShop = 3,
    GameStateMiniGame = 4,
    GameStateAlert = 5,
    GameStateProgressPanel = 6,
    GameStateEditMode = 7,
    GameStateBackFromMiniGame = 9,
    GameStateMiniGameSplash = 10,
    GameStateShip = 11,
};

// The one scene the engine runs for the whole process: the screen-state machine, the one-second
// game tick and the process-wide game state that the other subsystems read and set directly.
class GameController : public engine::Scene {
public:
    static GameController* getInstance();
    ~GameController() override;

    int getState() const { return state; }
    void setState(int newState);
    engine::Scene* getGameScene() const { return gameScene; }
    float getScreenWidth() const;
    float getScreenHeight() const;
    // The one-second game tick.
    void update(float dt) override;

    virtual std::string getAndroidForceUpdateVersion() { return androidForceUpdateVersion; }
    virtual int getConstructionMusicID() { return constructionMusicID; }
    virtual void setConstructionMusicID(int id) { constructionMusicID = id; }

    // The circus music and the frequent effects, loaded once during start-up and dropped on quit.
    // They use only the cache folder, so they need no instance.
    static void preloadMusicEffects();
    static void unloadMusicEffects();

    int state = -1;
    engine::Scene* gameScene = nullptr;
    int loaderStage = 0;
    int backFromMiniGameTicks = 0;
    engine::Sprite* splashSprite = nullptr;
    engine::Sprite* backToCircusSprite = nullptr;
    Network* network = nullptr;
    engine::UserDefault* userDefaults = nullptr;
    FileManager* fileManager = nullptr;
    DeviceHandler* deviceHandler = nullptr;
    UILayer* hud = nullptr;
    TkShop* shop = nullptr;
    TkShip* ship = nullptr;
    BaseGameLayer* mapView = nullptr;
    int hammerSoundPeriod = 60;
    int tickCounter = 0;
    std::string deviceId;
    bool exitRequested = false;
    bool inBackground = false;
    bool forceUpdateAcknowledged = false;
    bool shipTutorialOwed = true;
    int shipTutorialCount = 0;
    int shipTutorialProgress = 0;
    int currentCityId = 0;
    int loaderFailures = 0;
    int offlineSellingInterval = 3;  // seconds
    AlertViewController* loadingImagesAlert = nullptr;
    FlashFile* miniGameLayer = nullptr;
    int tutorialStepDelay = 10;
    int hintIndex = 0;
    bool hintShown = false;
    bool dailyRewardPending = false;
    int dailyRewardDay = 0;
    bool offlineEarningsPending = false;
    int offlineTickets = 0;
    int offlineBananas = 0;
    int offlinePoints = 0;
    int pauseTime = 0;  // game-clock milliseconds
    bool offlineSellingDue = false;
    bool citySwitchedOnce = false;
    GameObject* focusedObject = nullptr;
    std::string androidForceUpdateVersion;
    int constructionMusicID = -1;

private:
    GameController();
};
