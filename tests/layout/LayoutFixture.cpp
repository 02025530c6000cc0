/*
 * Gives layout tests a clean start and writes the files they decode. The sprite cache, the texture
 * cache and the default pixel format are shared by the whole process, so they are reset around
 * each test. Layout text goes through writeLayout into the scratch folder, and is then decoded
 * directly or opened by name together with its sheet picture.
 */
#include "LayoutFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "layout/PlexaSpriteCache.h"

void LayoutFixture::SetUp() {
    EngineFixture::SetUp();
    PlexaSpriteCache::destroyInstance();
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::RGBA8888);
}

void LayoutFixture::TearDown() {
    // The caches are emptied while the engine is still up; the base TearDown comes last.
    PlexaSpriteCache::destroyInstance();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::RGBA8888);
    EngineFixture::TearDown();
}

std::string LayoutFixture::writeLayout(const std::string& name, const std::string& text) {
    const std::string base = scratchDir() + name;
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // caller reads it.
    std::ofstream(base + ".sprite", std::ios::binary) << text;
    return base;
}

std::unique_ptr<SpriteDecoder> LayoutFixture::decodeText(const std::string& text) {
    auto decoder = std::make_unique<SpriteDecoder>();
    decoder->decode(writeLayout("decoded", text) + ".sprite", true);
    return decoder;
}

namespace {

void fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect rect{x, y, w, h};
    SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, r, g, b, 255));
}

}  // namespace

std::string LayoutFixture::fixtureLayout() {
    std::ifstream in(fixturePath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string base = writeLayout("fixture", text.str());
    // Each module in two colours, so that flips show: module 1 red | yellow, module 2 blue |
    // white, module 4 cyan over magenta.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 110, 60, 32, SDL_PIXELFORMAT_RGBA32);
    fill(sheet, 0, 0, 110, 60, 0, 0, 0);
    fill(sheet, 0, 0, 20, 20, 255, 0, 0);
    fill(sheet, 20, 0, 20, 20, 255, 255, 0);
    fill(sheet, 40, 0, 10, 30, 0, 0, 255);
    fill(sheet, 50, 0, 10, 30, 255, 255, 255);
    fill(sheet, 10, 20, 30, 40, 128, 128, 128);
    fill(sheet, 60, 0, 50, 15, 0, 255, 255);
    fill(sheet, 60, 15, 50, 15, 255, 0, 255);
    // The picture gets the layout's base name, so one name stands for both files.
    IMG_SavePNG(sheet, (base + ".png").c_str());
    SDL_FreeSurface(sheet);
    return base;
}
