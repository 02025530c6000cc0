/*
 * Provides the cache folder, device identity and device name, and stands between the game and the
 * engine's sound. The cache path is asked from Java and kept once it is non-empty, and the
 * identity is then read from a file in that folder. Effects are checked against the player's
 * switch before starting, while music is started first and paused afterwards.
 */
#include "shell/DeviceHandler.h"

#include <fstream>

#include "engine/data/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/sound/SoundEngine.h"
#include "engine/data/UserDefault.h"
#include "net/JavaBridge.h"

namespace {
DeviceHandler* gInstance = nullptr;
}  // namespace

DeviceHandler* DeviceHandler::getInstance() {
    if (!gInstance) gInstance = new DeviceHandler();
    return gInstance;
}

void DeviceHandler::destroyInstance() {
    // The cached path and identity go with the object, so a later getInstance starts with both
    // empty.
    delete gInstance;
    gInstance = nullptr;
}

std::string DeviceHandler::getCachePath() {
    if (cachePath.empty()) cachePath = getExternalPathJNI();
    return cachePath;
}

std::string DeviceHandler::getDeviceID() {
    std::ifstream in(getCachePath() + "DeviceId.txt");
    if (!in) return deviceId;
    std::string word;
    in >> word;
    // The identity becomes part of file names and server requests.
    if (word.size() <= kMaxDeviceIdLength && engine::FileUtils::isSafeFileName(word)) {
        // A 64-character word still passes; one of 65 clears any identity kept from an earlier
        // call.
        deviceId = word;
    } else {
        if (!word.empty()) engine::log("DeviceHandler: device identity refused");
        deviceId.clear();
    }
    return deviceId;
}

std::string DeviceHandler::getDeviceName() {
    deviceName = getDeviceNameJNI();
    return deviceName;
}

std::string DeviceHandler::copyFilesToSDCard(const std::string& source, const std::string& destination) {
    return copyFilesToSdCardJNI(source, destination);
}

int DeviceHandler::playEffect(const std::string& path) {
    if (!engine::UserDefault::getInstance()->getBoolForKey("IsSoundOn")) return -1;
    unsigned int id = engine::SoundEngine::shared().playEffect(path, false);
    // The engine's id 0 becomes -1, which stopEffect ignores because it passes on positive ids
    // only.
    return id == 0 ? -1 : static_cast<int>(id);
}

void DeviceHandler::stopEffect(int id) {
    if (id > 0) engine::SoundEngine::shared().stopEffect(static_cast<unsigned int>(id));
}

void DeviceHandler::playBackGroundMusic(const std::string& path, bool loop) {
    engine::SoundEngine& sound = engine::SoundEngine::shared();
    sound.playBackgroundMusic(path, loop);
    if (!engine::UserDefault::getInstance()->getBoolForKey("IsMusicOn")) sound.pauseBackgroundMusic();
}

void DeviceHandler::stopBackGroundMusic() { engine::SoundEngine::shared().stopBackgroundMusic(false); }
