#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/nodes/Scene.h"

namespace engine {
class Dictionary;
class Sprite;
class UserDefault;
}  // namespace engine

class AlertViewController;
class BaseEntity;
class BaseGameLayer;
class DeviceHandler;
class FileManager;
class FlashFile;
class GameObject;
class LoaderNetwork;
class MapViewLink;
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

// Set by the loader's last stage; the loading bar leaves the loader once it is set.
extern bool isResourceLoadingCompletd;

// The one scene the engine runs for the whole process: the screen-state machine, the one-second
// game tick and the process-wide game state that the other subsystems read and set directly.
class GameController : public engine::Scene {
public:
    static GameController* getInstance();
    // The quit path: runs the teardown at once and drops the process's reference; the director
    // lets go of the scene when it ends.
    static void destroyInstance();
    static bool hasInstance();
    ~GameController() override;

    int getState() const { return state; }
    void setState(int newState);
    engine::Scene* getGameScene() const { return gameScene; }
    float getScreenWidth() const;
    float getScreenHeight() const;
    // The one-second game tick.
    void update(float dt) override;

    // The catalogue lists, filled once by refineGameInfo and read by everyone else.
    virtual engine::Array* getStoresEntityArray() { return storesEntityArray; }
    virtual engine::Array* getFunEntityArray() { return funEntityArray; }
    virtual engine::Array* getFoodEntityArray() { return foodEntityArray; }
    virtual engine::Array* getDecorEntityArray() { return decorEntityArray; }
    virtual engine::Array* getActsEntityArray() { return actsEntityArray; }
    virtual engine::Array* getInAppEntityArray() { return inAppEntityArray; }
    virtual engine::Array* getCurrencyConversionEntityArray() { return currencyConversionEntityArray; }
    virtual engine::Array* getCharactersEntityArray() { return charactersEntityArray; }
    virtual engine::Array* getSpecialCharactersEntityArray() { return specialCharactersEntityArray; }
    virtual engine::Array* getExpansionEntitysArray() { return expansionEntitysArray; }
    virtual engine::Array* getHintLoopsEntitiesArray() { return hintLoopsEntitiesArray; }
    virtual engine::Array* getCityEntitiesArray() { return cityEntitiesArray; }
    virtual engine::Array* getPathEntitiesArray() { return pathEntitiesArray; }
    virtual std::string getAndroidForceUpdateVersion() { return androidForceUpdateVersion; }
    virtual int getConstructionMusicID() { return constructionMusicID; }
    virtual void setConstructionMusicID(int id) { constructionMusicID = id; }

    // Start-up loader.
    void splashScreen();
    void loadingScreen();
    void loadResources();
    void runLoadingBar();
    void checkLoadingStatus();
    void removeSplashScreen();
    void removeLoadingScreen();

    // Saving and timed services.
    void saveGameProgress(bool upload);
    void saveLocalSession(float dt = 0);
    void unScheduleSessionTimer();
    void handleHintLoops(float dt = 0);
    void startInAppCheck();
    void updateInAppDetails(float dt = 0);
    void checkInAppDetails();
    void socialGamePaused();
    void calculateOfflineSellings();

    // The dialog whose pictures the dialog-state tick swaps in: the controller keeps one reference
    // until that dialog closes.
    void setLoadingImagesAlert(AlertViewController* alert);
    void clearLoadingImagesAlert(AlertViewController* alert);

    // Neighbours reached through seams: the map view and model (the map's own bridge unless set;
    // null means no map) and the loader's server requests (the shared client unless set).
    // Neither is owned.
    void setMapViewLink(MapViewLink* link) { mapLink = link; }
    MapViewLink* getMapViewLink() const { return mapLink; }
    void setLoaderNetwork(LoaderNetwork* requests);

    // The circus music and the frequent effects, loaded once during start-up and dropped on quit.
    // They use only the cache folder, so they need no instance.
    static void preloadMusicEffects();
    static void unloadMusicEffects();

