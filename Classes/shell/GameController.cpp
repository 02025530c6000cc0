/*
 * Builds and dismantles the process-wide game scene and loads or unloads its sounds. The
 * constructor publishes the instance, enters the start state, collects the subsystem singletons,
 * and schedules the one-second tick, the two-minute session save and the ten-second hint loop.
 * Quitting goes through destroyInstance, which runs teardown at once and then releases the scene;
 * the destructor calls teardown again, guarded by a flag. The order inside both matters, since
 * singletons such as DeviceHandler are created on demand and would come back if asked for after
 * their destruction.
 */
#include "shell/GameController.h"

#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "alerts/AlertViewController.h"
#include "engine/base/Array.h"
#include "engine/app/Director.h"
#include "engine/sound/SoundEngine.h"
#include "engine/data/UserDefault.h"
#include "map/BaseGameLayer.h"
#include "map/MapViewBridge.h"
#include "net/FacebookHandler.h"
#include "net/Network.h"
#include "progress/QuestsController.h"
#include "screens/SnapShotView.h"
#include "screens/TkShip.h"
#include "screens/TkShop.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/FileManager.h"
#include "shell/GameScoreDetails.h"
#include "shell/LoaderNetwork.h"
#include "shell/MapViewLink.h"

namespace {

// Effects in the cache folder's "Images", in the order they are loaded.
constexpr const char* kCachedEffects[] = {
    "/Train_Whistle.mp3", "/o256_sound.wav", "/o267_sound.wav", "/o273_sound.wav", "/o311_sound.wav",
    "/o312_sound.wav",    "/o313_sound.wav", "/o254_sound.wav", "/fanfare3.wav",   "/Ticket_Kalimba_01.wav",
    "/ZLC_Generic_7.wav",
};
// The mini-game's camera click, from the package.
constexpr const char* kCameraEffect = "Cannon_images/Music/camera1.wav";
constexpr const char* kHammerEffect = "/Hammer_FX_01.mp3";
// Dropped on quit as well, though nothing here preloads them.
constexpr const char* kUnloadedOnly[] = {"/o326_sound.wav", "/o320_sound.wav", "/o325_sound.wav"};

GameController* instance = nullptr;
LoaderNetwork defaultLoaderNetwork;

// Has no closing slash, so the names joined to it bring their own: a cache path of /data/ gives
// /data/Images/Hammer_FX_01.mp3.
std::string cachedImages() { return DeviceHandler::getInstance()->getCachePath() + "Images"; }

}  // namespace

void GameController::preloadMusicEffects() {
    engine::SoundEngine& sound = engine::SoundEngine::shared();
    const std::string images = cachedImages();
    sound.preloadBackgroundMusic(images + "/Roman_Modern_Theme.mp3");
    for (const char* name : kCachedEffects) sound.preloadEffect(images + name);
    sound.preloadEffect(kCameraEffect);
    sound.preloadEffect(images + kHammerEffect);
}

void GameController::unloadMusicEffects() {
    engine::SoundEngine& sound = engine::SoundEngine::shared();
    DeviceHandler::getInstance()->stopBackGroundMusic();
    const std::string images = cachedImages();
    for (const char* name : kCachedEffects) sound.unloadEffect(images + name);
    sound.unloadEffect(kCameraEffect);
    sound.unloadEffect(images + kHammerEffect);
    for (const char* name : kUnloadedOnly) sound.unloadEffect(images + name);
}

GameController* GameController::getInstance() {
    // The result of new is not stored because the constructor assigns instance; a nested call
    // during construction therefore gets the same, partly built object.
    if (!instance) new GameController();  // the constructor publishes itself first
    return instance;
}

bool GameController::hasInstance() { return instance != nullptr; }

void GameController::destroyInstance() {
    GameController* game = instance;
    if (!game) return;
    // Runs while instance is still set, so code reached from teardown that asks for the controller
    // gets this one instead of constructing another.
    game->teardown();
    instance = nullptr;
    game->release();
}

