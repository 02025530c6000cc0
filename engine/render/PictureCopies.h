#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/base/Color.h"

namespace engine {

// Copies of steady pictures made once at the scale, mirroring, tint and turn they are drawn at, so
// that a draw is a 1:1 blit: SDL's software renderer otherwise scales, mirrors and turns through
// scratch pictures, and tints through its slowest blitters, on every draw. A copy is only made
// for what holds three frames running (a zoom, a fade or a spin in progress changes every frame),
// is dropped when not drawn for a second's worth of frames, and all stay within a byte budget.
class PictureCopies {
public:
    // Copies are made on this renderer; `restore` runs after each, to put back the clip.
    PictureCopies(SDL_Renderer* renderer, std::function<void()> restore);
    ~PictureCopies();
    PictureCopies(const PictureCopies&) = delete;
    PictureCopies& operator=(const PictureCopies&) = delete;

    void newFrame();
    // The source rectangle scaled to w x h, mirrored by flip (SDL_RendererFlip bits), tinted;
    // null when there is none yet.
    SDL_Texture* scaled(SDL_Texture* texture, const SDL_Rect& src, int w, int h, int flip, const Color4B& tint);
    // The source rectangle drawn to dst, turned about its centre by degrees as SDL turns it: the
    // copy reaches `margin` pixels past dst's whole-pixel corner on every side and is `size` big.
    SDL_Texture* turned(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double degrees, int flip,
                        const Color4B& tint, int& margin, SDL_Rect& size);

    void setBudget(size_t bytes);
    size_t bytes() const { return bytes_; }
    // The picture is about to go (or filter differently): its copies go.
    void forget(SDL_Texture* texture);

private:
    struct Key {
        SDL_Texture* texture;
        int sx, sy, sw, sh, w, h, flip;  // a turned copy's w and h are the bits of its float size
        uint32_t tint;                   // RGBA
        uint32_t turn;                   // the bits of a turned copy's angle
        uint32_t turned;                 // 1 for a turned copy
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* copy = nullptr;
        size_t bytes = 0;
        uint64_t lastFrame = 0;
        int frames = 0;  // consecutive frames it was asked for
    };
    SDL_Texture* kept(const Key& key, size_t bytes, const std::function<void()>& paint, int w, int h);
    SDL_Texture* make(int w, int h, const std::function<void()>& paint);
    void dropStale();

    SDL_Renderer* renderer_;
    std::function<void()> restore_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    size_t bytes_ = 0;
    size_t budget_ = 48u << 20;
    uint64_t frame_ = 0;
};

}  // namespace engine
