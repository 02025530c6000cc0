#include "engine/render/HiddenDraws.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Small pictures hide little; a few large ones are worth checking every draw against.
constexpr int kMostCovers = 8;
constexpr long kLeastShareOfTarget = 16;  // a cover holds at least 1/16 of the target
}  // namespace

void HiddenDraws::newFrame(int width, int height) {
    width_ = width;
    height_ = height;
    drawIndex_ = 0;
    lastDraw_ = -1;
    covers_.clear();
    probeNext_ = sawCover_;
    sawCover_ = false;
    probed_ = false;
}

void HiddenDraws::beginProbe() {
    probing_ = true;
    drawIndex_ = 0;
    covers_.clear();
}

void HiddenDraws::endProbe() {
    probing_ = false;
    drawIndex_ = 0;
    probed_ = true;
    sawCover_ = false;
}

bool HiddenDraws::skip(const SDL_Vertex* v, int count, bool onWindow) {
    if (probing_) {
        if (onWindow) lastDraw_ = drawIndex_++;
        return true;
    }
    if (!onWindow) return false;
    const int index = drawIndex_++;
    lastDraw_ = index;
    if (covers_.empty()) return false;
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    // Every pixel the draw may touch, with a pixel to spare for filtering at its edges.
    const int x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
    const int x1 = static_cast<int>(std::ceil(maxX)) + 1, y1 = static_cast<int>(std::ceil(maxY)) + 1;
    for (const Cover& c : covers_) {
        if (c.draw > index && x0 >= c.x0 && y0 >= c.y0 && x1 <= c.x1 && y1 <= c.y1) return true;
    }
    return false;
}

void HiddenDraws::noteCover(const SDL_FRect& dst, float x0, float y0, float x1, float y1) {
    // Only whole pixels well inside both the picture and the clip are sure to be overwritten.
    Cover c{static_cast<int>(std::ceil(std::max(dst.x, x0))) + 1, static_cast<int>(std::ceil(std::max(dst.y, y0))) + 1,
            static_cast<int>(std::floor(std::min(dst.x + dst.w, x1))) - 1,
            static_cast<int>(std::floor(std::min(dst.y + dst.h, y1))) - 1, lastDraw_};
    const long area = static_cast<long>(c.x1 - c.x0) * static_cast<long>(c.y1 - c.y0);
    if (c.x1 <= c.x0 || c.y1 <= c.y0 || area * kLeastShareOfTarget < static_cast<long>(width_) * height_) return;
    sawCover_ = true;
    // The probe listed this frame's already; drawing only tells the next frame to probe.
    if ((probed_ && !probing_) || covers_.size() >= kMostCovers) return;
    covers_.push_back(c);
}

bool HiddenDraws::trim(SDL_Rect& shown, SDL_FRect& dst) const {
    if (covers_.empty()) return true;
    int x0 = static_cast<int>(dst.x), y0 = static_cast<int>(dst.y);
    int x1 = x0 + static_cast<int>(dst.w), y1 = y0 + static_cast<int>(dst.h);
    // A later opaque picture across the whole height (or width) of this one hides a band of it:
    // only the rest is drawn. Twice round, as one cut may bring another into reach.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Cover& c : covers_) {
            if (c.draw <= lastDraw_) continue;
            if (c.y0 <= y0 && c.y1 >= y1) {
                if (c.x0 <= x0 && c.x1 > x0) x0 = c.x1;
                if (c.x1 >= x1 && c.x0 < x1) x1 = c.x0;
            }
            if (c.x0 <= x0 && c.x1 >= x1) {
                if (c.y0 <= y0 && c.y1 > y0) y0 = c.y1;
                if (c.y1 >= y1 && c.y0 < y1) y1 = c.y0;
            }
            if (x1 <= x0 || y1 <= y0) return false;
        }
    }
    shown.x += x0 - static_cast<int>(dst.x);
    shown.y += y0 - static_cast<int>(dst.y);
    shown.w = x1 - x0;
    shown.h = y1 - y0;
    dst = SDL_FRect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
    return true;
}

}  // namespace engine
