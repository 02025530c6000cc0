/*
 * Keeps a picture as an RGBA surface in memory and turns it into a renderer texture when a draw
 * asks for one. The init methods fill in the surface, or leave a loader that surface() runs on
 * first need; sdlTexture() then uploads those pixels and caches the result. Render targets work
 * the other way round: they have no surface, and their pixels exist only in one renderer's
 * texture. textureSerial_ records which renderer made the current texture or target, and is
 * checked before either is handed out for drawing or destroyed.
 */
#include "engine/render/Texture2D.h"

#include <cstring>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Read by the pixelFormat_ initializer as each texture is constructed, so a change affects only
// textures made afterwards.
Texture2D::PixelFormat gDefaultPixelFormat = Texture2D::PixelFormat::RGBA8888;
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { gDefaultPixelFormat = format; }

Texture2D::PixelFormat Texture2D::defaultAlphaPixelFormat() { return gDefaultPixelFormat; }

// The new object's own reference is handed to the autorelease mechanism on success, so a caller
// that wants to keep the texture must retain it. On failure that reference is released at once.
Texture2D* Texture2D::createWithSurface(SDL_Surface* surface) {
    auto* t = new Texture2D();
    if (!t->initWithSurface(surface)) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createWithColor(const Color4B& c, int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    // The casts come before the multiplication so that the product is not computed in int: 30000 x
    // 30000 x 4 is 3.6 billion, above the largest 32-bit int.
    std::vector<uint8_t> data(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < data.size(); i += 4) {
        data[i] = c.r;
        data[i + 1] = c.g;
        data[i + 2] = c.b;
        data[i + 3] = c.a;
    }
    auto* t = new Texture2D();
    if (!t->initWithData(data.data(), 4, w, h, Size(static_cast<float>(w), static_cast<float>(h)))) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

Texture2D::~Texture2D() {
    dropTexture();
    // As with texture_, a target whose renderer is gone must not be destroyed again.
    if (target_ && Renderer::isAlive(textureSerial_)) SDL_DestroyTexture(target_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Uses textureSerial_ to judge the old texture, so callers must run it before they store a new
// serial. The pointer is cleared even when the renderer is dead, which makes the next sdlTexture()
// build a fresh one.
void Texture2D::dropTexture() {
    // A renderer frees its textures when it goes, so only a living one's texture is ours to free.
    if (texture_ && Renderer::isAlive(textureSerial_)) {
        // The renderer has to drop what it knows of the texture while the pointer is still valid.
        Renderer::forgetTexture(texture_);
        SDL_DestroyTexture(texture_);
    }
    texture_ = nullptr;
}

// Takes ownership of s, which must be a non-null surface in RGBA32, since the scan below reads
// four bytes a pixel with alpha last. The old texture is dropped too, because it shows the
// previous pixels.
void Texture2D::takeSurface(SDL_Surface* s) {
    dropTexture();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = s;
    // Read once here so that every draw knows whether it may skip blending or draw a fill.
    hints_ = Renderer::TextureHints();
    hints_.steady = true;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        // Rows are stepped by pitch, not by w * 4, because SDL may pad them.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            // Alpha is the fourth byte, so pixel 2 of a row is tested at byte 11. One value below
            // 255 settles the answer and ends both loops.
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
        }
    }
    hints_.opaque = opaque;
    if (s->w == 1 && s->h == 1) {
        const auto* p = static_cast<const uint8_t*>(s->pixels);
        hints_.singlePixel = true;
        hints_.pixel = Color4B(p[0], p[1], p[2], p[3]);
    }
}

// Converts into a new surface before touching any member, so a failed conversion leaves the
// texture as it was.
bool Texture2D::initWithSurface(SDL_Surface* surface) {
    if (!surface) return false;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!copy) return false;
    takeSurface(copy);
    width_ = copy->w;
    height_ = copy->h;
    contentSize_ = Size(static_cast<float>(width_), static_cast<float>(height_));
    loader_ = nullptr;
    placeholder_ = false;
    return true;
}

// The source rows must be tightly packed, without padding. contentSize is stored as given and need
// not match w and h.
bool Texture2D::initWithData(const uint8_t* data, int bpp, int w, int h, const Size& contentSize) {
    if (!data || w <= 0 || h <= 0 || (bpp != 3 && bpp != 4)) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        // With w = 5 and bpp = 3, row 2 starts at byte 30 of the source, while the destination row
        // follows the surface's pitch.
        const uint8_t* src = data + static_cast<ptrdiff_t>(y) * w * bpp;
        for (int x = 0; x < w; ++x) {
            row[x * 4] = src[x * bpp];
            row[x * 4 + 1] = src[x * bpp + 1];
            row[x * 4 + 2] = src[x * bpp + 2];
            // RGB input has no alpha byte, so it becomes fully opaque.
            row[x * 4 + 3] = bpp == 4 ? src[x * bpp + 3] : 255;
        }
    }
    takeSurface(s);
    width_ = w;
    height_ = h;
    contentSize_ = contentSize;
    loader_ = nullptr;
    placeholder_ = false;
    return true;
}

