/*
 * Loads a picture file into one RGBA32 surface that the object owns, and reads pixels from it; a
 * picture that can't be loaded leaves no surface, so reads give the -1 pixel.
 */
#include "support/Screenshot.h"

#include <SDL_image.h>

Screenshot::Screenshot(const std::string& png) {
    SDL_Surface* file = IMG_Load(png.c_str());
    if (!file) return;
    surface_ = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(file);
}

Screenshot::~Screenshot() {
    if (surface_) SDL_FreeSurface(surface_);
}

Screenshot::Rgb Screenshot::at(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    const auto* row = static_cast<const unsigned char*>(surface_->pixels) + y * surface_->pitch;
    return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
}

int Screenshot::count(int left, int top, int right, int bottom,
                      const std::function<bool(const Rgb&)>& matches) const {
    int found = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const Rgb c = at(x, y);
            // Points of the box outside the picture have r = -1 and are dropped before the
            // predicate sees them, so a box may overhang the edges.
            found += c.r >= 0 && matches(c);
        }
    return found;
}

Screenshot::Rgb Screenshot::pixelOf(const std::string& png, int x, int y) { return Screenshot(png).at(x, y); }
