#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/ParallaxBG.h"
#include "engine/app/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"

namespace {

class Backdrop : public MiniGameFixture, public ::testing::WithParamInterface<engine::Size> {};

// The act's backdrop fills the window at every width, from the ground up to the highest the
// camera climbs: its halves once left a black band a sixth of the window wide down the left side,
// and a dark line down the middle where their drawn edges were rounded apart.
TEST_P(Backdrop, CoversTheWindowWhereverTheCameraStands) {
    const engine::Size win = GetParam();
    useWindow(static_cast<int>(win.width), static_cast<int>(win.height));
    makeWorld();
    ParallaxBG* backdrop = nullptr;
    for (engine::Node* child : world->getChildren()) {
        if (auto* b = dynamic_cast<ParallaxBG*>(child)) backdrop = b;
    }
    ASSERT_NE(backdrop, nullptr);
    ASSERT_EQ(backdrop->getChildrenCount(), 2u);

    for (float cameraY : {0.0f, -2.0315f * win.height}) {
        SCOPED_TRACE(cameraY);
        world->setPositionY(cameraY);
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        float halves[2][2] = {};
        int i = 0;
        for (engine::Node* half : backdrop->getChildren()) {
            const engine::Size size = half->getContentSize();
            const engine::Point a = half->convertToWorldSpace(engine::Point(0, 0));
            const engine::Point b = half->convertToWorldSpace(engine::Point(size.width, size.height));
            halves[i][0] = std::min(a.x, b.x);
            halves[i][1] = std::max(a.x, b.x);
            ++i;
            left = std::min({left, a.x, b.x});
            right = std::max({right, a.x, b.x});
            bottom = std::min({bottom, a.y, b.y});
            top = std::max({top, a.y, b.y});
        }
        EXPECT_LE(left, 0.0f);
        EXPECT_GE(right, win.width);
        EXPECT_LE(bottom, 0.0f);
        EXPECT_GE(top, win.height);
        // The mirrored halves meet at one seam, overlapping by a sliver so that no gap opens where
        // the window's pixels round their edges.
        EXPECT_LE(halves[1][0], halves[0][1]);
        EXPECT_LE(halves[0][1] - halves[1][0], 2.0f);

        // Drawn, no dark line runs down the seam: a pixel black between two lit neighbours.
        // A few draws: pictures kept at one scale are drawn from copies after the first.
        for (int i = 0; i < 4; ++i) engine::Director::getInstance()->drawScene();
        SDL_Surface* pixels = engine::Director::getInstance()->getRenderer()->readPixels();
        ASSERT_NE(pixels, nullptr);
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(pixels);
        ASSERT_NE(rgb, nullptr);
        auto dark = [rgb](int x, int y) {
            const auto* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + 4 * x;
            return p[0] + p[1] + p[2] < 24;
        };
        const int seam = static_cast<int>(std::lround((halves[0][1] + halves[1][0]) / 2));
        int lined = 0;
        for (int y = 0; y < rgb->h; ++y)
            for (int x = std::max(3, seam - 3); x <= std::min(rgb->w - 4, seam + 3); ++x)
                if (dark(x, y) && !dark(x - 3, y) && !dark(x + 3, y)) {
                    ++lined;
                    break;
                }
        SDL_FreeSurface(rgb);
        EXPECT_LT(lined, 10) << lined << " rows show a dark line at x = " << seam;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Backdrop,
                         ::testing::Values(engine::Size(480, 320), engine::Size(960, 640), engine::Size(1280, 800)));

}  // namespace
