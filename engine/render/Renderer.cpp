/*
 * Draws quads, polygons and rectangles given in points through SDL, onto a window, an offscreen
 * surface or a pushed texture. A stack of matrices and a scale turn points into pixels, and a
 * stack of clip rectangles limits what shows. A draw is first counted with hidden_, which may drop
 * it, and then takes the cheapest SDL path its shape allows: a fill, a blit, a kept copy or
 * triangles. clear starts a frame for the counting and the copies, so it comes before that frame's
 * draws. pushTarget and popTarget swap size, scale, matrices and clips together.
 */
#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <set>

namespace engine {

namespace {

Renderer* gCurrent = nullptr;
// Serials count up and are not handed out again, so one kept from a destroyed renderer stays dead
// even if a new renderer gets the same address.
uint64_t gNextSerial = 1;

std::set<uint64_t>& liveSerials() {
    static std::set<uint64_t> serials;
    return serials;
}

std::set<Renderer*>& liveRenderers() {
    static std::set<Renderer*> renderers;
    return renderers;
}

// Rectangles that do not meet give one of zero size, which applyClip recognises as showing
// nothing.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&a, &b, &r)) r = SDL_Rect{a.x, a.y, 0, 0};
    return r;
}

}  // namespace

// The software renderer draws into the surface but does not own it, so both are kept and the
// surface has to outlive the renderer.
Renderer* Renderer::createOffscreen(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kNativeFormat);
    if (!surface) return nullptr;
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto* r = new Renderer();
    r->surface_ = surface;
    r->renderer_ = sdl;
    r->width_ = w;
    r->height_ = h;
    r->targetHeight_ = h;
    r->serial_ = gNextSerial++;
    // Making a copy changes the clip, so PictureCopies calls back here to put the current one on
    // again. The pointer held by the callback stays good because copies_ goes within this
    // renderer's own destructor.
    r->copies_ = std::make_unique<PictureCopies>(sdl, [r] { r->applyClip(); });
    liveSerials().insert(r->serial_);
    liveRenderers().insert(r);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    return r;
}

Renderer* Renderer::createWindow(const char* title, int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_SHOWN);
    if (!window) return nullptr;
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    // Tried from best to plainest: accelerated with vertical sync, accelerated without it, then
    // software. Only when all three fail is the window given up.
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, accelerated | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, accelerated);
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    auto* r = new Renderer();
    r->window_ = window;
    r->renderer_ = sdl;
    // The output is measured in pixels, which on a high-density display can differ from the size
    // asked for.
    SDL_GetRendererOutputSize(sdl, &r->width_, &r->height_);
    r->targetHeight_ = r->height_;
    r->serial_ = gNextSerial++;
    r->copies_ = std::make_unique<PictureCopies>(sdl, [r] { r->applyClip(); });
    liveSerials().insert(r->serial_);
    liveRenderers().insert(r);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    return r;
}

// The order matters: the copies are textures of the SDL renderer and go before it, and the
// renderer goes before the surface or window it draws on. Leaving the two sets first keeps isAlive
// and forgetTexture from reaching a renderer that is half gone.
Renderer::~Renderer() {
    if (gCurrent == this) gCurrent = nullptr;
    liveSerials().erase(serial_);
    liveRenderers().erase(this);
    copies_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

Renderer* Renderer::current() { return gCurrent; }
void Renderer::setCurrent(Renderer* renderer) { gCurrent = renderer; }
bool Renderer::isAlive(uint64_t serial) { return liveSerials().count(serial) != 0; }

void Renderer::setContentScale(float pixelsPerPoint) {
    // Zero or less is ignored, since sizeInPoints divides by the scale.
    if (pixelsPerPoint > 0) scale_ = pixelsPerPoint;
}

Size Renderer::sizeInPoints() const { return Size(width_ / scale_, height_ / scale_); }

// Also marks the start of a frame: it resets the draw count, ages the kept copies and restarts the
// counting of hidden draws. A second call within one frame would pass for another frame and upset
// the copies' count of consecutive frames.
void Renderer::clear(const Color4B& c) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    applyClip();
    drawCalls_ = 0;
    copies_->newFrame();
    hidden_.newFrame(width_, targetHeight_);
}

