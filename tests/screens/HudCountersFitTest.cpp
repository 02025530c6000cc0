#include <gtest/gtest.h>

#include <string>

#include "engine/app/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/render/Renderer.h"
#include "screens/HudFixture.h"
#include "support/DialogShots.h"
#include "support/PanelFit.h"

namespace {

class HudCountersFit : public HudFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    // The bounds, in window coordinates, of the pixels inside `box` whose colour `wanted` takes.
    template <typename Wanted>
    static engine::Rect pixelsIn(const engine::Rect& box, Wanted wanted) {
        engine::Director* director = engine::Director::getInstance();
        director->drawScene();
        SDL_Surface* shot = director->getRenderer()->readPixels();
        if (!shot) return {};
        const int rows = shot->h;
        int left = shot->w, right = -1, top = rows, bottom = -1;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < shot->w; ++x) {
                if (!box.containsPoint(engine::Point(static_cast<float>(x), static_cast<float>(rows - 1 - y)))) continue;
                Uint8 r, g, b;
                SDL_GetRGB(static_cast<const Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x], shot->format, &r, &g, &b);
                if (!wanted(r, g, b)) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        SDL_FreeSurface(shot);
        if (right < left) return {};
        return engine::Rect(static_cast<float>(left), static_cast<float>(rows - 1 - bottom),
                            static_cast<float>(right - left + 1), static_cast<float>(bottom - top + 1));
    }
};

// The tickets and bananas counters at every width: four and five digits stand between the box's
// badge (its left third) and its + button, whose tap area is the button's place on the box.
TEST_P(HudCountersFit, CountersKeepClearOfTheBadgeAndThePlus) {
    const auto [w, h] = GetParam();
    ASSERT_TRUE(engine::Director::getInstance()->initOffscreen(w, h));
    UILayer* hud = makeHud(static_cast<float>(w), static_cast<float>(h));
    if (!hud->getParent()) game->addChild(hud, 10);
    engine::Node* bar = hud->getTrain();
    ASSERT_NE(bar, nullptr);
    std::vector<engine::MenuItem*> pluses;  // the invisible + buttons, tickets first
    for (engine::Node* child : bar->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(child))
            for (engine::Node* item : menu->getChildren())
                if (!dynamic_cast<engine::MenuItemSprite*>(item)) pluses.push_back(dynamic_cast<engine::MenuItem*>(item));
    ASSERT_EQ(pluses.size(), 2u);
    engine::Label* counters[] = {hud->getTicketsLabel(), hud->getBananasLabel()};
    for (const char* amount : {"1200", "5000", "99999"}) {
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(std::string(amount) + (i ? " bananas" : " tickets"));
            engine::Label* counter = counters[i];
            ASSERT_NE(counter, nullptr);
            counter->setString(amount);
            const engine::Rect text = panelfit::textOf(counter);
            engine::Node* box = counter->getParent();
            const engine::Rect boxRect = panelfit::boxOf(box);
            const engine::Rect plus = panelfit::boxOf(pluses[static_cast<std::size_t>(i)]);
            EXPECT_LE(text.origin.x + text.size.width, plus.origin.x) << "over the +";
            EXPECT_GE(text.origin.x, boxRect.origin.x + boxRect.size.width / 3 - 0.5f) << "over the badge";
            EXPECT_GE(text.origin.y, boxRect.origin.y);
            EXPECT_LE(text.origin.y + text.size.height, boxRect.origin.y + boxRect.size.height);
            // On the plate's middle line (the plate fills the box), not above it.
            EXPECT_NEAR(text.getMidY(), boxRect.getMidY(), 0.04f * boxRect.size.height) << "off the plate's middle";
        }
    }
    // The level fills the middle of the experience box's coin: its drawn glyphs centred on the
    // coin's gold pixels and a good part of its height.
    engine::Label* level = hud->getLevelLabel();
    ASSERT_NE(level, nullptr);
    for (const char* shownLevel : {"1", "12"}) {
        SCOPED_TRACE(shownLevel);
        level->setString(shownLevel);
        engine::Node* box = level->getParent();
        const engine::Rect coin = pixelsIn(panelfit::boxOf(box),
                                           [](int r, int g, int b) { return r > 180 && g > 130 && b < 110 && r - b > 100; });
        // The level's ink: near black on the gold, inside the coin's rim (the plate's outline
        // shows in the corners of the coin's square).
        const engine::Rect face(coin.origin.x + 0.15f * coin.size.width, coin.origin.y + 0.15f * coin.size.height,
                                0.7f * coin.size.width, 0.7f * coin.size.height);
        const engine::Rect glyph = pixelsIn(face, [](int r, int g, int b) { return r < 60 && g < 60 && b < 60; });
        ASSERT_GT(glyph.size.height, 0);
        ASSERT_GT(coin.size.height, 0);
        // Clear of the window's left edge, as at 480 (a fortieth of the width).
        EXPECT_GE(coin.getMinX(), w / 40.0f - 0.5f) << "the coin against the left edge";
        EXPECT_NEAR(glyph.getMidX(), coin.getMidX(), 0.08f * coin.size.width);
        EXPECT_NEAR(glyph.getMidY(), coin.getMidY(), 0.08f * coin.size.height);
        EXPECT_GE(glyph.size.height, 0.38f * coin.size.height);
        EXPECT_LE(glyph.size.width, coin.size.width);
    }
    level->setString("1");
    counters[0]->setString("1200");
    engine::Director::getInstance()->drawScene();
    ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(dialogShotFolder() + "hud-counters-" +
                                                                       std::to_string(w) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudCountersFit,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(960, 640),
                                           std::make_pair(1280, 800)));
INSTANTIATE_TEST_SUITE_P(SizesBetween, HudCountersFit,
                         ::testing::Values(std::make_pair(800, 480), std::make_pair(854, 480),
                                           std::make_pair(1024, 600)));

}  // namespace
