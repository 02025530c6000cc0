#pragma once

#include <SDL.h>

#include <functional>
#include <string>

// A picture a run saved, read back for its pixels: (x, y) from the top left, RGB.
class Screenshot {
public:
    struct Rgb {
        int r = -1, g = -1, b = -1;  // -1: no such pixel (or no picture)
    };

    explicit Screenshot(const std::string& png);
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Rgb at(int x, int y) const;
    // The pixels of the box [left, right) x [top, bottom) that match.
    int count(int left, int top, int right, int bottom, const std::function<bool(const Rgb&)>& matches) const;

    // One pixel of a picture file, for a test that looks at one or two.
    static Rgb pixelOf(const std::string& png, int x, int y);

private:
    SDL_Surface* surface_ = nullptr;  // RGBA32
};
