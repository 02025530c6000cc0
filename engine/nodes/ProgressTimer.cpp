/*
 * Draws the part of a sprite's picture that matches a percentage, as a bar or as a clock-like
 * sweep. The visible shape is first worked out in a unit square with its origin at the bottom
 * left, then mapped through the same interpolation to node positions and texture coordinates, so
 * the picture stays in place while more of it is uncovered. Flipping and rotated texture regions
 * are therefore handled only where the quad is built. The sprite is retained but not added as a
 * child: its picture, offset, colour and opacity count, its own position and scale do not.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/render/Renderer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Angle of a direction measured clockwise from straight up, in 0..2pi.
float clockAngle(const Point& d) {
    // Passing x before y measures from up towards the right: (1, 0) gives pi/2, and (-1, 0) gives
    // -pi/2, which becomes 3pi/2.
    float a = std::atan2(d.x, d.y);
    return a < 0 ? a + 2 * std::numbers::pi_v<float> : a;
}

// Where the ray from c at a clockwise angle leaves the unit square.
Point edgePoint(const Point& c, float angle) {
    Point d(std::sin(angle), std::cos(angle));
    // The nearest side hit wins. Components close to zero are skipped to avoid dividing by them;
    // sine and cosine are never both that small, so some side is always found. From (0.5, 0.5) at
    // pi/4 the result is (1, 1).
    float t = std::numeric_limits<float>::max();
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return Point(clamp01(c.x + d.x * t), clamp01(c.y + d.y * t));
}

// The sprite's quad: corners in its node space and texture coordinates, as the sprite draws it.
struct Quad {
    Point corner[4];  // bl, br, tr, tl
    Point uv[4];
};

bool spriteQuad(Sprite* s, Quad& q) {
    Texture2D* t = s->getTexture();
    const Rect& r = s->getTextureRect();
    // On false the quad is not filled in, and draw() paints nothing.
    if (!t || r.size.width <= 0 || r.size.height <= 0) return false;
    float tw = static_cast<float>(t->getPixelsWide()), th = static_cast<float>(t->getPixelsHigh());
    const Point& o = s->getOffsetPosition();
    float x0 = o.x, y0 = o.y, x1 = x0 + r.size.width, y1 = y0 + r.size.height;
    q.corner[0] = {x0, y0};
    q.corner[1] = {x1, y0};
    q.corner[2] = {x1, y1};
    q.corner[3] = {x0, y1};
    // The region lies turned by 90 degrees in the texture, so a 20 by 10 rectangle covers 10
    // across and 20 down. The sprite's horizontal axis runs along the texture's v, which is why
    // flipping x swaps top and bottom here.
    if (s->isTextureRectRotated()) {
        float left = r.origin.x / tw, right = (r.origin.x + r.size.height) / tw;
        float top = r.origin.y / th, bottom = (r.origin.y + r.size.width) / th;
        if (s->isFlipX()) std::swap(top, bottom);
        if (s->isFlipY()) std::swap(left, right);
        q.uv[0] = {left, top};
        q.uv[1] = {left, bottom};
        q.uv[2] = {right, bottom};
        q.uv[3] = {right, top};
    } else {
        float left = r.origin.x / tw, right = (r.origin.x + r.size.width) / tw;
        // Texture v grows downwards, so the sprite's bottom edge has the larger value.
        float top = r.origin.y / th, bottom = (r.origin.y + r.size.height) / th;
        if (s->isFlipX()) std::swap(left, right);
        if (s->isFlipY()) std::swap(top, bottom);
        q.uv[0] = {left, bottom};
        q.uv[1] = {right, bottom};
        q.uv[2] = {right, top};
        q.uv[3] = {left, top};
    }
    for (Point& p : q.uv) p = Point(clamp01(p.x), clamp01(p.y));
    return true;
}

// Bilinear interpolation over the quad at (u, v) in 0..1 (origin bottom-left).
Point lerpQuad(const Point c[4], const Point& at) {
    // Expects the corners as bottom left, bottom right, top right, top left: first along both
    // horizontal edges, then between them.
    Point bottom = c[0] + (c[1] - c[0]) * at.x;
    Point top = c[3] + (c[2] - c[3]) * at.x;
    return bottom + (top - bottom) * at.y;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    if (!p->initWithSprite(sprite)) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

ProgressTimer::~ProgressTimer() { safeRelease(sprite_); }

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    setAnchorPoint(Point(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    assignRetained(sprite_, sprite);
    // The size is taken once, here; a later change of the sprite's size needs another setSprite().
    // A null sprite gives an empty size, and draw() returns early.
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

// Keeping the midpoint inside the unit square lets rays from it leave through a side and keeps the
// bar within the picture.
void ProgressTimer::setMidpoint(const Point& midpoint) { midpoint_ = Point(clamp01(midpoint.x), clamp01(midpoint.y)); }

void ProgressTimer::setBarChangeRate(const Point& rate) { barChangeRate_ = Point(clamp01(rate.x), clamp01(rate.y)); }

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    // draw() takes its tint from the sprite, so the node's colour alone would not show.
    if (sprite_) sprite_->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (sprite_) sprite_->setOpacity(opacity);
}

std::vector<Rect> ProgressTimer::visibleBarRects() const {
    float alpha = percentage_ / 100.0f;
    // Per axis the shown share grows with the percentage where the rate is 1 and stays whole
    // where it is 0; it starts at the midpoint and spreads to both sides in proportion.
    float fx = 1 - barChangeRate_.x * (1 - alpha);
    float fy = 1 - barChangeRate_.y * (1 - alpha);
    // The hidden share is split around the midpoint in its own proportion: at 25 percent with rate
    // 1 and midpoint 0.5, the bar is 0.25 wide and starts at 0.375. Midpoint 0 grows it from the
    // left, 1 from the right.
    float x0 = midpoint_.x * (1 - fx), y0 = midpoint_.y * (1 - fy);
    Rect shown(x0, y0, fx, fy);
    std::vector<Rect> out;
    if (!reverse_) {
        if (fx > 0 && fy > 0) out.push_back(shown);
        return out;
    }
    // The rest of the unit square, as up to four bands.
    float x1 = x0 + fx, y1 = y0 + fy;
    // The lower and upper bands take the full width and the side bands only the height between
    // them, so none overlap and translucent pixels are not blended twice. The bar from 0.375 to
    // 0.625 leaves 0 to 0.375 and 0.625 to 1.
    if (y0 > 0) out.emplace_back(0, 0, 1, y0);
    if (y1 < 1) out.emplace_back(0, y1, 1, 1 - y1);
    if (x0 > 0) out.emplace_back(0, y0, x0, fy);
    if (x1 < 1) out.emplace_back(x1, y0, 1 - x1, fy);
    return out;
}

// Returns the midpoint, the edge point straight above it, the square's corners passed by the sweep
// and the edge point where it ends. Half a turn from the centre gives (0.5, 0.5), (0.5, 1), (1,
// 1), (1, 0), (0.5, 0). At 0 percent it is empty.
std::vector<Point> ProgressTimer::radialOutline() const {
    std::vector<Point> out;
    float alpha = percentage_ / 100.0f;
    if (alpha <= 0) return out;
    const float full = 2 * std::numbers::pi_v<float>;
    const float sweep = alpha * full;
    // An anticlockwise sweep is a clockwise one in the mirror image.
    const Point cf = reverse_ ? Point(1 - midpoint_.x, midpoint_.y) : midpoint_;
    // Only results from the mirrored space go through this; midpoint_ is pushed as it is, being
    // already in the real one.
    auto back = [&](Point p) { return reverse_ ? Point(1 - p.x, p.y) : p; };
    out.push_back(midpoint_);
    out.push_back(back(edgePoint(cf, 0)));
    std::vector<std::pair<float, Point>> corners;
    for (Point k : {Point(1, 1), Point(1, 0), Point(0, 0), Point(0, 1)}) {
        Point d = k - cf;
        // A corner that coincides with the midpoint has no direction and adds no area.
        if (d.length() < 1e-6f) continue;
        float a = clockAngle(d);
        // Both ends are left out because the start and end points are added separately; a corner
        // straight above the midpoint is already the start point.
        if (a > 0 && a < sweep) corners.emplace_back(a, k);
    }
    // The fan joins neighbouring points, so the corners must follow in sweep order.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [a, k] : corners) out.push_back(back(k));
    // At 100 percent this lands back on the start point and closes the shape.
    out.push_back(back(edgePoint(cf, std::min(sweep, full))));
    return out;
}

void ProgressTimer::draw(Renderer& renderer) {
    if (!sprite_) return;
    Quad q;
    if (!spriteQuad(sprite_, q)) return;
    SDL_Texture* tex = sprite_->getTexture()->sdlTexture(renderer);
    if (!tex) return;
    uint8_t opacity = static_cast<uint8_t>(getDisplayedOpacity() * sprite_->getOpacity() / 255);
    Color4B color(sprite_->getColor(), opacity);

    if (type_ == ProgressTimerType::Bar) {
        // An empty list, as at 0 percent on a growing axis, draws nothing.
        for (const Rect& r : visibleBarRects()) {
            Point at[4] = {{r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMinY()},
                           {r.getMaxX(), r.getMaxY()}, {r.getMinX(), r.getMaxY()}};
            Point corners[4], uv[4];
            for (int i = 0; i < 4; ++i) {
                // The same unit-square point picks both the position and the texel, so the picture
                // is cut rather than squeezed.
                corners[i] = lerpQuad(q.corner, at[i]);
                uv[i] = lerpQuad(q.uv, at[i]);
            }
            renderer.drawTexturedQuad(tex, corners, uv, color);
        }
        return;
    }
    std::vector<Point> outline = radialOutline();
    // A fan of triangles, each drawn as a quad with its last corner doubled.
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        // The midpoint sees every edge of the outline, so triangles from it cover the shape
        // without overlap: five outline points give three. The renderer call takes four corners,
        // hence the repeat.
        Point at[4] = {outline[0], outline[i], outline[i + 1], outline[i + 1]};
        Point corners[4], uv[4];
        for (int k = 0; k < 4; ++k) {
            corners[k] = lerpQuad(q.corner, at[k]);
            uv[k] = lerpQuad(q.uv, at[k]);
        }
        renderer.drawTexturedQuad(tex, corners, uv, color);
    }
}

}  // namespace engine