// Each drawing method calls this once per draw, before any test that depends on colour or
// position, so that the numbering matches between the probing visit and the real one. Draws into a
// pushed target are reported as not on the window.
bool Renderer::skipDraw(const SDL_Vertex* v, int count) { return hidden_.skip(v, count, targets_.empty()); }

// Must follow skipDraw for the same draw, because the cover is credited to the draw counted last.
// A picture laid into a pushed target hides nothing on the window, so it is left out.
void Renderer::noteCover(const SDL_FRect& dst) {
    if (!targets_.empty()) return;
    float x0, y0, x1, y1;
    visibleArea(x0, y0, x1, y1);
    hidden_.noteCover(dst, x0, y0, x1, y1);
}

void Renderer::present() { SDL_RenderPresent(renderer_); }

void Renderer::pushMatrix() { stack_.push_back(stack_.back()); }

void Renderer::popMatrix() {
    // The last matrix stays, because the other methods read the top of the stack without checking
    // for an empty one.
    if (stack_.size() > 1) stack_.pop_back();
}

void Renderer::concat(const AffineTransform& t) { stack_.back() = stack_.back().concat(t); }

void Renderer::loadIdentity() { stack_.back() = AffineTransform::identity(); }

// Points have y going up and pixels have it going down, so y is taken from the target's height.
// With an identity matrix, a scale of 2 and a height of 640, the point (10, 20) becomes the pixel
// (20, 600).
void Renderer::toPixels(const Point& p, float& px, float& py) const {
    Point w = stack_.back().apply(p);
    px = w.x * scale_;
    py = static_cast<float>(targetHeight_) - w.y * scale_;
}

// SDL keeps the blend mode with the texture when there is one, and with the renderer for
// untextured shapes.
void Renderer::useBlend(SDL_Texture* texture, Blend blend) {
    SDL_BlendMode mode = blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
}

// Compares the box around the corners with the visible area. A turned quad may have its box inside
// while its own pixels are not, and is then drawn for nothing but never wrongly dropped. A box
// that merely touches the edge counts as outside.
bool Renderer::outsideTarget(const SDL_Vertex v[4]) const {
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    float x0, y0, x1, y1;
    visibleArea(x0, y0, x1, y1);
    return maxX <= x0 || minX >= x1 || maxY <= y0 || minY >= y1;
}

void Renderer::visibleArea(float& x0, float& y0, float& x1, float& y1) const {
    x0 = 0;
    y0 = 0;
    x1 = static_cast<float>(width_);
    y1 = static_cast<float>(targetHeight_);
    // The top clip is enough, since beginScissor has already cut it to the one below.
    if (!clips_.empty()) {
        const SDL_Rect& c = clips_.back();
        x0 = std::max(x0, static_cast<float>(c.x));
        y0 = std::max(y0, static_cast<float>(c.y));
        x1 = std::min(x1, static_cast<float>(c.x + c.w));
        y1 = std::min(y1, static_cast<float>(c.y + c.h));
    }
}

namespace {

// One axis of the crop: the drawn span [start, start + length) of `count` source pixels from
// `first`, cut to [lo, hi) on whole source pixels; `mirrored` when the picture is flipped on it.
void cropAxis(int& first, int& count, float& start, float& length, float lo, float hi, bool mirrored) {
    if (start >= lo && start + length <= hi) return;
    // Target pixels per source pixel. The callers drop empty source rectangles beforehand, so
    // count is not zero here.
    const double scale = static_cast<double>(length) / count;
    const double from = (std::max(static_cast<double>(start), static_cast<double>(lo)) - start) / scale;
    const double to = (std::min(static_cast<double>(start) + length, static_cast<double>(hi)) - start) / scale;
    // Rounded outward, so that a source pixel showing only in part is kept whole. With 100 pixels
    // drawn from -255 over a length of 1000 and cut to [0, 500), the scale is 10 and the span 25.5
    // to 75.5 becomes 25 to 76. That leaves 51 pixels drawn from -5 over 510, a little past the
    // edge on both sides but at the same scale.
    const int a = std::clamp(static_cast<int>(std::floor(from)), 0, count);
    const int b = std::clamp(static_cast<int>(std::ceil(to)), 0, count);
    // Nothing of the picture shows, so the values stay as they are.
    if (b <= a) return;
    // In a mirrored picture the start of the span shows the end of the source, so the pixels to
    // pass over are counted from the other side. In the example above that is 100 - 76 = 24
    // instead of 25.
    first += mirrored ? count - b : a;
    count = b - a;
    start = static_cast<float>(start + a * scale);
    length = static_cast<float>((b - a) * scale);
}

}  // namespace

