#pragma once

#include <string>

#include "engine/nodes/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A node that shows a rectangle of a texture. Its content size is the frame's untrimmed size;
// colour and opacity tint the picture. A sprite whose picture (file or frame) is missing is empty:
// 0 x 0, drawing nothing (the missing name is logged once).
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite() = default;
    ~Sprite() override;

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    const Point& getOffsetPosition() const { return offsetPosition_; }

    // Shows the frame (texture, rectangle, rotation, trim offset and untrimmed size).
    virtual void setDisplayFrame(SpriteFrame* frame);
    void setDisplayFrameWithName(const std::string& name);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    bool isFrameDisplayed(SpriteFrame* frame);
    SpriteFrame* displayFrame();  // autoreleased

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void draw(Renderer& renderer) override;

private:
    void updateOffset();

    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rectRotated_ = false;
    Point unflippedOffset_;
    Point offsetPosition_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
