/*
 * Builds frames in one of two ways: from a file name, whose texture is fetched only once
 * getTexture is called, or around a texture handed in, which is retained at once. Frames come back
 * autoreleased, so a caller that keeps one must retain it. The destructor gives up the frame's own
 * hold on its texture.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    return create(file, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect, bool rotated, const Point& offset,
                                 const Size& originalSize) {
    auto* f = new SpriteFrame();
    f->textureFile_ = file;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Point& offset, const Size& originalSize) {
    auto* f = new SpriteFrame();
    assignRetained(f->texture_, texture);
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() { safeRelease(texture_); }

// A load that fails leaves the texture null, so the next call asks the cache again.
Texture2D* SpriteFrame::getTexture() {
    if (!texture_ && !textureFile_.empty()) {
        assignRetained(texture_, TextureCache::getInstance()->addImage(textureFile_));
    }
    return texture_;
}

void SpriteFrame::setTexture(Texture2D* texture) { assignRetained(texture_, texture); }

// Reads texture_ directly, so cloning loads nothing; the copied file name lets the clone load for
// itself later.
SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* f = createWithTexture(texture_, rect_, rotated_, offset_, originalSize_);
    f->textureFile_ = textureFile_;
    return f;
}

}  // namespace engine