// Source and destination are cut together, so the picture keeps its scale and place. The flip has
// to be known by now, because it decides which end of the source is cut.
void Renderer::cropToVisible(SDL_Rect& src, SDL_FRect& dst, int flip) const {
    float x0, y0, x1, y1;
    visibleArea(x0, y0, x1, y1);
    cropAxis(src.x, src.w, dst.x, dst.w, x0, x1, (flip & SDL_FLIP_HORIZONTAL) != 0);
    cropAxis(src.y, src.h, dst.y, dst.h, y0, y1, (flip & SDL_FLIP_VERTICAL) != 0);
}

// Corner i shows the picture at uv[i], and the corners go round the quad, so 0 to 1 and 0 to 3 are
// two edges meeting at corner 0. Three ways lead from here: an upright quad is filled or blitted,
// a turned rectangle goes through SDL's turning copy, and any other quad, or one without a usable
// texture, is drawn as triangles. Each of the first two may use a kept copy when the hints call
// the picture steady.
void Renderer::drawTexturedQuad(SDL_Texture* texture, const Point corners[4], const Point uv[4],
                                const Color4B& color, Blend blend, const TextureHints* hints) {
    SDL_Vertex v[5];
    for (int i = 0; i < 4; ++i) {
        toPixels(corners[i], v[i].position.x, v[i].position.y);
        v[i].color = SDL_Color{color.r, color.g, color.b, color.a};
        v[i].tex_coord = SDL_FPoint{uv[i].x, uv[i].y};
    }
    const bool probing = hidden_.probing();
    // While probing, skipDraw answers true for every draw, yet the method has to go on far enough
    // to note an opaque cover. So only a true answer outside the probe ends it here.
    if (skipDraw(v, 4) && !probing) return;
    if (color.a == 0 || outsideTarget(v)) return;
    // A tint may change the colours of an opaque picture, but an alpha below 255 or additive
    // blending lets what lies under it through. With neither, the pixels can simply be overwritten
    // without blending.
    const bool opaque = hints && hints->opaque && color.a == 255 && blend == Blend::Normal;
    const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE
                                      : (blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    // A quad whose picture runs along the screen's axes is a (possibly mirrored) copy, which
    // SDL blits far faster than it fills triangles. SDL would also treat a two-triangle quad that
    // looks like a rectangle as such a copy and lose a quarter turn between picture and screen
    // (turned nodes, turned sheet frames), so every other quad goes as a fan of four triangles
    // around its centre, which SDL rasterises as given.
    const float eps = 1e-3f;
    const bool uvUpright = uv[0].y == uv[1].y && uv[1].x == uv[2].x && uv[0].x == uv[3].x && uv[2].y == uv[3].y;
    bool upright = std::fabs(v[0].position.y - v[1].position.y) < eps &&
                   std::fabs(v[1].position.x - v[2].position.x) < eps && uv[0].y == uv[1].y && uv[1].x == uv[2].x;
    // Both edges start at corner 0: e runs along the picture's width and f along its height.
    float ex = v[1].position.x - v[0].position.x, ey = v[1].position.y - v[0].position.y;
    float fx = v[3].position.x - v[0].position.x, fy = v[3].position.y - v[0].position.y;
    float len1 = std::sqrt(ex * ex + ey * ey), len2 = std::sqrt(fx * fx + fy * fy);
    // A turned rectangle: both edges at a right angle and the fourth corner where they meet.
    bool turned = !upright && uvUpright && len1 > eps && len2 > eps &&
                  std::fabs(ex * fx + ey * fy) < 1e-3f * len1 * len2 &&
                  std::fabs(v[0].position.x + ex + fx - v[2].position.x) < 0.01f &&
                  std::fabs(v[0].position.y + ey + fy - v[2].position.y) < 0.01f;
    int tw = 0, th = 0;
    // If the texture cannot be queried, the quad falls through to the triangles, which need no
    // size in texels.
    if ((upright || turned) && texture && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0) {
        float du = uv[1].x - uv[0].x, dv = uv[3].y - uv[0].y;
        float u0 = std::min(uv[0].x, uv[1].x), v0 = std::min(uv[0].y, uv[3].y);
        // Texture coordinates are fractions of the texture and are rounded to whole texels: from
        // 0.25 to 0.5 across 256 texels gives x = 64 and a width of 64. A span under half a texel
        // rounds to nothing and is dropped below.
        SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))),
                     static_cast<int>(std::lround(v0 * static_cast<float>(th))),
                     static_cast<int>(std::lround(std::fabs(du) * static_cast<float>(tw))),
                     static_cast<int>(std::lround(std::fabs(dv) * static_cast<float>(th)))};
        if (src.w <= 0 || src.h <= 0) return;
        if (upright) {
            float dx = ex, dy = fy;
            int flip = SDL_FLIP_NONE;
            // The picture is mirrored only when screen and texture run in opposite directions.
            // With dx = -50 a du of 0.5 gives a flip, while a du of -0.5 cancels out and gives
            // none.
            if ((dx < 0) != (du < 0)) flip |= SDL_FLIP_HORIZONTAL;
            if ((dy < 0) != (dv < 0)) flip |= SDL_FLIP_VERTICAL;
            SDL_FRect dst{std::min(v[0].position.x, v[1].position.x), std::min(v[0].position.y, v[3].position.y),
                          std::fabs(dx), std::fabs(dy)};
            if (dst.w <= 0 || dst.h <= 0) return;
            // Comes before the return for probing, because collecting these covers is what the
            // probe is for.
            if (opaque) noteCover(dst);
            if (probing) return;
            if (hints && hints->singlePixel) {
                // A stretched single pixel is a fill of its colour times the tint.
                const Color4B& p = hints->pixel;
                // The product is taken as an int, so it cannot overflow a byte before the
                // division: 255 * 255 / 255 stays 255, and 128 * 128 / 255 gives 64.
                Uint8 a = static_cast<Uint8>(p.a * color.a / 255);
                SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(p.r * color.r / 255),
                                       static_cast<Uint8>(p.g * color.g / 255),
                                       static_cast<Uint8>(p.b * color.b / 255), a);
                SDL_SetRenderDrawBlendMode(renderer_, a == 255 && blend == Blend::Normal ? SDL_BLENDMODE_NONE : mode);
                SDL_RenderFillRectF(renderer_, &dst);
                // Blending is the renderer's resting state, set when it is created, so it is put
                // back after the fill.
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                ++drawCalls_;
                return;
            }
            // A picture scaled far past the target (a dialog's full-window backdrop) is cut to what
            // shows before anything else: the software renderer otherwise scales the whole of it on
            // every draw, and a copy of the whole would be too big to keep.
            const double drawnArea = static_cast<double>(dst.w) * static_cast<double>(dst.h);
            // On an 800 x 600 target this means an area over 960,000 pixels. The cut comes before
            // the search for a copy, so the copy is keyed by, and only as big as, the part that
            // shows.
            const bool farPast = drawnArea > 2.0 * static_cast<double>(width_) * static_cast<double>(targetHeight_);
            SDL_Rect part = src;
            if (farPast) cropToVisible(part, dst, flip);
            int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
            SDL_Texture* drawn = texture;
            const SDL_Rect* from = &part;
            int drawnFlip = flip;
            // A picture kept at one scale, mirroring and tint is drawn 1:1 from a copy made with all
            // three once: the software renderer scales and mirrors through scratch pictures on every
            // draw, and tints through its slowest blitters.
            const bool tinted = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
            Color4B tint(255, 255, 255, 255);
            // A picture already at its own size, unmirrored and untinted gains nothing from a
            // copy. A side under half a pixel rounds to zero and cannot have one.
            if (hints && hints->steady && (w != part.w || h != part.h || flip != SDL_FLIP_NONE || tinted) && w > 0 &&
                h > 0) {
                if (SDL_Texture* copy = copies_->scaled(texture, part, w, h, flip, color)) {
                    drawn = copy;
                    from = nullptr;
                    drawnFlip = SDL_FLIP_NONE;
                    // The copy is w x h, so the destination takes exactly that size on whole
                    // pixels; a fractional place would spoil the 1:1 blit.
                    dst = SDL_FRect{std::round(dst.x), std::round(dst.y), static_cast<float>(w), static_cast<float>(h)};
                }
            }
            // A copy already holds the tint, and laying it on again would darken the picture
            // twice. Only the original needs it here.
            if (drawn == texture) tint = color;
            // From here on the source rectangle is in the pixels of whichever texture is drawn,
            // the copy or the original.
            SDL_Rect shown = from ? part : SDL_Rect{0, 0, w, h};
            // Cut only after the copy was chosen. Done earlier, a picture sliding across an edge
            // would have a new source rectangle, and so a new key, in each frame and would never
            // earn a copy.
            if (!farPast) cropToVisible(shown, dst, drawnFlip);
            // Only an unmirrored 1:1 draw on whole pixels of the window can lose a band without
            // shifting the rest. trim stands last because it changes shown and dst, which must not
            // happen when an earlier condition fails.
            if (drawnFlip == SDL_FLIP_NONE && shown.w == static_cast<int>(dst.w) && shown.h == static_cast<int>(dst.h) &&
                dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y) && targets_.empty() && !hidden_.trim(shown, dst))
                return;
            // Textures keep these settings between draws, and painting a copy changes them on the
            // original, so they are set afresh before each blit.
            SDL_SetTextureBlendMode(drawn, mode);
            SDL_SetTextureColorMod(drawn, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(drawn, tint.a);
            SDL_RenderCopyExF(renderer_, drawn, &shown, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(drawnFlip));
        } else {
            // A turned picture leaves its corners open and is never noted as a cover, so the probe
            // has nothing more to learn here.
            if (probing) return;
            // The renderer's own turned copy: the rectangle about its centre, by the first edge's angle.
            float angle = std::atan2(ey, ex);
            float c = std::cos(-angle), sn = std::sin(-angle);
            // For a first edge of (0, 100) the angle is 90 degrees. A second edge of (-50, 0) then
            // turns back to a height of +50, so it runs downward as in an unturned picture and is
            // not flipped when dv is positive too.
            float upY = fx * sn + fy * c;  // the second edge with the turn taken out
            int flip = SDL_FLIP_NONE;
            // The angle is taken from the first edge, so on screen that edge already runs forward,
            // and only the texture's direction can call for a horizontal flip.
            if (du < 0) flip |= SDL_FLIP_HORIZONTAL;
            if ((upY < 0) != (dv < 0)) flip |= SDL_FLIP_VERTICAL;
            float cx = (v[0].position.x + v[2].position.x) / 2, cy = (v[0].position.y + v[2].position.y) / 2;
            // The rectangle as it would lie before turning, around the same centre. SDL turns
            // about the centre when it is given no other point, which brings the corners back to
            // where v has them.
            SDL_FRect dst{cx - len1 / 2, cy - len2 / 2, len1, len2};
            const double degrees = static_cast<double>(angle) * 180.0 / std::numbers::pi;
            // Turning leaves see-through corners around the picture, so it always blends.
            const SDL_BlendMode turnedMode = blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
            // A picture held at one turn (a plank of the act, a tilted sign) is drawn 1:1 from a copy
            // turned once: SDL turns it through scratch pictures on every draw. The copy holds what
            // SDL would lay down, see-through corners included, around the same whole-pixel corner.
            int margin = 0;
            SDL_Rect size{};
            // The lower bounds keep the corner within what the casts to int below can hold.
            if (hints && hints->steady && dst.x > -1e6f && dst.y > -1e6f) {
                if (SDL_Texture* copy = copies_->turned(texture, src, dst, degrees, flip, color, margin, size)) {
                    // In the copy the picture starts margin pixels in from each side, so the
                    // corner moves back by as much. With dst.x = 103.6 and a margin of 42 the copy
                    // is laid at 103 - 42 = 61.
                    SDL_Rect at{static_cast<int>(dst.x) - margin, static_cast<int>(dst.y) - margin, size.w, size.h};
                    SDL_SetTextureBlendMode(copy, turnedMode);
                    // The tint was painted into the copy, so nothing more is laid on it.
                    SDL_SetTextureColorMod(copy, 255, 255, 255);
                    SDL_SetTextureAlphaMod(copy, 255);
                    SDL_RenderCopy(renderer_, copy, nullptr, &at);
                    ++drawCalls_;
                    return;
                }
            }
            SDL_SetTextureBlendMode(texture, turnedMode);
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
    } else {
        if (probing) return;
        useBlend(texture, blend);
        // The fifth vertex is the middle of one diagonal, in place and in texture alike, and the
        // four triangles of the fan meet there.
        SDL_Vertex& c = v[4];
        c.position = SDL_FPoint{(v[0].position.x + v[2].position.x) / 2, (v[0].position.y + v[2].position.y) / 2};
        c.tex_coord = SDL_FPoint{(uv[0].x + uv[2].x) / 2, (uv[0].y + uv[2].y) / 2};
        c.color = v[0].color;
        static const int kFan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
        if (texture) {
            // The vertices carry the tint here, so the texture goes back to neutral instead of
            // keeping the tint of an earlier blit.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderGeometry(renderer_, texture, v, 5, kFan, 12);
    }
    ++drawCalls_;
}