// Stores only the promised size and the loader; surface() does the decoding. The hints go back to
// their defaults because nothing is known of the pixels yet.
bool Texture2D::initWithLoader(int w, int h, Loader loader) {
    if (w <= 0 || h <= 0 || !loader) return false;
    dropTexture();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    hints_ = Renderer::TextureHints();
    width_ = w;
    height_ = h;
    contentSize_ = Size(static_cast<float>(w), static_cast<float>(h));
    loader_ = std::move(loader);
    placeholder_ = false;
    return true;
}

bool Texture2D::initAsPlaceholder(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    std::vector<uint8_t> data(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    const int cell = 8;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Cells are 8 pixels square and alternate by the parity of column plus row. Pixel (9,
            // 3) is in cell (1, 0), sum 1, so black; pixel (9, 8) is in cell (1, 1), sum 2, so
            // magenta.
            bool on = ((x / cell) + (y / cell)) % 2 == 0;
            uint8_t* p = &data[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            p[0] = on ? 255 : 0;
            p[1] = 0;
            p[2] = on ? 255 : 0;
            p[3] = 255;
        }
    }
    if (!initWithData(data.data(), 4, w, h, Size(static_cast<float>(w), static_cast<float>(h))))
        return false;
    // Must follow initWithData, which clears the flag.
    placeholder_ = true;
    return true;
}

// The new target is created first, so when that fails the texture keeps its previous contents.
bool Texture2D::initAsRenderTarget(Renderer& renderer, int w, int h) {
    if (w <= 0 || h <= 0) return false;
    SDL_Texture* t = SDL_CreateTexture(renderer.sdl(), Renderer::kNativeFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return false;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, antiAlias_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    dropTexture();
    // Still compares against the old serial, so this has to come before textureSerial_ is
    // overwritten below.
    if (target_ && Renderer::isAlive(textureSerial_)) SDL_DestroyTexture(target_);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    hints_ = Renderer::TextureHints();  // drawn into: never steady
    target_ = t;
    textureSerial_ = renderer.serial();
    width_ = w;
    height_ = h;
    contentSize_ = Size(static_cast<float>(w), static_cast<float>(h));
    loader_ = nullptr;
    placeholder_ = false;
    return true;
}

void Texture2D::setAntiAliasTexParameters() {
    // The renderer is told only when the filter really changes, and before the new scale mode is
    // set.
    if (!antiAlias_ && texture_ && Renderer::isAlive(textureSerial_)) Renderer::forgetTexture(texture_);
    antiAlias_ = true;
    if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    if (target_) SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
}

void Texture2D::setAliasTexParameters() {
    if (antiAlias_ && texture_ && Renderer::isAlive(textureSerial_)) Renderer::forgetTexture(texture_);
    antiAlias_ = false;
    if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    if (target_) SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
}

// Runs a pending loader at most once. If it returns null or its surface cannot be converted, a
// checker of the promised size takes its place, so isPlaceholder() may turn true only after this
// call.
SDL_Surface* Texture2D::surface() {
    if (!surface_ && !target_ && loader_) {
        // Moved into a local because the init methods below reset loader_; the explicit null is
        // needed since a moved-from std::function has no specified state.
        Loader loader = std::move(loader_);
        loader_ = nullptr;
        SDL_Surface* loaded = loader();
        // Both init calls overwrite contentSize_ with the decoded size, so the promised one is
        // saved first.
        Size keep = contentSize_;
        bool ok = loaded && initWithSurface(loaded);
        // initWithSurface made its own converted copy, so the loader's surface is finished with
        // either way.
        if (loaded) SDL_FreeSurface(loaded);
        if (!ok) initAsPlaceholder(width_ > 0 ? width_ : 16, height_ > 0 ? height_ : 16);
        contentSize_ = keep;  // the size promised from the header stays the node's size
    }
    return surface_;
}

SDL_Texture* Texture2D::sdlTexture(Renderer& renderer) {
    // A target cannot be rebuilt for another renderer, as no copy of its pixels is kept in memory.
    if (target_) return textureSerial_ == renderer.serial() ? target_ : nullptr;
    // A matching serial means the cached texture belongs to this renderer; any other serial leads
    // to a new upload from the surface.
    if (texture_ && textureSerial_ == renderer.serial()) return texture_;
    dropTexture();
    SDL_Surface* s = surface();
    if (!s) return nullptr;
    // In the target's own format, so that drawing it converts nothing.
    SDL_Surface* native = SDL_ConvertSurfaceFormat(s, Renderer::kNativeFormat, 0);
    if (!native) return nullptr;
    texture_ = SDL_CreateTextureFromSurface(renderer.sdl(), native);
    SDL_FreeSurface(native);
    // Nothing is cached on failure, so the next draw tries again.
    if (!texture_) return nullptr;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, antiAlias_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    textureSerial_ = renderer.serial();
    return texture_;
}

}  // namespace engine
