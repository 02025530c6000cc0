// The shop header's Settings button: the shop draws it at half size on a 480-wide window, so its
// caption's capitals must stand 16 px or more in the art to read at about 8 px there.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/ImageLoader.h"

TEST(ShopHeaderArt, TheSettingsCaptionReadsAtHalfSize) {
    const std::string path = std::string(TEMBOLARIA_BINARY_DIR) + "/package/UI_Images/Settings.png";
    SDL_Surface* loaded = engine::ImageLoader::loadSurface(path);
    ASSERT_NE(loaded, nullptr) << path;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 96);  // the button keeps its size
    EXPECT_EQ(rgba->h, 64);
    auto white = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return p[0] > 200 && p[1] > 200 && p[2] > 200;
    };
    int left = rgba->w;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (white(x, y)) left = std::min(left, x);
    ASSERT_LT(left, rgba->w) << "no caption";
    // The leading capital "S": the rows its first few columns cover.
    int top = rgba->h, bottom = -1;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = left; x < std::min(rgba->w, left + 6); ++x)
            if (white(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_GE(bottom - top + 1, 16);
    // The caption stays inside the button's border.
    EXPECT_GE(left, 3);
    SDL_FreeSurface(rgba);
}
