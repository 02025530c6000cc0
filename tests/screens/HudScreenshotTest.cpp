#include <fstream>
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/DevServerProcess.h"

namespace {

struct Rgb {
    int r, g, b;
};

class Picture {
public:
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // (x, y) from the top-left corner.
    Rgb at(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// The box colours of the generated HUD sheet: experience blue, tickets red, bananas olive, the
// city plate purple, the Shop button orange.
bool isBlue(Rgb c) { return c.b > c.r + 40 && c.g > c.r && c.b > c.g + 20; }
bool isRed(Rgb c) { return c.r > c.g + 60 && c.r > c.b + 50; }
bool isOlive(Rgb c) { return c.r > c.b + 50 && c.g > c.b + 40 && c.r < c.g + 40; }
bool isPurple(Rgb c) { return c.r > c.g + 20 && c.b > c.g + 40; }
bool isOrange(Rgb c) { return c.r > 150 && c.g > 80 && c.g < 170 && c.b < 80 && c.r > c.g + 40; }

class HudScreenshot : public ::testing::TestWithParam<std::pair<int, int>> {};

// The real program, headless against the local server, shows the top bar's four boxes left to
// right across the top of the circus map and the Shop button in the bottom-right corner.
TEST_P(HudScreenshot, ShowsTheTopBarAndTheBottomMenuOverTheMap) {
    const auto [width, height] = GetParam();
    std::string pattern = ::testing::TempDir() + "tembolaria-hudshot-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path root = pattern;
    DevServerProcess server;
    ASSERT_TRUE(server.start({"--content", TEMBOLARIA_BINARY_DIR "/package", "--data", (root / "server").string()}));
    const std::filesystem::path shot = root / "hud.png";
    // A saved Rome with an empty circus and today's reward taken: the map shows the HUD alone.
    const long long clock = 1800000000000LL;
    const std::string stamp = std::to_string(static_cast<int32_t>(static_cast<uint32_t>(clock)));
    std::filesystem::create_directories(root / "cache" / "OwnerSession");
    {
        std::ofstream info(root / "cache" / "OwnerSession" / "SessionInfo.json");
        info << R"({"gameScores":{"points":"0","ticketStubs":"700","gems":"8","level_id":"1","currentCity":"1",)"
             << R"("currentVersion":"2.0.0"},"rewardsData":{"rewarded_day":"1","reward_timestamp":")" << stamp
             << R"("},"completedQuests":[]})";
        std::ofstream city(root / "cache" / "OwnerSession" / "romeSession.json");
        city << R"({"gameObjects":[],"expansionData":{"currentExpansion":"14","expansionBitValue":"0"},)"
             << R"("otherData":{"timeStamp":")" << stamp << R"("}})";
    }
    const std::string command = std::string("'") + TEMBOLARIA_BINARY_DIR + "/tembolaria' --headless --frames 300 --clock " + std::to_string(clock) +
                                " --size " + std::to_string(width) + "x" + std::to_string(height) + " --cache '" +
                                (root / "cache").string() + "' --cloud '" + (root / "cloud").string() +
                                "' --server " + server.url() + " --screenshot '" + shot.string() + "' > '" +
                                (root / "game.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    server.stop();
    ASSERT_EQ(status, 0);

    Picture picture(shot.string());
    ASSERT_TRUE(picture.ok());
    ASSERT_EQ(picture.width(), width);
    ASSERT_EQ(picture.height(), height);

    // Some row of the top fifth crosses the four boxes in their order.
    bool barFound = false;
    for (int y = 0; y < height / 5 && !barFound; ++y) {
        int blue = -1, red = -1, olive = -1, purple = -1;
        for (int x = 0; x < width; ++x) {
            const Rgb c = picture.at(x, y);
            if (blue < 0 && isBlue(c)) blue = x;
            if (blue >= 0 && red < 0 && isRed(c)) red = x;
            if (red >= 0 && olive < 0 && isOlive(c)) olive = x;
            if (olive >= 0 && purple < 0 && isPurple(c)) purple = x;
        }
        barFound = purple > 0;
    }
    EXPECT_TRUE(barFound);

    int orange = 0;
    for (int y = height * 4 / 5; y < height; ++y)
        for (int x = width * 4 / 5; x < width; ++x) orange += isOrange(picture.at(x, y));
    EXPECT_GT(orange, width * height / 400);
    std::filesystem::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudScreenshot,
                         ::testing::Values(std::make_pair(960, 640), std::make_pair(800, 480),
                                           std::make_pair(480, 320)));

}  // namespace