// The one budget covers both scaled and turned copies.
void Renderer::setScaledCopyBudget(size_t bytes) { copies_->setBudget(bytes); }

// Each live renderer keeps its own copies, so all of them are asked to let go of the texture.
void Renderer::forgetTexture(SDL_Texture* texture) {
    for (Renderer* r : liveRenderers()) r->copies_->forget(texture);
}

// Draws the polygon as triangles from the mean of its corners to each edge. This fills the right
// area when every edge can be seen from that point, as in a convex shape.
void Renderer::drawTexturedPolygon(SDL_Texture* texture, const Point* corners, const Point* uv, int count,
                                   const Color4B& color, Blend blend) {
    // This return comes before the draw is counted. It rests on the number of corners alone, so
    // both visits to a frame must pass the same one.
    if (count < 3) return;
    // One buffer is reused from draw to draw, and the extra place at the end is for the centre.
    vertices_.resize(static_cast<size_t>(count) + 1);
    for (int i = 0; i < count; ++i) toPixels(corners[i], vertices_[static_cast<size_t>(i)].position.x,
                                             vertices_[static_cast<size_t>(i)].position.y);
    // The positions above had to be worked out first, as the count needs them. While probing this
    // returns at once, so a polygon never acts as a cover.
    if (skipDraw(vertices_.data(), count) || color.a == 0) return;
    useBlend(texture, blend);
    // Fanned around the centre, as the quads are, so SDL never takes it for a plain copy.
    vertices_.resize(static_cast<size_t>(count) + 1);
    SDL_Vertex centre{};
    for (int i = 0; i < count; ++i) {
        SDL_Vertex& v = vertices_[static_cast<size_t>(i)];
        toPixels(corners[i], v.position.x, v.position.y);
        v.color = SDL_Color{color.r, color.g, color.b, color.a};
        v.tex_coord = SDL_FPoint{uv[i].x, uv[i].y};
        centre.position.x += v.position.x / static_cast<float>(count);
        centre.position.y += v.position.y / static_cast<float>(count);
        centre.tex_coord.x += uv[i].x / static_cast<float>(count);
        centre.tex_coord.y += uv[i].y / static_cast<float>(count);
    }
    centre.color = SDL_Color{color.r, color.g, color.b, color.a};
    vertices_[static_cast<size_t>(count)] = centre;
    std::vector<int> indices;
    indices.reserve(static_cast<size_t>(count) * 3);
    for (int i = 0; i < count; ++i) {
        indices.push_back(count);
        indices.push_back(i);
        // The remainder closes the ring: with 5 corners the centre has index 5 and the last
        // triangle is 5, 4, 0.
        indices.push_back((i + 1) % count);
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), count + 1, indices.data(),
                       static_cast<int>(indices.size()));
    ++drawCalls_;
}

