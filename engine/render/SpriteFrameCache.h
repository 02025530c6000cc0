#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Dictionary;
class SpriteFrame;
class Texture2D;

// Sprite frames by name, read from the frame lists of packed sheets (property lists with a
// "frames" dictionary and a "metadata" dictionary whose "format" says how frames are written).
// A file's frames are remembered in the order the file lists them.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();
    ~SpriteFrameCache();

    // The texture is the metadata's "textureFileName" beside the list, else the list's own name
    // with ".png". False (and a log line) when the list cannot be read; reading a list twice
    // adds nothing.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Adds the frames of a list already read; returns their names in the list's order.
    std::vector<std::string> addSpriteFramesWithDictionary(Dictionary* list, Texture2D* texture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    SpriteFrame* spriteFrameByName(const std::string& name) const;
    // The frame names of a list read before, in the order the file lists them.
    const std::vector<std::string>& frameNamesForFile(const std::string& plist) const;

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    void removeUnusedSpriteFrames();
    std::size_t count() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;

    std::map<std::string, SpriteFrame*> frames_;
    std::map<std::string, std::string> aliases_;
    std::map<std::string, std::vector<std::string>> namesByFile_;
};

}  // namespace engine
