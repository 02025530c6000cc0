/*
 * Lays out the game's folders below the cache path from DeviceHandler, requests the copy of
 * default pictures, and tests for files by opening them. Paths are formed by plain joining,
 * relying on the cache path's closing slash. Flags in UserDefault mark both steps; the copy
 * consults its flag, whereas folder creation runs whenever it is called.
 */
#include "shell/FileManager.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/data/UserDefault.h"
#include "shell/DeviceHandler.h"

namespace {
FileManager* gInstance = nullptr;
}  // namespace

const char* const FileManager::kGameDirectories[10] = {
    "DownloadedFiles", "GameData", "GameInfoUnZipFiles", "OwnerSessionUnZipFiles", "OwnerSession",
    "GuestSessionUnZipFiles", "GuestSession", "Resources", "Images", "Assets",
};

FileManager* FileManager::getInstance() {
    if (!gInstance) gInstance = new FileManager();
    return gInstance;
}

void FileManager::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

bool FileManager::isFileExist(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return in.is_open();
}

void FileManager::createGameDirectories() {
    const std::string cache = DeviceHandler::getInstance()->getCachePath();
    // Without a cache folder the names would land in the working folder.
    if (cache.empty()) {
        engine::log("FileManager: no cache folder, game folders not created");
        return;
    }
    for (const char* name : kGameDirectories) {
        const std::string path = cache + name;
        // A folder that already exists reports EEXIST and counts as done; for another error the
        // loop logs it and goes on to the next name.
        if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
            engine::log("FileManager: cannot create %s: %s", path.c_str(), std::strerror(errno));
    }
    engine::UserDefault::getInstance()->setBoolForKey("IsDirectoriesCreated", true);
}

void FileManager::copyDefaultResourcesToCacheFolder() {
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    if (defaults->getBoolForKey("IsDefaultResourcesCopied")) return;
    DeviceHandler::getInstance()->copyFilesToSDCard("DefaultResources/Images", "Images");
    defaults->setBoolForKey("IsDefaultResourcesCopied", true);
    engine::UserDefault::purgeSharedUserDefault();
}

bool FileManager::isLocalSessionValid() const {
    // Only opening SessionInfo.json is tested; its content is not parsed here.
    return isFileExist(DeviceHandler::getInstance()->getCachePath() + "OwnerSession" + "/SessionInfo.json");
}
