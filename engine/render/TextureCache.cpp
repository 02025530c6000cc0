/*
 * Maps resolved file paths to textures and holds one reference for each entry. Every lookup goes
 * through keyFor, so different names that resolve to the same path share one entry. Pointers
 * handed out are borrowed: a caller that needs a texture beyond its removal from the cache must
 * retain it. The placeholder is held apart from the map, so clearing the map leaves it alone.
 */
#include "engine/render/TextureCache.h"

#include "engine/data/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/ImageLoader.h"

namespace engine {

namespace {
TextureCache* gShared = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (!gShared) gShared = new TextureCache();
    return gShared;
}

// A later getInstance() starts again with an empty cache.
void TextureCache::destroyInstance() {
    delete gShared;
    gShared = nullptr;
}

TextureCache::~TextureCache() {
    removeAllTextures();
    safeRelease(placeholder_);
}

namespace {
std::string keyFor(const std::string& name) { return FileUtils::getInstance()->fullPathForFilename(name); }
}  // namespace

// A cached entry is returned before the disk is consulted, so it survives the file's
// disappearance.
Texture2D* TextureCache::addImage(const std::string& file) {
    if (file.empty()) return nullptr;
    std::string path = keyFor(file);
    auto found = textures_.find(path);
    if (found != textures_.end()) return found->second;
    if (!FileUtils::getInstance()->isFileExist(path)) {
        // Asked again, the file is looked for again (packs arrive later), but reported once.
        if (missing_.insert(path).second) log("image not found: %s", file.c_str());
        return nullptr;
    }
    auto* t = new Texture2D();
    // The header gives the size now; the pixels are decoded when something first draws.
    int w = 0, h = 0;
    // On failure nothing is stored, so a later request reads the header again. The lambda copies
    // path because it runs long after this call has returned.
    if (!ImageLoader::readImageSize(path, &w, &h) ||
        !t->initWithLoader(w, h, [path] { return ImageLoader::loadSurface(path); })) {
        t->release();
        return nullptr;
    }
    // The reference from new passes to the map, so there is no extra retain.
    textures_[path] = t;
    return t;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture || key.empty()) return;
    // Retaining before the old entry is released matters when the same texture is added again
    // under its key: its count goes 1, 2, 1 rather than reaching 0.
    texture->retain();
    auto it = textures_.find(keyFor(key));
    if (it != textures_.end()) {
        it->second->release();
        it->second = texture;
    } else {
        textures_[keyFor(key)] = texture;
    }
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(keyFor(key));
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(keyFor(key));
    if (it == textures_.end()) return;
    Texture2D* t = it->second;
    textures_.erase(it);
    t->release();
}

// One texture may sit under several keys, each with its own reference, so the search continues
// after a match.
void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second == texture) {
            Texture2D* t = it->second;
            it = textures_.erase(it);
            t->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> old;
    // The map is emptied before any release, so code run by a texture's destruction finds no
    // half-released entries.
    old.swap(textures_);
    for (auto& [key, t] : old) t->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference.
        if (it->second->retainCount() == 1) {
            Texture2D* t = it->second;
            it = textures_.erase(it);
            t->release();
        } else {
            ++it;
        }
    }
}

// Made on first use and shared from then on; at 32 by 32 it shows four cells of the checker each
// way.
Texture2D* TextureCache::placeholderTexture() {
    if (!placeholder_) {
        placeholder_ = new Texture2D();
        placeholder_->initAsPlaceholder(32, 32);
    }
    return placeholder_;
}

}  // namespace engine