void Renderer::drawSolidRect(const Rect& r, const Color4B& color, Blend blend) {
    Point pts[4] = {{r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMinY()},
                    {r.getMaxX(), r.getMaxY()}, {r.getMinX(), r.getMaxY()}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) toPixels(pts[i], v[i].position.x, v[i].position.y);
    // Opaque and upright on whole pixels (the act's screens lie on black), it is a plain fill and
    // hides what lies under it, as an opaque picture does: the software renderer rasterises
    // triangles pixel by pixel, several times slower, for the same pixels. Blended fills round
    // differently, so see-through rectangles stay triangles.
    auto whole = [](float f) { return f == std::floor(f); };
    // Compared exactly, so even a slight turn sends the rectangle to the polygon path.
    const bool upright = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                         v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
    if (color.a != 255 || blend != Blend::Normal || !upright || !whole(v[0].position.x) ||
        !whole(v[0].position.y) || !whole(v[2].position.x) || !whole(v[2].position.y)) {
        // Handed over before skipDraw is called, because drawSolidPolygon counts the draw itself.
        // Counting it here too would shift the numbers of the draws that follow.
        drawSolidPolygon(pts, 4, color, blend);
        return;
    }
    const bool probing = hidden_.probing();
    if (skipDraw(v, 4) && !probing) return;
    // The y axis was turned over in toPixels, so the lower edge in points has the larger pixel y.
    // Taking the smaller of each pair gives the top left corner whichever way the matrix mirrors.
    const SDL_FRect dst{std::min(v[0].position.x, v[2].position.x), std::min(v[0].position.y, v[2].position.y),
                        std::fabs(v[2].position.x - v[0].position.x), std::fabs(v[2].position.y - v[0].position.y)};
    if (dst.w <= 0 || dst.h <= 0) return;
    // Noted on both visits and before the return for probing, as for an opaque picture in
    // drawTexturedQuad.
    noteCover(dst);
    if (probing) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &dst);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
}

