#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

class Texture2D;

// Textures by the name they were asked for. A file's size is known from its header when the
// texture is added; its pixels are decoded only when something first draws it.
class TextureCache {
public:
    static TextureCache* getInstance();
    static void destroyInstance();

    // The texture of an image file (package-relative or absolute); null, with one log line,
    // when the file is missing or not a picture.
    Texture2D* addImage(const std::string& file);
    // Keeps a texture made elsewhere under a key (retained).
    void addTexture(Texture2D* texture, const std::string& key);
    Texture2D* textureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    // Drops the textures nothing else holds.
    void removeUnusedTextures();
    std::size_t count() const { return textures_.size(); }

    // The checker drawn for missing pictures.
    Texture2D* placeholderTexture();

    ~TextureCache();

private:
    TextureCache() = default;

    std::map<std::string, Texture2D*> textures_;
    Texture2D* placeholder_ = nullptr;
    std::set<std::string> missing_;
};

}  // namespace engine
