#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/render/HiddenDraws.h"
#include "engine/render/PictureCopies.h"

namespace engine {

// One drawing target behind SDL2's renderer: a window for players or a software renderer on a
// surface in the native pixel format for tests and screenshots (reading pixels converts). Nodes
// draw through it in points, GL style (origin bottom-left); it keeps the model-view transform
// stack and maps points to pixels.
class Renderer {
public:
    // How a drawing meets what is under it: normal alpha blending, or light added to it.
    enum class Blend { Normal, Additive };

    // What a texture's owner knows of its pixels, so a draw does only the work the picture needs:
    // an opaque picture needs no blending, a one-pixel picture is a fill of its colour, and a
    // picture whose pixels never change may be drawn from a copy scaled once.
    struct TextureHints {
        bool opaque = false;
        bool singlePixel = false;
        Color4B pixel;
        bool steady = false;
    };

    // The pixel format of offscreen targets and of the textures made for them.
    static constexpr uint32_t kNativeFormat = SDL_PIXELFORMAT_ARGB8888;

    // A software renderer on a width x height RGBA surface; null when SDL cannot make one.
    static Renderer* createOffscreen(int widthPixels, int heightPixels);
    // A window with its own renderer; null when there is no display.
    static Renderer* createWindow(const char* title, int widthPixels, int heightPixels);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer nodes draw into; the director sets it. Null when nothing draws.
    static Renderer* current();
    static void setCurrent(Renderer* renderer);
    // Each renderer gets a serial number never used again, so a texture can tell whether the
    // renderer it uploaded to still exists.
    uint64_t serial() const { return serial_; }
    static bool isAlive(uint64_t serial);

    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    bool isOffscreen() const { return surface_ != nullptr; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

    // Pixels per point; the window shows sizeInPoints() scaled by it.
    void setContentScale(float pixelsPerPoint);
    float contentScale() const { return scale_; }
    Size sizeInPoints() const;

    // Frame.
    void clear(const Color4B& color);
    void present();

    // Model-view stack: visit() pushes a node's transform, draw() reads the top.
    void pushMatrix();
    void popMatrix();
    void concat(const AffineTransform& t);
    void loadIdentity();
    const AffineTransform& top() const { return stack_.back(); }

    // A textured quad: corners in node space (bottom-left, bottom-right, top-right, top-left)
    // with texture coordinates in 0..1 (origin top-left), modulated by a colour.
    void drawTexturedQuad(SDL_Texture* texture, const Point corners[4], const Point uv[4],
                          const Color4B& color, Blend blend = Blend::Normal,
                          const TextureHints* hints = nullptr);
    // A convex textured polygon (a triangle fan from the first corner) in node space; radial and
    // bar progress indicators cut their pictures with it.
    void drawTexturedPolygon(SDL_Texture* texture, const Point* corners, const Point* uv, int count,
                             const Color4B& color, Blend blend = Blend::Normal);
    // A filled rectangle in node space.
    void drawSolidRect(const Rect& rect, const Color4B& color, Blend blend = Blend::Normal);
    // A filled polygon in node space (a triangle fan).
    void drawSolidPolygon(const Point* points, int count, const Color4B& color, Blend blend = Blend::Normal);

    // Scissor clipping by a rectangle in world points; nested rectangles intersect.
    void beginScissor(const Rect& worldPoints);
    void endScissor();
    // The GL-view style switch the game's clipping scroll layer uses: set, then enable/disable.
    void setScissorInPoints(float x, float y, float w, float h);
    void setScissorEnabled(bool enabled);
    bool isScissorEnabled() const { return !clips_.empty(); }

    // Drawing into a texture (render textures). The target is heightPixels tall; while it is
    // bound the transform stack starts from the identity and points map 1:1 to its pixels.
    bool pushTarget(SDL_Texture* target, int widthPixels, int heightPixels);
    void popTarget();

    // Reading back what was drawn into the current target (format RGBA32). Null on failure;
    // the caller frees the surface.
    SDL_Surface* readPixels() const;
    Color4B readPixel(int x, int y) const;  // pixel coordinates, origin top-left
    bool savePNG(const std::string& path) const;

    // Draw calls since the last clear, for benchmarks and tests.
    int drawCalls() const { return drawCalls_; }

    // What an opaque picture hides of the draws before it in the frame is not drawn: once a
    // frame has shown one, the next is first visited probing (see HiddenDraws), then drawn.
    bool wantsProbe() const { return hidden_.wantsProbe(); }
    void beginProbe() { hidden_.beginProbe(); }
    void endProbe() { hidden_.endProbe(); }

    // Copies of steady textures at the scale, mirroring and tint they are drawn at are kept within
    // this many bytes (oldest dropped first).
    void setScaledCopyBudget(size_t bytes);
    size_t scaledCopyBytes() const { return copies_->bytes(); }
    // A texture's owner is about to destroy it (or change how it filters): its copies go.
    static void forgetTexture(SDL_Texture* texture);

private:
    Renderer() = default;
    void toPixels(const Point& nodePoint, float& px, float& py) const;
    void useBlend(SDL_Texture* texture, Blend blend);
    void applyClip();
    bool outsideTarget(const SDL_Vertex v[4]) const;
    // Counts a draw spanning these vertices (target pixels); true when it is to be skipped.
    bool skipDraw(const SDL_Vertex* v, int count);
    // The draw under way lays an opaque picture over dst (target pixels).
    void noteCover(const SDL_FRect& dst);
    // The target's visible area (target size within the clip), in target pixels.
    void visibleArea(float& x0, float& y0, float& x1, float& y1) const;
    // Cuts an upright scaled copy down to the whole source pixels that land in the visible area.
    void cropToVisible(SDL_Rect& src, SDL_FRect& dst, int flip) const;

    struct Target {
        SDL_Texture* texture;
        int width;
        int height;
        float scale;
        std::vector<AffineTransform> stack;
        std::vector<SDL_Rect> clips;
    };

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    uint64_t serial_ = 0;
    int width_ = 0;
    int height_ = 0;
    int targetHeight_ = 0;
    float scale_ = 1;
    std::vector<AffineTransform> stack_{AffineTransform::identity()};
    std::vector<SDL_Rect> clips_;
    std::vector<Target> targets_;
    int drawCalls_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::unique_ptr<PictureCopies> copies_;  // made with the SDL renderer

    HiddenDraws hidden_;
};

}  // namespace engine
