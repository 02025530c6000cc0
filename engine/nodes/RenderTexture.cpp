/*
 * Draws into an off-screen texture and shows the result through a sprite. Drawing goes between
 * begin and end, which push and pop the texture as the renderer's target, with active_ recording
 * whether it is pushed. Clearing works only while it is pushed, whereas reading pixels, and so
 * saving, opens and closes the pair itself when needed. The renderer that is current at init is
 * remembered, and begin does nothing under another one.
 */
#include "engine/nodes/RenderTexture.h"

#include <SDL_image.h>

#include <cstdio>

#include "engine/data/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

RenderTexture* RenderTexture::create(int w, int h) { return create(w, h, PixelFormat::Rgba8888); }

RenderTexture* RenderTexture::create(int w, int h, PixelFormat format) {
    auto* rt = new RenderTexture();
    if (!rt->initWithWidthAndHeight(w, h, format)) {
        rt->release();
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

RenderTexture::~RenderTexture() {
    // A node destroyed between begin and end must pop its target while the texture still exists.
    if (active_) end();
    safeRelease(sprite_);
    safeRelease(texture_);
}

bool RenderTexture::initWithWidthAndHeight(int w, int h) {
    return initWithWidthAndHeight(w, h, PixelFormat::Rgba8888);
}

bool RenderTexture::initWithWidthAndHeight(int w, int h, PixelFormat format) {
    Renderer* r = Renderer::current();
    if (!r || w <= 0 || h <= 0) return false;
    auto* t = new Texture2D();
    if (!t->initAsRenderTarget(*r, w, h)) {
        t->release();
        log("render texture %dx%d cannot be made", w, h);
        return false;
    }
    // Takes over the reference from new, so no retain is needed here.
    texture_ = t;
    renderer_ = r;
    sprite_ = Sprite::createWithTexture(t);
    sprite_->retain();
    setContentSize(Size(static_cast<float>(w), static_cast<float>(h)));
    format_ = format;
    // Start transparent (or opaque black without alpha): a fresh target holds whatever the driver
    // left there.
    beginWithClear(0, 0, 0, format == PixelFormat::Rgb888 ? 1 : 0);
    end();
    return true;
}

// Failure is silent and leaves active_ false. Calls do not nest: after a second begin, the first
// end already closes the target.
void RenderTexture::begin() {
    if (active_ || !texture_ || renderer_ != Renderer::current() || !renderer_) return;
    SDL_Texture* target = texture_->sdlTexture(*renderer_);
    if (!target) return;
    active_ = renderer_->pushTarget(target, texture_->getPixelsWide(), texture_->getPixelsHigh());
    // Inside the texture a point is a pixel.
    if (active_) renderer_->setContentScale(1);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (!active_) return;
    if (format_ == PixelFormat::Rgb888) a = 1;
    // Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
    auto c = [](float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f); };
    SDL_Renderer* sdl = renderer_->sdl();
    SDL_BlendMode mode;
    SDL_GetRenderDrawBlendMode(sdl, &mode);
    // With blending on, a fill of alpha 0 would leave the old pixels in place; without it the
    // colour replaces them.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, c(r), c(g), c(b), c(a));
    SDL_RenderFillRect(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, mode);
}

void RenderTexture::end() {
    if (!active_) return;
    renderer_->popTarget();
    active_ = false;
}

// The caller frees the surface. A read in the middle of drawing leaves the target pushed, so
// drawing can go on.
SDL_Surface* RenderTexture::newSurface() {
    bool wasActive = active_;
    if (!wasActive) begin();
    if (!active_) return nullptr;
    SDL_Surface* s = renderer_->readPixels();
    if (!wasActive) end();
    if (s && format_ == PixelFormat::Rgb888) {
        // Dropping the alpha channel makes the PNG writer store RGB.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(s);
        s = rgb;
    }
    return s;
}

bool RenderTexture::saveToFile(const std::string& name) {
    std::string path = FileUtils::isAbsolutePath(name) ? name : FileUtils::getInstance()->getWritablePath() + name;
    SDL_Surface* s = newSurface();
    if (!s) {
        log("render texture not readable for %s", path.c_str());
        return false;
    }
    // Writing beside the target and renaming keeps a failed write from leaving a partial picture
    // under the final name.
    std::string tmp = path + ".tmp";
    bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(tmp.c_str());
        log("render texture not saved to %s", path.c_str());
    }
    return ok;
}

// Children with negative z also land over the picture here. Under a different renderer the picture
// is skipped, but the children are still visited.
void RenderTexture::visit(Renderer& renderer) {
    if (!visible_) return;
    renderer.pushMatrix();
    renderer.concat(nodeToParentTransform());
    sortAllChildren();
    // The picture first, under whatever children the node has.
    if (sprite_ && renderer_ == &renderer) sprite_->visit(renderer);
    for (Node* child : children_) child->visit(renderer);
    renderer.popMatrix();
}

}  // namespace engine
