#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Reads picture files. Sizes come from the PNG header alone, so a texture's size is known
// before (or without) decoding; pixels come from SDL2_image, which tells formats apart by their
// content. Failures answer false or null and leave one line in the log.
class ImageLoader {
public:
    // Width and height from a PNG's header; false for anything that is not a PNG.
    static bool readPngSize(const std::string& name, int* width, int* height);
    static bool readPngSize(const std::uint8_t* data, std::size_t size, int* width, int* height);
    // The header of a PNG, else the decoded picture of any other format SDL2_image reads.
    static bool readImageSize(const std::string& name, int* width, int* height);

    // The picture as an RGBA32 surface the caller frees (SDL_FreeSurface); null on failure.
    static SDL_Surface* loadSurface(const std::string& name);
    static SDL_Surface* loadSurface(const void* data, std::size_t size, const std::string& nameForLog);
};

}  // namespace engine
