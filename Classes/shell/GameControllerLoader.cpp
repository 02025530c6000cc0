// The splash, the looping loading bar and the start-up loader, one stage per game tick.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/actions/Animate.h"
#include "engine/render/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "net/JavaBridge.h"
#include "screens/TkShip.h"
#include "screens/TkShop.h"
#include "screens/UILayer.h"
#include "shell/CustomDictionary.h"
#include "shell/DeviceHandler.h"
#include "shell/FileManager.h"
#include "shell/GameController.h"
#include "shell/LoaderNetwork.h"

bool isResourceLoadingCompletd = false;

namespace {

constexpr const char* kSplashPicture = "LoadingScreen/960X640.png";
constexpr int kBarTag = 1;
constexpr int kBarFrames = 12;
constexpr int kRegistrationFailureLimit = 10;
constexpr int kDownloadFailureLimit = 20;
constexpr const char* kPoorNetworkAlert = "Exiting Game, poor network connection.";
constexpr const char* kOfflineToast = "Game Continuing in offline mode.";
constexpr const char* kNoGameDataAlert = "Game data could not be loaded. Please check your network connection.";

constexpr int kLongestRetryTicks = 30;

// The cache folder takes a new file: the saved game, the catalogue and the pictures all go there.
bool canWrite(const std::string& folder) {
    std::string probe = folder + ".write-check-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        engine::log("loader: the cache folder %s cannot be written: %s", folder.c_str(), std::strerror(errno));
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

std::string barFrame(int number) {
    char name[64];
    std::snprintf(name, sizeof name, "LoadingScreen/a%d.png", number);
    return name;
}

struct SplashScale {
    float x;
    float y;
};

SplashScale splashScale(float width) {
    switch (static_cast<int>(width)) {
        case 480: return {0.5f, 0.5f};
        case 800: return {0.84f, 0.75f};
        case 854: return {0.88f, 0.75f};
        case 960: return {1.0f, 0.845f};
        case 1280: return {1.335f, 1.25f};
        default: return {1.0667f, 0.907f};
    }
}

}  // namespace

void GameController::splashScreen() {
    if (!splashSprite) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        splashSprite = engine::Sprite::create(kSplashPicture);
        const SplashScale scale = splashScale(win.width);
        splashSprite->setScaleX(scale.x);
        splashSprite->setScaleY(scale.y);
        splashSprite->setPosition(win.width / 2, win.height / 2);
        addChild(splashSprite);
        runLoadingBar();
    }
    setState(GameStateLoading);
}

void GameController::loadingScreen() { loadResources(); }

void GameController::runLoadingBar() {
    if (!splashSprite) return;
    const engine::Size size = splashSprite->getContentSize();
    engine::Sprite* bar = engine::Sprite::create(barFrame(1));
    bar->setTag(kBarTag);
    const bool small = getScreenWidth() == 480;
    bar->setPosition(size.width / 2, size.height * 0.1f + (small ? 2.0f : -10.0f));
    splashSprite->addChild(bar);

    engine::Animation* animation = engine::Animation::create();
    for (int i = 2; i <= kBarFrames; ++i) animation->addSpriteFrameWithFileName(barFrame(i));
    animation->setDelayPerUnit(1.0f / 12.0f);
    animation->setLoops(1);
    bar->runAction(engine::Sequence::create(engine::Animate::create(animation),
                                            engine::CallFunc::create([this] { checkLoadingStatus(); })));
}

void GameController::checkLoadingStatus() {
    if (isResourceLoadingCompletd) {
        setState(GameStateCircus);
        return;
    }
    if (!splashSprite) return;
    splashSprite->removeChildByTag(kBarTag, true);
    runLoadingBar();
}

void GameController::removeLoadingScreen() {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (int i = 1; i <= kBarFrames; ++i) textures->removeTextureForKey(barFrame(i));
}

void GameController::removeSplashScreen() {
    if (!splashSprite) return;
    engine::Sprite* splash = splashSprite;
    splashSprite = nullptr;
    splash->removeFromParentAndCleanup(true);
    engine::TextureCache::getInstance()->removeTextureForKey(kSplashPicture);
}

bool GameController::hasReadableGameInfo() const {
    const std::string path = DeviceHandler::getInstance()->getCachePath() + "GameData/GameInfo.json";
    CustomDictionary* info = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(path);
    if (!info) return false;
    bool complete = true;
    for (const char* key : {"levels", "entityGroups", "masterValues", "quests"}) {
        if (!info->objectForKey(key)) complete = false;
    }
    info->release();
    return complete;
}

