/*
 * Finds the size of a picture and decodes pictures to RGBA32 surfaces. A size is first sought in
 * the opening bytes of a PNG, and the whole picture is decoded only when that fails. Both ways of
 * loading, from a file and from memory, wrap their source in an SDL_RWops, start SDL2_image on
 * first use and end in toRgba, which settles the pixel format and the ownership of the decoded
 * surface.
 */
#include "engine/render/ImageLoader.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/data/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr std::size_t kHeaderBytes = 24;  // signature, IHDR length and type, width, height
const std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Each byte is widened before its shift, so a top byte of 0x80 or more never lands in the sign bit
// of an int. The bytes 00 00 01 40 give 1 * 256 + 64 = 320.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void startImageLibrary() {
    static bool started = false;
    if (!started) {
        started = true;
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);  // a missing codec only costs that format
    }
}

// Takes over the decoded surface: it is either handed back as it is, when already RGBA32, or freed
// here once converted, even if the conversion failed. Null is accepted, so a failed load can be
// passed straight in.
SDL_Surface* toRgba(SDL_Surface* decoded, const std::string& name) {
    if (!decoded) {
        log("image: cannot read %s (%s)", name.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = decoded->format->format == SDL_PIXELFORMAT_RGBA32
                            ? decoded
                            : SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba != decoded) SDL_FreeSurface(decoded);
    if (!rgba) log("image: cannot convert %s (%s)", name.c_str(), SDL_GetError());
    return rgba;
}

}  // namespace

bool ImageLoader::readPngSize(const std::uint8_t* data, std::size_t size, int* width, int* height) {
    if (!data || size < kHeaderBytes) return false;
    if (std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0) return false;
    if (std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    std::uint32_t w = bigEndian32(data + 16);
    std::uint32_t h = bigEndian32(data + 20);
    constexpr auto kMost = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    // A width or height of zero, or one past the range of int, is refused before the outputs are
    // written, so a failed call leaves them as they were.
    if (w == 0 || h == 0 || w > kMost || h > kMost) return false;
    if (width) *width = static_cast<int>(w);
    if (height) *height = static_cast<int>(h);
    return true;
}

bool ImageLoader::readPngSize(const std::string& name, int* width, int* height) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::uint8_t header[kHeaderBytes];
    // A file shorter than the header gives a smaller count, which the overload below refuses
    // before it looks at the unfilled bytes.
    std::size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    return readPngSize(header, got, width, height);
}

bool ImageLoader::readImageSize(const std::string& path, int* width, int* height) {
    if (readPngSize(path, width, height)) return true;
    SDL_Surface* s = loadSurface(path);
    if (!s) return false;
    if (width) *width = s->w;
    if (height) *height = s->h;
    SDL_FreeSurface(s);
    return true;
}

SDL_Surface* ImageLoader::loadSurface(const std::string& name) {
    startImageLibrary();
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        log("image: cannot open %s", path.c_str());
        return nullptr;
    }
    // The 1 makes SDL2_image close the stream whether or not it can decode it.
    return toRgba(IMG_Load_RW(rw, 1), path);
}

SDL_Surface* ImageLoader::loadSurface(const void* data, std::size_t size, const std::string& nameForLog) {
    startImageLibrary();
    // SDL takes the size of a memory block as an int, so a larger block is refused here rather
    // than cut short by the cast.
    if (!data || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        log("image: no data for %s", nameForLog.c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        log("image: cannot read %s (%s)", nameForLog.c_str(), SDL_GetError());
        return nullptr;
    }
    return toRgba(IMG_Load_RW(rw, 1), nameForLog);
}

}  // namespace engine
