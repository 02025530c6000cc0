#include <gtest/gtest.h>

#include <algorithm>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/ParallaxBG.h"
#include "engine/nodes/Sprite.h"

namespace {

class Backdrop : public MiniGameFixture, public ::testing::WithParamInterface<engine::Size> {};

// The act's backdrop fills the window at every width, from the ground up to the highest the
// camera climbs: its halves once left a black band a sixth of the window wide down the left side.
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
        // The mirrored halves meet at one seam, neither a gap nor one drawn over the other.
        EXPECT_NEAR(halves[0][1], halves[1][0], 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Backdrop,
                         ::testing::Values(engine::Size(480, 320), engine::Size(960, 640), engine::Size(1280, 800)));

}  // namespace
