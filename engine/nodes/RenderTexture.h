#pragma once

#include <SDL.h>

#include <string>

#include "engine/base/Color.h"
#include "engine/nodes/Node.h"

namespace engine {

class Sprite;
class Texture2D;

// An offscreen picture nodes can be drawn into: begin(), visit nodes (in the texture's own
// space, origin bottom-left), end(). Its sprite shows the result; saveToFile writes it as a PNG.
class RenderTexture : public Node {
public:
    // Rgba8888 keeps alpha (starts transparent); Rgb888 is 24-bit colour without alpha: it starts
    // opaque black, stays opaque, and is saved as an RGB PNG.
    enum class PixelFormat { Rgba8888, Rgb888 };

    // Null when there is no renderer to draw with.
    static RenderTexture* create(int width, int height);
    static RenderTexture* create(int width, int height, PixelFormat format);
    ~RenderTexture() override;
    bool initWithWidthAndHeight(int width, int height);
    bool initWithWidthAndHeight(int width, int height, PixelFormat format);
    PixelFormat getPixelFormat() const { return format_; }

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void clear(float r, float g, float b, float a);
    void end();
    Sprite* getSprite() const { return sprite_; }
    Texture2D* getTexture() const { return texture_; }

    // Writes the picture as a PNG, whole or not at all: a relative name goes to the writable
    // folder, an absolute path is used as given.
    bool saveToFile(const std::string& path);
    // The pixels (RGBA32, or RGB24 for an Rgb888 target; the caller frees); null on failure.
    SDL_Surface* newSurface();

    void visit(Renderer& renderer) override;
    using Node::visit;

private:
    Texture2D* texture_ = nullptr;
    Sprite* sprite_ = nullptr;
    Renderer* renderer_ = nullptr;
    bool active_ = false;
    PixelFormat format_ = PixelFormat::Rgba8888;
};

}  // namespace engine
