// Sprite sheets: a frame list (property list) beside its texture, read into the frame cache.

#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string path = fuzz::packageDir() + "sheet.plist";
    fuzz::writeFile(path, data, size);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (cache->addSpriteFramesWithFile(path)) {
        for (const std::string& name : cache->frameNamesForFile(path)) cache->spriteFrameByName(name);
    }
    engine::SpriteFrameCache::destroyInstance();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