    // Reads the cache folder's "GameData/GameInfo.json" into the catalogue records.
    void refineGameInfo();
    // The same from any file. A missing or unreadable file, or one without the four top-level
    // keys, is no catalogue: nothing is read. Entries lacking required keys are skipped.
    void refineGameInfoFromFile(const std::string& path);
    // True once a catalogue file has been read.
    bool isGameInfoLoaded() const { return gameInfoLoaded; }
    void refineLevels(engine::Array* levels);
    void refineQuests(engine::Array* quests);
    // Order the expansion list by expansion level, then block id; called with (0, count - 1).
    void quickSortExpansion(int first, int last);
    void quickSortExpansionByLevel(int first, int last);
    void quickSortExpansionByBlockID(int first, int last);

    // The first record of the list with exactly this code, or null.
    BaseEntity* getStoreObject(const std::string& code);
    BaseEntity* getFoodObject(const std::string& code);
    BaseEntity* getFunObject(const std::string& code);
    BaseEntity* getDecorObject(const std::string& code);
    BaseEntity* getActsObject(const std::string& code);
    // Stores, food, fun, decorations, acts, in that order; path tiles are not searched.
    BaseEntity* getEntityObject(const std::string& code);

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
    AlertViewController* pendingImageAlert = nullptr;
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

    // Owned; created with the controller, released with it.
    engine::Array* storesEntityArray = engine::Array::createRetained();
    engine::Array* funEntityArray = engine::Array::createRetained();
    engine::Array* foodEntityArray = engine::Array::createRetained();
    engine::Array* decorEntityArray = engine::Array::createRetained();
    engine::Array* actsEntityArray = engine::Array::createRetained();
    engine::Array* inAppEntityArray = engine::Array::createRetained();
    engine::Array* currencyConversionEntityArray = engine::Array::createRetained();
    engine::Array* charactersEntityArray = engine::Array::createRetained();
    engine::Array* specialCharactersEntityArray = engine::Array::createRetained();
    engine::Array* expansionEntitysArray = engine::Array::createRetained();
    engine::Array* hintLoopsEntitiesArray = engine::Array::createRetained();
    engine::Array* cityEntitiesArray = engine::Array::createRetained();
    engine::Array* pathEntitiesArray = engine::Array::createRetained();
    bool gameInfoLoaded = false;

    // Loader one-shots: the offline no-catalogue alert and the forced-update alert.
    bool gameDataAlertShown = false;
    bool identityMissingLogged = false;
    bool forceUpdateAlertShown = false;
    // Without a server and a catalogue the loader asks again after a wait that doubles up to
    // half a minute, so the splash stays responsive (its window can close) between requests.
    int loaderRetryTicks = 0;
    int loaderRetryDelay = 1;

private:
    GameController();
    void teardown();
    bool tornDown = false;
    MapViewLink* mapLink = nullptr;
    LoaderNetwork* loaderNetwork = nullptr;

    void leaveState(int oldState, int newState, bool& finished);
    void enterState(int newState);
    void enterCircus();
    void startShipTutorial();
    void circusTick();
    void loaderAccountStage();
    // The device identity from its file, asking the Java side for a fresh one when it is empty.
    std::string readDeviceIdentity();
    bool hasReadableGameInfo() const;
    bool hasTutorial() const;
    void addDialogToHud(int type, engine::Ref* data);
    void refineEntityGroup(const std::string& code, const engine::Array* entities);
    void refineSellingInterval(const engine::Array* entities);
    void refineShipItems(const engine::Array* entities);
    void refineMasterValues(const engine::Dictionary* masterValues);
};

// The ship order: each part's order value and its position in the catalogue group, allocated
// for the ship-group step only. quicksort sorts `values` ascending and mirrors every swap in
// indexesArray (when it is set).
extern int* orderArray;
extern int* indexesArray;
void quicksort(int* values, int first, int last);
