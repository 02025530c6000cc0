/*
 * Builds sprites from textures, files or sprite frames and draws them as one textured quad.
 * Creation runs through build() and an init function, and the init functions pass through the
 * three-argument initWithTexture, which resets the sprite's state before showing a picture.
 * Rectangle, trim offset and flips then meet in updateOffset(), whose result draw() uses as the
 * picture's lower-left corner. The sprite holds its own reference to the texture until it is
 * replaced or the sprite dies.
 */
#include "engine/nodes/Sprite.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

template <class F>
Sprite* build(F&& init) {
    return autoreleasedIfInit(new Sprite(), std::forward<F>(init));
}

// Keeps texture coordinates on the sheet: a 100-wide rectangle on a one-pixel texture gives right
// = 100, which becomes 1.
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

Sprite* Sprite::create() {
    return build([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return build([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return build([&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return build([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return build([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return build([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return build([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::~Sprite() { safeRelease(texture_); }

bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithTexture(Texture2D* texture) {
    Rect r;
    if (texture) r.size = texture->getContentSize();
    return initWithTexture(texture, r, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    anchorPoint_ = Point(0.5f, 0.5f);
    // Flips and trim offset are reset before setTextureRect() because it calls updateOffset(),
    // which reads them; stale values would misplace the new picture.
    flipX_ = flipY_ = false;
    unflippedOffset_ = Point();
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

// A missing picture leaves the sprite empty (0 x 0, nothing drawn): callers size and place things
// by the picture, and an invented size would move them. The texture cache logs the name once.
bool Sprite::initWithFile(const std::string& file) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) return initWithTexture(nullptr, Rect());
    return initWithTexture(t);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) return initWithTexture(nullptr, Rect());
    return initWithTexture(t, rect);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return initWithTexture(nullptr, Rect());
    bool ok = initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated());
    // The init above sized the sprite by the trimmed rectangle; this second step brings in the
    // trim offset and the untrimmed size.
    setDisplayFrame(frame);
    return ok;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) log("sprite frame not found: %s", name.c_str());
    return initWithSpriteFrame(frame);
}

// Changes the texture alone: rectangle and content size stay, so a picture of another size also
// needs setTextureRect().
void Sprite::setTexture(Texture2D* texture) { assignRetained(texture_, texture); }

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The rectangle's size is the upright picture's even when rotated is true; draw() swaps the axes
// when it reads the sheet.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rectRotated_ = rotated;
    rect_ = rect;
    setContentSize(untrimmedSize);
    updateOffset();
}

// Centres the trimmed picture in the untrimmed size, then shifts it by the trim offset, mirrored
// with the flips. With content 100 wide, a rectangle 60 wide and an offset of 5, x is 5 + 20 = 25,
// leaving 15 on the right; flipped, it is -5 + 20 = 15, so the margins trade places.
void Sprite::updateOffset() {
    Point rel = unflippedOffset_;
    if (flipX_) rel.x = -rel.x;
    if (flipY_) rel.y = -rel.y;
    offsetPosition_.x = rel.x + (contentSize_.width - rect_.size.width) / 2;
    offsetPosition_.y = rel.y + (contentSize_.height - rect_.size.height) / 2;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Must come before setTextureRect(), which works out the offset position from it. Flips are
    // left as they are, so a flipped sprite stays flipped from frame to frame.
    unflippedOffset_ = frame->getOffset();
    Texture2D* t = frame->getTexture();
    if (t != texture_) setTexture(t);
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setDisplayFrameWithName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    // Unlike initWithSpriteFrameName(), an unknown name here keeps the picture already shown.
    if (!frame) {
        log("sprite frame not found: %s", name.c_str());
        return;
    }
    setDisplayFrame(frame);
}

// Compares texture and rectangle only, so frames that differ just in rotation, offset or untrimmed
// size count as the same.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) {
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_;
}

// Passes the unflipped offset and the content size, so giving the frame back to setDisplayFrame()
// restores the same placement; the flips are not part of it.
SpriteFrame* Sprite::displayFrame() {
    return SpriteFrame::createWithTexture(texture_, rect_, rectRotated_, unflippedOffset_, contentSize_);
}

void Sprite::setFlipX(bool flip) {
    flipX_ = flip;
    updateOffset();
}

void Sprite::setFlipY(bool flip) {
    flipY_ = flip;
    updateOffset();
}

void Sprite::draw(Renderer& renderer) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    SDL_Texture* tex = texture_->sdlTexture(renderer);
    if (!tex) return;
    float tw = static_cast<float>(texture_->getPixelsWide());
    float th = static_cast<float>(texture_->getPixelsHigh());
    const Rect& r = rect_;
    float x0 = offsetPosition_.x, y0 = offsetPosition_.y;
    float x1 = x0 + r.size.width, y1 = y0 + r.size.height;
    Point corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};  // bl, br, tr, tl
    Point uv[4];
    if (rectRotated_) {
        // Stored a quarter turn clockwise: the frame's width runs down the sheet.
        float left = r.origin.x / tw, right = (r.origin.x + r.size.height) / tw;
        // A 30 x 50 frame at the origin of a 100 x 100 sheet covers 50 across and 30 down: right
        // is 0.5 and bottom 0.3.
        float top = r.origin.y / th, bottom = (r.origin.y + r.size.width) / th;
        // The picture's horizontal axis runs down the sheet here, so a horizontal flip swaps top
        // and bottom, the reverse of the upright case.
        if (flipX_) std::swap(top, bottom);
        if (flipY_) std::swap(left, right);
        uv[0] = {left, top};
        uv[1] = {left, bottom};
        uv[2] = {right, bottom};
        uv[3] = {right, top};
    } else {
        float left = r.origin.x / tw, right = (r.origin.x + r.size.width) / tw;
        float top = r.origin.y / th, bottom = (r.origin.y + r.size.height) / th;
        if (flipX_) std::swap(left, right);
        if (flipY_) std::swap(top, bottom);
        // Texture coordinates grow downwards while node space grows upwards, so the lower corners
        // take the bottom edge.
        uv[0] = {left, bottom};
        uv[1] = {right, bottom};
        uv[2] = {right, top};
        uv[3] = {left, top};
    }
    // A texture may stand for a larger area than its pixels (a one-pixel ground): stretch it.
    for (Point& p : uv) p = Point(clamp01(p.x), clamp01(p.y));
    renderer.drawTexturedQuad(tex, corners, uv, Color4B(getDisplayedColor(), getDisplayedOpacity()),
                              Renderer::Blend::Normal, &texture_->hints());
}

}  // namespace engine
