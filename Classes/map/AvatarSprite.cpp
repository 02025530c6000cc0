#include "map/AvatarSprite.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "map/MapHost.h"
#include "net/SafeName.h"
#include "shell/DeviceHandler.h"
#include "shell/FileManager.h"

namespace {
constexpr const char* kQuality = "hd";

bool exists(const std::string& path) { return FileManager::getInstance()->isFileExist(path); }

// Entries of the list's "frames" dictionary; 0 when the list or the dictionary is missing.
int frameCount(const std::string& plist) {
    engine::Dictionary* list = engine::PropertyList::dictionaryWithContentsOfFile(plist);
    if (!list) return 0;
    auto* frames = list->objectForKeyAs<engine::Dictionary>("frames");
    return frames ? static_cast<int>(frames->count()) : 0;
}
}  // namespace

bool AvatarSprite::initialize(int k, const std::string& code, const std::string& actCode,
                              const std::string& charCode) {
    kind = k;
    name = code;
    actObjectCode = actCode;
    characterCode = charCode;
    walkFrameCount = 0;
    greetFrameCount = 0;
    // The code names files in the cache folder.
    if (!SafeName::checkFileName(name, "character code")) return false;

    MapHost& host = MapHost::get();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const std::string base = DeviceHandler::getInstance()->getCachePath() + "Images" + "/" + name;

    // Bounded like the loaders' picture requests: offline, or with no such pack on the server,
    // asking until it arrives would hold the game for good. Each request holds the engine
    // thread, so once the server cannot be reached the rest wait for the next update.
    const std::string towards = base + "_1_1" + ".plist";
    for (int request = 0; request < kMaxPackRequests && !exists(towards); ++request) {
        if (host.downloadGameObject(name, kQuality) || !host.isServerUnreachable()) continue;
        engine::log("AvatarSprite: server unreachable, %d further requests for %s skipped",
                    kMaxPackRequests - request - 1, name.c_str());
        break;
    }
    if (!exists(towards)) {
        engine::log("AvatarSprite: no walking sheet for %s", name.c_str());
        return false;
    }
    frames->addSpriteFramesWithFile(towards);
    walkFrameCount = frameCount(towards);
    if (walkFrameCount <= 0) {
        engine::log("AvatarSprite: the walking sheet of %s lists no frame", name.c_str());
        return false;
    }

    const std::string away = base + "_1_2" + ".plist";
    if (!exists(away)) host.downloadGameObject(name, kQuality);
    if (!exists(away)) {
        engine::log("AvatarSprite: no walking sheet for %s", name.c_str());
        walkFrameCount = 0;
        return false;
    }
    frames->addSpriteFramesWithFile(away);

    const std::string greeting = base + "_2_3" + ".plist";
    if (exists(greeting)) {
        frames->addSpriteFramesWithFile(greeting);
        greetFrameCount = frameCount(greeting);
    }
    return true;
}