void GameController::loadResources() {
    switch (loaderStage) {
        case 0: {
            fileManager->createGameDirectories();
            const std::string cache = DeviceHandler::getInstance()->getCachePath();
            if (!cache.empty() && !canWrite(cache)) {
                // Nothing could be saved: say why and where, and go no further, so nothing is lost.
                showDeviceAlert("Your progress cannot be saved: the folder " + cache +
                                " cannot be written. Please make it writable and start the game again.");
                unschedule(engine::scheduleSelector(&GameController::update));
                break;
            }
            loaderStage = 1;
            break;
        }
        case 1:
            deviceId = deviceHandler->getDeviceID();
            fileManager->copyDefaultResourcesToCacheFolder();
            loaderStage = 2;
            break;
        case 2:
            if (loaderRetryTicks > 0) {
                --loaderRetryTicks;
                break;
            }
            loaderAccountStage();
            break;
        case 3:
            refineGameInfo();
            hud->loadQuestItems();
            preloadMusicEffects();
            shop = TkShop::getInstance();
            ship = TkShip::getInstance();
            if (checkForceUpdate(androidForceUpdateVersion)) {
                loaderStage = 5;
                // The player is told once; the game stays on the splash.
                showForceUpdateAlert();
                forceUpdateAlertShown = true;
            } else {
                loaderStage = -1;
            }
            break;
        case 5:
            if (forceUpdateAcknowledged) {
                forceUpdateAcknowledged = false;
                showForceUpdateAlert();
            }
            break;
        case -1:
            isResourceLoadingCompletd = true;
            break;
        default:
            break;
    }
}

void GameController::loaderAccountStage() {
    LoaderNetwork& server = *loaderNetwork;
    // Both failure paths share one counter; past its limit the tick stops for good.
    auto fail = [this](int limit) {
        loaderFailures += 1;
        engine::log("loader: server request failed (%d)", loaderFailures);
        if (loaderFailures > limit) {
            showDeviceAlert(kPoorNetworkAlert);
            unschedule(engine::scheduleSelector(&GameController::update));
        }
    };

    // The identity is the player's name on the server; without one no request can be sent, and
    // that is no fault of the network.
    if (deviceId.empty()) deviceId = readDeviceIdentity();
    if (deviceId.empty()) {
        // Nothing to count and nothing to alert about: go on with the catalogue at hand, or ask
        // again on the next tick.
        if (!identityMissingLogged) {
            identityMissingLogged = true;
            engine::log("loader: no device identity yet; the server is not asked");
        }
        if (!hasReadableGameInfo()) return;
    } else if (!server.isNetworkConnected()) {
        // Never into the circus without a catalogue: say so once, then keep trying quietly, less
        // often the longer the server stays away.
        if (!hasReadableGameInfo()) {
            if (!gameDataAlertShown) {
                gameDataAlertShown = true;
                showDeviceAlert(kNoGameDataAlert);
            }
            loaderRetryTicks = loaderRetryDelay;
            engine::log("loader: no server and no catalogue; asking again in %d s", loaderRetryDelay + 1);
            loaderRetryDelay = std::min(loaderRetryDelay * 2, kLongestRetryTicks);
            return;
        }
        if (fileManager->isLocalSessionValid()) showToastMessage(kOfflineToast);
    } else if (server.isExistedUser(deviceId)) {
        downloadUserSession();
        validateGameInfoFile();
        // A known player whose catalogue is gone or broken fetches it again.
        if (!hasReadableGameInfo() && (!server.downloadGameInfo(deviceId) || !hasReadableGameInfo())) {
            fail(kDownloadFailureLimit);
            return;
        }
    } else {
        if (!server.loginUser(deviceId, "Tembolaria", "Android", deviceId)) {
            fail(kRegistrationFailureLimit);
            return;
        }
        if (!server.downloadGameInfo(deviceId) || !hasReadableGameInfo()) {
            fail(kDownloadFailureLimit);
            return;
        }
    }

    loaderFailures = 0;
    loaderRetryDelay = 1;
    if (!deviceId.empty()) server.downloadImageVersions(deviceId);
    loaderStage = 3;
}

std::string GameController::readDeviceIdentity() {
    std::string identity = deviceHandler->getDeviceID();
    if (!identity.empty()) return identity;
    // The Java side owns the identity file and writes a fresh identity when it is asked for one
    // and the stored one is missing or unusable.
    getDeviceIDJNI();
    return deviceHandler->getDeviceID();
}