GameController::GameController() {
    // Published before anything below runs, since the singletons it takes may ask for it.
    instance = this;
    loaderNetwork = &defaultLoaderNetwork;

    Scene::init();
    gameScene = this;
    setAnchorPoint(engine::Point(0, 0));

    loaderStage = 0;
    // -1 matches no GameState value, so the call to setState below starts from outside the state
    // set rather than from GameStateStart, which is 0.
    state = -1;
    engine::Director::getInstance()->runWithScene(this);
    setState(GameStateStart);

    schedule(engine::scheduleSelector(&GameController::update), 1.0f);

    network = Network::sharedInstance();
    userDefaults = engine::UserDefault::getInstance();
    fileManager = FileManager::getInstance();
    deviceHandler = DeviceHandler::getInstance();
    mapView = BaseGameLayer::getLayer();
    mapLink = MapViewBridge::shared();
    hud = UILayer::getLayer();
    hud->createHud();
    hud->createOtherControlButtonsOnGameScreen();

    exitRequested = false;
    inBackground = false;
    offlineSellingDue = false;
    citySwitchedOnce = false;
    offlineSellingInterval = 3;
    shipTutorialOwed = true;
    shipTutorialCount = 0;
    shipTutorialProgress = 0;

    // A missing flag reads as false, so a new player starts with music and sound on. The flag
    // itself is not set here.
    if (!userDefaults->getBoolForKey("IsExistedPlayer", false)) {
        userDefaults->setBoolForKey("IsMusicOn", true);
        userDefaults->setBoolForKey("IsSoundOn", true);
        userDefaults->flush();
        // The store writes through on every set; dropping its object only forgets the cache.
        engine::UserDefault::purgeSharedUserDefault();
        // Fetched again because the purge has dropped the object the old pointer referred to.
        userDefaults = engine::UserDefault::getInstance();
    }

    tutorialStepDelay = 10;
    androidForceUpdateVersion.clear();
    pendingImageAlert = nullptr;
    loaderFailures = 0;
    hammerSoundPeriod = 60;
    tickCounter = 0;

    schedule(engine::scheduleSelector(&GameController::saveLocalSession), 120.0f);

    backFromMiniGameTicks = 0;
    focusedObject = nullptr;
    hintIndex = 0;
    hintShown = false;

    schedule(engine::scheduleSelector(&GameController::handleHintLoops), 10.0f);
}

GameController::~GameController() {
    teardown();
    // After destroyInstance the pointer is already null or belongs to a newer controller, which
    // this check leaves in place.
    if (instance == this) instance = nullptr;
}

void GameController::setLoaderNetwork(LoaderNetwork* requests) {
    // Null selects the shared client, so passing it undoes an earlier replacement.
    loaderNetwork = requests ? requests : &defaultLoaderNetwork;
}

// Quit: sounds first, then the catalogue, the screens, the singletons, in that order.
void GameController::teardown() {
    if (tornDown) return;
    // Set before the work starts, so a nested call or the later one from the destructor returns at
    // once.
    tornDown = true;
    unscheduleAllSelectors();

    // Needs the cache path, so it must come before DeviceHandler::destroyInstance; afterwards
    // cachedImages would create a new handler.
    unloadMusicEffects();

    engine::Array** lists[] = {&storesEntityArray,         &funEntityArray,          &foodEntityArray,
                               &decorEntityArray,          &actsEntityArray,         &inAppEntityArray,
                               &currencyConversionEntityArray, &charactersEntityArray,
                               &specialCharactersEntityArray,  &expansionEntitysArray,
                               &hintLoopsEntitiesArray,    &cityEntitiesArray,       &pathEntitiesArray};
    // The table holds addresses of the members, so safeRelease is given each field itself and not
    // a copy.
    for (engine::Array** list : lists) engine::safeRelease(*list);
    constructionMusicID = -1;

    engine::safeRelease(pendingImageAlert);
    if (shop) shop->removeFromParentAndCleanup(true);
    TkShop::destroyInstance();
    shop = nullptr;
    // The ship screen lives for the process; it only leaves the scene.
    if (ship) ship->removeFromParentAndCleanup(true);
    ship = nullptr;
    if (hud) hud->removeFromParentAndCleanup(true);
    UILayer::destroyInstance();
    hud = nullptr;
    // The map's node leaves its parent before BaseGameLayer is destroyed below; a null link means
    // there is no map to remove.
    if (MapViewLink* link = mapLink) {
        if (engine::Node* view = link->getMapViewNode()) view->removeFromParentAndCleanup(true);
    }
    mapLink = nullptr;
    BaseGameLayer::destroyInstance();
    mapView = nullptr;

    QuestsController::destroyInstance();
    ScoreAndLevel::destroyInstance();
    SnapShotView::destroyInstance();

    DeviceHandler::destroyInstance();
    deviceHandler = nullptr;
    FileManager::destroyInstance();
    fileManager = nullptr;
    Network::destroyInstance();
    network = nullptr;
    FacebookHandler::destroyInstance();
    GameScoreDetails::destroyInstance();
    MiniGameController::destroyInstance();

    deviceId.clear();
    androidForceUpdateVersion.clear();
}
