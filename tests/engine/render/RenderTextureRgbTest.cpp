/*
 * Draws into a render texture made as Rgb888 and checks that it stays opaque and is saved as a PNG
 * without alpha, while a target of the default format is saved with alpha. The results are read
 * back from the saved file, through the colour type in its header and through decoded pixels. The
 * fixture sets up a 64 x 64 offscreen director with a running scene before a target is created.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>
#include <iterator>

#include "engine/app/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class RenderTextureRgbTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Director::getInstance()->initOffscreen(64, 64));
        Director::getInstance()->runWithScene(Scene::create());
    }
    // The colour type byte of a PNG's header chunk: 2 RGB, 6 RGBA.
    static int pngColourType(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Offset 25 = 8 bytes signature + 8 for the chunk's length and type + 8 for width and
        // height + 1 for bit depth. A file that is missing or too short gives -1, which matches no
        // colour type.
        return bytes.size() > 25 ? static_cast<unsigned char>(bytes[25]) : -1;
    }
};

TEST_F(RenderTextureRgbTest, RgbTargetIsOpaqueAndSavesAsRgbPng) {
    RenderTexture* rt = RenderTexture::create(20, 10, RenderTexture::PixelFormat::Rgb888);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getPixelFormat(), RenderTexture::PixelFormat::Rgb888);
    // Half-transparent red over the fresh target: the ground under it is opaque black.
    LayerColor* half = LayerColor::create(Color4B(255, 0, 0, 128), 10, 10);
    rt->begin();
    half->visit();
    rt->end();

    std::string path = scratchDir() + "rgb.png";
    ASSERT_TRUE(rt->saveToFile(path));
    EXPECT_EQ(pngColourType(path), 2);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 20);
    EXPECT_EQ(loaded->h, 10);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    auto pixel = [&](int x, int y) { return static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4; };
    // Red 255 at alpha 128 over black gives 128. x = 2 lies inside the 10-wide layer, x = 15
    // beyond it on bare ground.
    EXPECT_NEAR(pixel(2, 5)[0], 128, 3);
    EXPECT_EQ(pixel(2, 5)[3], 255);
    EXPECT_EQ(pixel(15, 5)[0], 0);
    EXPECT_EQ(pixel(15, 5)[3], 255);
    SDL_FreeSurface(rgba);

    // A clear asking for transparency stays opaque; the default target keeps its alpha.
    rt->beginWithClear(0, 0, 1, 0);
    rt->end();
    ASSERT_TRUE(rt->saveToFile(path));
    EXPECT_EQ(pngColourType(path), 2);
    RenderTexture* rgbaTarget = RenderTexture::create(4, 4);
    ASSERT_NE(rgbaTarget, nullptr);
    ASSERT_TRUE(rgbaTarget->saveToFile(scratchDir() + "rgba.png"));
    EXPECT_EQ(pngColourType(scratchDir() + "rgba.png"), 6);
}

}  // namespace
