#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/render/Renderer.h"

namespace engine {

class Renderer;

// A picture nodes can draw. The pixels live in an RGBA surface (so sizes and pixels are known
// without any GPU); the renderer's texture is made from it on first draw. A texture loaded from a
// file may know its size before its pixels: the pixels are decoded when first needed.
class Texture2D : public Ref {
public:
    using Loader = std::function<SDL_Surface*()>;

    // The pixel format new textures are asked for, by its code. Pixels are kept as RGBA here
    // whatever the format; a texture only remembers the format it was made under.
    enum class PixelFormat : int { RGBA8888 = 0, RGB888 = 1, RGB565 = 2, A8 = 3, RGBA4444 = 4, RGB5A1 = 5 };
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat defaultAlphaPixelFormat();

    // Autoreleased constructors; null when the pixels cannot be had.
    static Texture2D* createWithSurface(SDL_Surface* surface);
    static Texture2D* createWithColor(const Color4B& color, int widthPixels, int heightPixels);

    Texture2D() = default;
    ~Texture2D() override;

    // Copies the surface (converted to RGBA); the caller keeps its own.
    bool initWithSurface(SDL_Surface* surface);
    // Raw RGBA (4 bytes a pixel) or RGB (3 bytes a pixel) rows; contentSize is the size in points
    // the picture stands for (a one-pixel texture may stand for a whole map).
    bool initWithData(const uint8_t* data, int bytesPerPixel, int widthPixels, int heightPixels,
                      const Size& contentSize);
    // Size now, pixels later from the loader (called once; a null answer makes a placeholder).
    bool initWithLoader(int widthPixels, int heightPixels, Loader loader);
    // The magenta-and-black checker drawn in place of a missing picture.
    bool initAsPlaceholder(int widthPixels, int heightPixels);
    // A texture the renderer draws into (render textures); its pixels stay on the renderer.
    bool initAsRenderTarget(Renderer& renderer, int widthPixels, int heightPixels);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Size in points (one texture pixel is one point).
    Size getContentSize() const { return contentSize_; }
    bool isPlaceholder() const { return placeholder_; }
    PixelFormat getPixelFormat() const { return pixelFormat_; }
    bool isLoaded() const { return surface_ != nullptr || target_ != nullptr; }

    // Smooth (linear) filtering when scaled, the default; aliased (nearest) keeps small text sharp.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    bool isAntiAliased() const { return antiAlias_; }

    // The pixels, decoded now if they were not yet; null for render targets.
    SDL_Surface* surface();
    // The renderer's texture for drawing; null when it cannot be made.
    SDL_Texture* sdlTexture(Renderer& renderer);
    // What the renderer may assume of the pixels (known once they are loaded).
    const Renderer::TextureHints& hints() const { return hints_; }

private:
    void dropTexture();
    void takeSurface(SDL_Surface* surface);

    SDL_Surface* surface_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* target_ = nullptr;
    uint64_t textureSerial_ = 0;
    Loader loader_;
    int width_ = 0;
    int height_ = 0;
    Size contentSize_;
    bool placeholder_ = false;
    bool antiAlias_ = true;
    Renderer::TextureHints hints_;
    PixelFormat pixelFormat_ = defaultAlphaPixelFormat();
};

}  // namespace engine