// Fans out from the first corner, which fills convex shapes correctly. Like the textured polygon,
// it is counted and can be hidden but is never noted as a cover.
void Renderer::drawSolidPolygon(const Point* points, int count, const Color4B& color, Blend blend) {
    if (count < 3) return;
    vertices_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) toPixels(points[i], vertices_[static_cast<size_t>(i)].position.x,
                                             vertices_[static_cast<size_t>(i)].position.y);
    if (skipDraw(vertices_.data(), count) || color.a == 0) return;
    useBlend(nullptr, blend);
    for (int i = 0; i < count; ++i) {
        SDL_Vertex& v = vertices_[static_cast<size_t>(i)];
        toPixels(points[i], v.position.x, v.position.y);
        v.color = SDL_Color{color.r, color.g, color.b, color.a};
        v.tex_coord = SDL_FPoint{0, 0};
    }
    std::vector<int> indices;
    indices.reserve(static_cast<size_t>(count - 2) * 3);
    // Four corners give the triangles 0, 1, 2 and 0, 2, 3, two fewer than there are corners.
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), count, indices.data(),
                       static_cast<int>(indices.size()));
    ++drawCalls_;
}

// The rectangle is in points of the target itself: the scale applies, but the matrix stack does
// not. With a height of 640 and a scale of 1, a clip from y = 10.5 to 20 covers the pixel rows
// from 620 up to 630.
void Renderer::beginScissor(const Rect& r) {
    // Round outward to whole pixels so that a clip in points never loses a partly covered pixel row.
    float x0 = std::floor(r.getMinX() * scale_);
    float x1 = std::ceil(r.getMaxX() * scale_);
    float y0 = std::floor(static_cast<float>(targetHeight_) - r.getMaxY() * scale_);
    float y1 = std::ceil(static_cast<float>(targetHeight_) - r.getMinY() * scale_);
    SDL_Rect px{static_cast<int>(x0), static_cast<int>(y0), std::max(0, static_cast<int>(x1 - x0)),
                std::max(0, static_cast<int>(y1 - y0))};
    // A nested clip can only narrow the one around it. An empty result is pushed as well, so that
    // each endScissor still takes off its own clip.
    if (!clips_.empty()) px = intersect(clips_.back(), px);
    clips_.push_back(px);
    applyClip();
}

