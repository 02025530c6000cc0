#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/DevServerProcess.h"
#include "support/ReturningPlayer.h"

namespace {

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

// The pixel at (x, y) from the top-left of a picture file.
Rgb pixelAt(SDL_Surface* picture, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    Rgb c{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    SDL_FreeSurface(rgba);
    return c;
}

class MapScreenshot : public ::testing::TestWithParam<std::pair<int, int>> {};

}  // namespace

// The program, headless against the local server, ends on a returning player's empty circus map:
// the ground, the unlocked square lighter than the locked field, and the background above the grid.
TEST_P(MapScreenshot, ShowsTheMapWithItsUnlockedAreaAndBackground) {
    const auto [width, height] = GetParam();
    std::string pattern = ::testing::TempDir() + "tembolaria-mapshot-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path root = pattern;

    DevServerProcess server;
    ASSERT_TRUE(server.start({"--content", TEMBOLARIA_BINARY_DIR "/package", "--data", (root / "server").string()}));
    // A returning player's empty Rome, past the first-city tutorial: nothing dims the map.
    const long long clock = 1767000000000LL;
    ASSERT_TRUE(ReturningPlayer::writeSave((root / "cache").string(), clock));
    const std::filesystem::path shot = root / "map.png";
    const std::string command = std::string("'") + TEMBOLARIA_BINARY_DIR + "/tembolaria' --headless --frames 300" +
                                " --size " + std::to_string(width) + "x" + std::to_string(height) + " --cache '" +
                                (root / "cache").string() + "' --cloud '" + (root / "cloud").string() +
                                "' --clock " + std::to_string(clock) + " --server " + server.url() + " --screenshot '" + shot.string() + "' > '" +
                                (root / "game.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    server.stop();
    ASSERT_EQ(status, 0);

    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, width);
    EXPECT_EQ(picture->h, height);
    // With no tent the view stays at the map's lower-left corner at zoom 0.4: screen point
    // (x, y) from the top shows the map point (x / 0.4, (height - 1 - y) / 0.4).
    auto atMap = [&](float mx, float my) {
        return pixelAt(picture, static_cast<int>(mx * 0.4f), height - 1 - static_cast<int>(my * 0.4f));
    };
    const Rgb ground = atMap(20, 20);
    EXPECT_GT(ground.g, ground.r);
    EXPECT_GT(ground.g, ground.b);
    const Rgb locked = atMap(1405, 116);  // deep in the locked field
    EXPECT_GT(locked.g, locked.r);
    if (height >= 640) {
        const Rgb open = atMap(1373 + 32, 1248 - 160 + 16);  // tile (5, 5)
        EXPECT_GT(open.sum(), locked.sum() + 60);
        const Rgb sky = atMap(300, 1500);  // a piece of the second background row
        EXPECT_NE(sky.sum(), ground.sum());
    }
    SDL_FreeSurface(picture);
    std::filesystem::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MapScreenshot, ::testing::Values(std::make_pair(960, 640), std::make_pair(480, 320)));
