#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/ImageLoader.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb pixelAt(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(*reinterpret_cast<const std::uint32_t*>(row + x * 4), surface->format, &r, &g, &b);
    return {r, g, b};
}

std::string describe(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace

// With no server to answer, the loader stays on its splash: the picture fills the design area and
// the loading bar's frame sits near its bottom.
TEST(LoaderScreenshot, ShowsTheSplashAndItsLoadingBar) {
    std::string pattern = ::testing::TempDir() + "tembolaria-splash-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path root = pattern;
    const std::filesystem::path shot = root / "splash.png";

    const std::string command = std::string("'") + TEMBOLARIA_BINARY_DIR +
                                "/tembolaria' --headless --frames 40 --server http://127.0.0.1:1 --cache '" +
                                (root / "cache").string() + "' --cloud '" + (root / "cloud").string() +
                                "' --screenshot '" + shot.string() + "' > '" + (root / "game.log").string() +
                                "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    SDL_Surface* surface = engine::ImageLoader::loadSurface(shot.string());
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, 960);
    ASSERT_EQ(surface->h, 640);

    // The splash: sky at the top, red hills at the bottom left.
    const Rgb sky = pixelAt(surface, 480, 70);
    EXPECT_GT(sky.b, 180) << describe(sky);
    EXPECT_GT(sky.b, sky.r + 40) << describe(sky);
    const Rgb hill = pixelAt(surface, 100, 560);
    EXPECT_GT(hill.r, 110) << describe(hill);
    EXPECT_GT(hill.r, hill.b + 60) << describe(hill);

    // The bar over the hills: its yellow knob at the left end, the dark track at the right end.
    const Rgb knob = pixelAt(surface, 285, 544);
    EXPECT_GT(knob.r, 180) << describe(knob);
    EXPECT_GT(knob.g, 130) << describe(knob);
    EXPECT_LT(knob.b, 100) << describe(knob);
    const Rgb track = pixelAt(surface, 670, 544);
    EXPECT_LT(track.r, 90) << describe(track);
    EXPECT_LT(track.g, 90) << describe(track);
    EXPECT_LT(track.b, 90) << describe(track);
    // Outside the bar at the same height the splash shows again.
    const Rgb beside = pixelAt(surface, 720, 544);
    EXPECT_GT(beside.r, beside.b + 60) << describe(beside);

    SDL_FreeSurface(surface);
    std::filesystem::remove_all(root);
}