void Renderer::endScissor() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

// Any clips below the replaced one still limit the new rectangle, through beginScissor.
void Renderer::setScissorInPoints(float x, float y, float w, float h) {
    // The GL style keeps one rectangle: replace whatever the last call set.
    if (!clips_.empty()) clips_.pop_back();
    beginScissor(Rect(x, y, w, h));
}

void Renderer::setScissorEnabled(bool enabled) {
    if (enabled) {
        // Turning the scissor on or off discards the whole stack, nested clips included. The
        // full-size rectangle pushed next is a placeholder that the following setScissorInPoints
        // takes off again.
        clips_.clear();
        clips_.push_back(SDL_Rect{0, 0, width_, targetHeight_});
    } else {
        clips_.clear();
    }
    applyClip();
}

// Brings SDL's clip in line with the top of clips_. It has to run after each change to the stack
// or the target, or SDL goes on cutting to the old rectangle.
void Renderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        const SDL_Rect& c = clips_.back();
        if (c.w <= 0 || c.h <= 0) {
            // SDL treats an empty clip as "no clip"; clip to a rectangle outside the target instead.
            SDL_Rect none{-2, -2, 1, 1};
            SDL_RenderSetClipRect(renderer_, &none);
        } else {
            SDL_RenderSetClipRect(renderer_, &c);
        }
    }
}

