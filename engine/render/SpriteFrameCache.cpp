/*
 * Turns frame lists into SpriteFrame objects kept by name. A file loader skips a list already on
 * record, otherwise reads it and hands it with its texture to addSpriteFramesWithDictionary, which
 * decodes the entries by format and stores them through addSpriteFrame. Three maps hold the state:
 * frames_ owns one retain per frame, aliases_ leads a second name to a frame's name, and
 * namesByFile_ records the lists read. A list is not read again until its record goes, so removal
 * by file and the sweep of unused frames erase records too.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cmath>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/data/FileUtils.h"
#include "engine/base/GeometryStrings.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/render/SpriteFrame.h"
#include "engine/base/String.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

SpriteFrameCache* gShared = nullptr;

// A missing key reads as 0, so an entry may leave fields out; the original size fallback for
// format 0 relies on this.
float number(const Dictionary* d, const std::string& key) {
    const String* s = d->valueForKey(key);
    return s ? s->floatValue() : 0.0f;
}

bool flag(const Dictionary* d, const std::string& key) {
    const String* s = d->valueForKey(key);
    return s && s->boolValue();
}

std::string text(const Dictionary* d, const std::string& key) { return d->stringForKey(key); }

// Keeps the trailing slash so a file name can be appended directly: "ui/icons.plist" gives "ui/",
// and a bare "icons.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Made on first use. After destroyInstance the next call starts a new, empty cache, so a pointer
// from an earlier call must not be kept across it.
SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!gShared) gShared = new SpriteFrameCache();
    return gShared;
}

void SpriteFrameCache::destroyInstance() {
    delete gShared;
    gShared = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

namespace {
Dictionary* readList(const std::string& plist) {
    return PropertyList::dictionaryWithContentsOfFile(FileUtils::getInstance()->fullPathForFilename(plist));
}
}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (namesByFile_.count(plist)) return true;
    Dictionary* dict = readList(plist);
    if (!dict) {
        log("frame list not readable: %s", plist.c_str());
        return false;
    }
    std::string texture;
    if (auto* meta = dict->objectForKeyAs<Dictionary>("metadata")) texture = text(meta, "textureFileName");
    if (!texture.empty()) {
        texture = folderOf(plist) + texture;
    } else {
        texture = plist;
        size_t dot = texture.find_last_of('.');
        // Only a dot in the last path part is an extension: "ui/icons.plist" becomes "ui/icons",
        // while "pack.v2/icons" keeps its folder's dot because a slash follows it.
        if (dot != std::string::npos && texture.find('/', dot) == std::string::npos) texture.erase(dot);
        texture += ".png";
    }
    // Without its sheet the frames keep their sizes, so layouts hold, and draw nothing.
    Texture2D* t = TextureCache::getInstance()->addImage(texture);
    if (!t) log("frame sheet missing: %s (%s)", texture.c_str(), plist.c_str());
    // The list goes on record even when the sheet is null, so a later call returns early and does
    // not try the sheet again.
    namesByFile_[plist] = addSpriteFramesWithDictionary(dict, t);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    Texture2D* t = TextureCache::getInstance()->addImage(textureFile);
    if (!t) log("frame sheet missing: %s (%s)", textureFile.c_str(), plist.c_str());
    return addSpriteFramesWithFile(plist, t);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (namesByFile_.count(plist)) return true;
    Dictionary* dict = readList(plist);
    if (!dict) {
        log("frame list not readable: %s", plist.c_str());
        return false;
    }
    namesByFile_[plist] = addSpriteFramesWithDictionary(dict, texture);
    return true;
}

std::vector<std::string> SpriteFrameCache::addSpriteFramesWithDictionary(Dictionary* list, Texture2D* texture) {
    std::vector<std::string> names;
    if (!list) return names;
    auto* frames = list->objectForKeyAs<Dictionary>("frames");
    if (!frames) return names;
    int format = 0;
    if (auto* meta = list->objectForKeyAs<Dictionary>("metadata")) format = meta->intForKey("format");

    for (const std::string& name : frames->allKeys()) {
        auto* d = frames->objectForKeyAs<Dictionary>(name);
        if (!d) continue;
        SpriteFrame* frame = nullptr;
        if (format == 0) {
            float x = number(d, "x"), y = number(d, "y"), w = number(d, "width"), h = number(d, "height");
            float ox = number(d, "offsetX"), oy = number(d, "offsetY");
            // The sign of the original size is dropped. Only when both sides are 0 does the frame
            // count as untrimmed and take its own width and height.
            float ow = std::fabs(number(d, "originalWidth")), oh = std::fabs(number(d, "originalHeight"));
            if (ow == 0 && oh == 0) {
                ow = w;
                oh = h;
            }
            frame = SpriteFrame::createWithTexture(texture, Rect(x, y, w, h), false, Point(ox, oy), Size(ow, oh));
        } else if (format == 1 || format == 2) {
            Rect r = rectFromString(text(d, "frame"));
            // Format 1 ignores a "rotated" key; only format 2 honours it.
            bool rotated = format == 2 && flag(d, "rotated");
            Point offset = pointFromString(text(d, "offset"));
            Size source = d->hasKey("sourceSize") ? sizeFromString(text(d, "sourceSize")) : r.size;
            frame = SpriteFrame::createWithTexture(texture, r, rotated, offset, source);
        } else if (format == 3) {
            Rect r = rectFromString(text(d, "textureRect"));
            Size spriteSize = d->hasKey("spriteSize") ? sizeFromString(text(d, "spriteSize")) : r.size;
            // The position comes from "textureRect" but the size from "spriteSize" when given: a
            // 30 x 40 rectangle at (10, 20) with sprite size 28 x 40 becomes 28 x 40 at (10, 20).
            r.size = spriteSize;
            bool rotated = flag(d, "textureRotated");
            Point offset = pointFromString(text(d, "spriteOffset"));
            Size source = d->hasKey("spriteSourceSize") ? sizeFromString(text(d, "spriteSourceSize")) : r.size;
            frame = SpriteFrame::createWithTexture(texture, r, rotated, offset, source);
            if (auto* aliases = d->objectForKeyAs<Array>("aliases")) {
                for (std::size_t i = 0; i < aliases->count(); ++i) {
                    // An alias maps to the frame's name, not to the frame, so it follows whatever
                    // frame is later stored under that name.
                    if (auto* alias = aliases->objectAtIndexAs<String>(i)) aliases_[alias->getCString()] = name;
                }
            }
        } else {
            // The format holds for the whole list, so the first dictionary entry ends the reading
            // and no names are returned.
            log("frame list format %d not supported", format);
            return names;
        }
        addSpriteFrame(frame, name);
        names.push_back(name);
    }
    return names;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    // Retained before the old frame is released, so storing the same frame again under its name
    // cannot destroy it in between.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_[name] = frame;
    }
}

// A frame's own name wins over an alias, and an alias is followed one step only. One whose frame
// was removed gives null. The result is not retained for the caller.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second;
    auto alias = aliases_.find(name);
    if (alias != aliases_.end()) {
        it = frames_.find(alias->second);
        if (it != frames_.end()) return it->second;
    }
    return nullptr;
}

// An unknown list gives a shared empty vector. Otherwise the reference points into the map and
// ends when the list's record is erased.
const std::vector<std::string>& SpriteFrameCache::frameNamesForFile(const std::string& plist) const {
    static const std::vector<std::string> kNone;
    auto it = namesByFile_.find(plist);
    return it == namesByFile_.end() ? kNone : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    SpriteFrame* f = it->second;
    // Erased before the release, so the map never holds a pointer to a frame that may just have
    // been destroyed.
    frames_.erase(it);
    f->release();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = namesByFile_.find(plist);
    if (it == namesByFile_.end()) return;
    for (const std::string& name : it->second) removeSpriteFrameByName(name);
    namesByFile_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, SpriteFrame*> old;
    // The map is emptied by the swap first, so lookups made while frames are being released find
    // nothing.
    old.swap(frames_);
    for (auto& [name, f] : old) f->release();
    aliases_.clear();
    namesByFile_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means the cache's own retain is the last one, so nobody else holds the
        // frame.
        if (it->second->retainCount() == 1) {
            SpriteFrame* f = it->second;
            it = frames_.erase(it);
            f->release();
        } else {
            ++it;
        }
    }
    // A file whose frames went must be readable again.
    for (auto it = namesByFile_.begin(); it != namesByFile_.end();) {
        // One surviving name keeps the list's record; a record without names is dropped as well.
        bool any = false;
        for (const std::string& n : it->second) any = any || frames_.count(n);
        it = any ? std::next(it) : namesByFile_.erase(it);
    }
}

}  // namespace engine
