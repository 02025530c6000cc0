#pragma once

#include <string>

namespace engine {
class Dictionary;
}
class PlexaSprite;

// One decoded layout file per name, shared by every node that shows it, with a use count:
// the file is read again only after its last user let it go.
class PlexaSpriteCache {
  public:
    static PlexaSpriteCache* sharedCache();
    // Drops the cache and every entry (tests start from an empty one).
    static void destroyInstance();

    // The layout sprite of the name (without ".sprite"), one use more; not retained for the
    // caller, valid while its entry lasts.
    PlexaSprite* loadSpriteForFileName(const std::string& name);
    // One use less; the entry and its layout sprite go with the last.
    void unloadSpriteFile(const std::string& name);

    // The entries: name -> {"spriteRef": layout sprite, "count": uses as decimal text}.
    engine::Dictionary* getDictionary() const { return dictionary_; }

  private:
    PlexaSpriteCache() = default;
    ~PlexaSpriteCache();

    engine::Dictionary* dictionary_ = nullptr;
};