// Draws to the texture until the matching popTarget. The state is gathered before the switch,
// while SDL still reports the old target, and nothing is changed when the switch fails, so a false
// answer must not be followed by popTarget. The scale carries over, while matrices and clips start
// afresh. As long as targets_ is not empty, draws are kept out of the hidden-draw handling.
bool Renderer::pushTarget(SDL_Texture* target, int w, int h) {
    Target saved{SDL_GetRenderTarget(renderer_), width_, targetHeight_, scale_, stack_, clips_};
    if (SDL_SetRenderTarget(renderer_, target) != 0) return false;
    targets_.push_back(std::move(saved));
    width_ = w;
    targetHeight_ = h;
    stack_.assign(1, AffineTransform::identity());
    clips_.clear();
    applyClip();
    return true;
}

// The matrices and clips come back as whole stacks, so pushes left open while drawing to the
// texture do not leak out.
void Renderer::popTarget() {
    if (targets_.empty()) return;
    Target t = std::move(targets_.back());
    targets_.pop_back();
    SDL_SetRenderTarget(renderer_, t.texture);
    width_ = t.width;
    targetHeight_ = t.height;
    scale_ = t.scale;
    stack_ = std::move(t.stack);
    clips_ = std::move(t.clips);
    // Follows both the switch of target and the return of the clips, since it applies the one to
    // the other.
    applyClip();
}

// Reads whichever target is current, at its full size. The caller frees the surface; null means
// that it could not be created or read.
SDL_Surface* Renderer::readPixels() const {
    int w = width_, h = targetHeight_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_Rect all{0, 0, w, h};
    SDL_RenderSetClipRect(renderer_, nullptr);
    int rc = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
    // Runs before the result is checked, so the clip is back on failure too. The cast is needed
    // because applyClip is not const, although it changes only SDL's state.
    const_cast<Renderer*>(this)->applyClip();
    if (rc != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// A place outside the target, or a failed read, gives a default-made Color4B, so the answer alone
// does not tell failure from a pixel of that colour.
Color4B Renderer::readPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= targetHeight_) return Color4B();
    uint8_t px[4] = {0, 0, 0, 0};
    SDL_Rect one{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return Color4B();
    return Color4B(px[0], px[1], px[2], px[3]);
}

bool Renderer::savePNG(const std::string& path) const {
    SDL_Surface* s = readPixels();
    if (!s) return false;
    // Whole file or nothing: write beside the target, then rename over it.
    std::string tmp = path + ".tmp";
    bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    // Removes the temporary file when writing or renaming failed.
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

}  // namespace engine
