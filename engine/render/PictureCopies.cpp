/*
 * Keeps ready-made textures of pictures already scaled, mirrored, tinted or turned, so that a
 * repeated draw can be a plain blit. scaled and turned describe a draw as a key and a painting
 * function and pass both to kept, which counts the frames that key was asked for, makes room in
 * the byte budget and has make paint the copy. The frame number that newFrame advances drives both
 * the counting and the ageing, so it must move once per frame.
 */
#include "engine/render/PictureCopies.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/render/Renderer.h"

namespace engine {

PictureCopies::PictureCopies(SDL_Renderer* renderer, std::function<void()> restore)
    : renderer_(renderer), restore_(std::move(restore)) {}

// Has to run while the SDL renderer still exists, since the copies belong to it.
PictureCopies::~PictureCopies() {
    for (auto& [key, entry] : entries_) {
        if (entry.copy) SDL_DestroyTexture(entry.copy);
    }
}

void PictureCopies::newFrame() {
    ++frame_;
    dropStale();
}

size_t PictureCopies::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.texture);
    for (int x : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.flip}) h = h * 1000003u ^ static_cast<size_t>(x);
    for (uint32_t x : {k.tint, k.turn, k.turned}) h = h * 1000003u ^ static_cast<size_t>(x);
    return h;
}

// A smaller budget takes effect at once: copies are dropped until the rest fit.
void PictureCopies::setBudget(size_t bytes) {
    budget_ = bytes;
    dropStale();
}

namespace {

uint32_t packed(const Color4B& c) {
    return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 | static_cast<uint32_t>(c.b) << 8 | c.a;
}

// The bits give the key an exact comparison, so a size or angle that differs in its last bit
// counts as another picture.
uint32_t bitsOf(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

}  // namespace

SDL_Texture* PictureCopies::scaled(SDL_Texture* texture, const SDL_Rect& src, int w, int h, int flip,
                                   const Color4B& tint) {
    // The tint is part of the key because it is painted into the copy. The two zeros at the end
    // keep this key apart from a turned copy's, which ends in 1.
    Key key{texture, src.x, src.y, src.w, src.h, w, h, flip, packed(tint), 0, 0};
    SDL_Rect all{0, 0, w, h};
    // Widening before the product keeps a large copy's size from overflowing an int; four bytes
    // are counted for each pixel.
    return kept(key, static_cast<size_t>(w) * static_cast<size_t>(h) * 4, [&] {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderCopyEx(renderer_, texture, &src, &all, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }, w, h);
}

SDL_Texture* PictureCopies::turned(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double degrees,
                                   int flip, const Color4B& tint, int& margin, SDL_Rect& size) {
    // Room for the turned rectangle around the whole-pixel rectangle SDL turns it from.
    const double rad = degrees * std::numbers::pi / 180.0;
    // The box that the turned rectangle fills. For 100 x 20 at 90 degrees it is 20 x 100, so the
    // height grows by 80, the margin is 80 / 2 + 2 = 42 and the copy is 184 x 104. One margin
    // serves both axes, so the longer growth decides it.
    const double bw = std::fabs(dst.w * std::cos(rad)) + std::fabs(dst.h * std::sin(rad));
    const double bh = std::fabs(dst.w * std::sin(rad)) + std::fabs(dst.h * std::cos(rad));
    margin = static_cast<int>(std::ceil(std::max(bw - dst.w, bh - dst.h) / 2)) + 2;
    size = SDL_Rect{0, 0, static_cast<int>(dst.w) + 2 * margin, static_cast<int>(dst.h) + 2 * margin};
    const float turn = static_cast<float>(degrees);
    Key key{texture, src.x, src.y, src.w, src.h, static_cast<int>(bitsOf(dst.w)), static_cast<int>(bitsOf(dst.h)),
            flip, packed(tint), bitsOf(turn), 1};
    const SDL_FRect local{static_cast<float>(margin), static_cast<float>(margin), dst.w, dst.h};
    return kept(key, static_cast<size_t>(size.w) * static_cast<size_t>(size.h) * 4, [&] {
        // Laid down without blending, SDL keeps the turned picture's own alpha at its edges.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderCopyExF(renderer_, texture, &src, &local, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    }, size.w, size.h);
}

// Returns the copy for a key, or null while there is none, in which case the caller draws from the
// original. Asking is what builds up the count, so an entry exists before its copy does.
SDL_Texture* PictureCopies::kept(const Key& key, size_t bytes, const std::function<void()>& paint, int w, int h) {
    Entry& entry = entries_[key];
    if (entry.copy) {
        entry.lastFrame = frame_;
        return entry.copy;
    }
    // Only a size that holds for a few frames is worth a copy: a zoom in progress changes it each frame.
    if (entry.lastFrame + 1 == frame_) {
        ++entry.frames;
    } else if (entry.lastFrame != frame_) {
        entry.frames = 1;
    }
    entry.lastFrame = frame_;
    // One copy may take at most a quarter of the budget, 12 MiB of the default 48, so a single big
    // picture cannot push out all the others.
    if (entry.frames < 3 || bytes > budget_ / 4) return nullptr;
    while (bytes_ + bytes > budget_) {
        // Oldest first; the entry being made is never the one that goes.
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.copy && (oldest == entries_.end() || it->second.lastFrame < oldest->second.lastFrame))
                oldest = it;
        }
        if (oldest == entries_.end()) break;
        SDL_DestroyTexture(oldest->second.copy);
        bytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
    }
    SDL_Texture* copy = make(w, h, paint);
    // The entry keeps its count, so the next draw with this key tries again.
    if (!copy) return nullptr;
    Entry& made = entries_[key];
    made.copy = copy;
    made.lastFrame = frame_;
    made.bytes = bytes;
    bytes_ += bytes;
    return copy;
}

SDL_Texture* PictureCopies::make(int w, int h, const std::function<void()>& paint) {
    SDL_Texture* copy = SDL_CreateTexture(renderer_, Renderer::kNativeFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    // A copy may be made in the middle of drawing to another target, so that target is remembered
    // and put back.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, copy) != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The copy takes the picture's pixels, alpha included, with the tint laid on; blending comes
    // when it is drawn.
    paint();
    // The target goes back first, because restore_ sets the clip on whichever target is current.
    SDL_SetRenderTarget(renderer_, previous);
    if (restore_) restore_();
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
    return copy;
}

void PictureCopies::dropStale() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A size not drawn for a second's worth of frames is a zoom that moved on.
        bool stale = it->second.lastFrame + 30 < frame_;
        // Judged anew for each entry as bytes_ falls, so dropping stops once the rest fit. It
        // follows the table's order, not age; entries without a copy hold no bytes and are passed
        // over.
        bool overBudget = bytes_ > budget_ && it->second.copy;
        if (stale || overBudget) {
            if (it->second.copy) {
                SDL_DestroyTexture(it->second.copy);
                bytes_ -= it->second.bytes;
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// The key holds only the texture's address. A later texture could be given the same address, and
// would then be drawn with the old picture's copies if these stayed.
void PictureCopies::forget(SDL_Texture* texture) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first.texture == texture) {
            if (it->second.copy) {
                SDL_DestroyTexture(it->second.copy);
                bytes_ -= it->second.bytes;
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
