/*
 * Keeps one layout sprite per name in a retained dictionary and counts its users. A load raises
 * the count of an existing entry or builds the sprite with a count of 1; an unload lowers it and
 * removes the entry at the last use. Each load needs one matching unload, since the pointer handed
 * out is borrowed from the entry.
 */
#include "layout/PlexaSpriteCache.h"

#include "engine/base/Dictionary.h"
#include "layout/PlexaSprite.h"

namespace {
PlexaSpriteCache* gShared = nullptr;
}

PlexaSpriteCache* PlexaSpriteCache::sharedCache() {
    if (!gShared) gShared = new PlexaSpriteCache();
    return gShared;
}

void PlexaSpriteCache::destroyInstance() {
    delete gShared;
    gShared = nullptr;
}

PlexaSpriteCache::~PlexaSpriteCache() { engine::safeRelease(dictionary_); }

PlexaSprite* PlexaSpriteCache::loadSpriteForFileName(const std::string& name) {
    if (!dictionary_) dictionary_ = engine::Dictionary::createRetained();
    if (auto* entry = dictionary_->objectForKeyAs<engine::Dictionary>(name)) {
        const int count = entry->intForKey("count");
        entry->removeObjectForKey("count");
        entry->setString(std::to_string(count + 1), "count");
        return entry->objectForKeyAs<PlexaSprite>("spriteRef");
    }
    auto* sprite = new PlexaSprite(name, true);
    engine::Dictionary* entry = engine::Dictionary::createRetained();
    entry->setObject(sprite, "spriteRef");
    entry->setString("1", "count");
    dictionary_->setObject(entry, name);
    // The dictionary holds the only references from here.
    entry->release();
    sprite->release();
    return sprite;
}

void PlexaSpriteCache::unloadSpriteFile(const std::string& name) {
    if (!dictionary_) return;
    auto* entry = dictionary_->objectForKeyAs<engine::Dictionary>(name);
    if (!entry) return;
    const int count = entry->intForKey("count");
    if (count <= 1) {
        // Removing the entry drops the dictionary's references, so the layout sprite goes too
        // unless someone else retained it.
        dictionary_->removeObjectForKey(name);
        return;
    }
    entry->removeObjectForKey("count");
    entry->setString(std::to_string(count - 1), "count");
}
