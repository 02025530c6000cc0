#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/Director.h"
#include "engine/menus/MenuItem.h"
#include "engine/render/Renderer.h"
#include "screens/UILayer.h"
#include "shell/GameApplication.h"
#include "shell/GameScoreDetails.h"
#include "support/InGameFixture.h"
#include "support/PanelFit.h"

using namespace engine;

namespace {

// The drawn part of a generated picture: its opaque pixels' bounds as shares of its size, from
// the top-left corner.
struct Drawn {
    bool ok = false;
    float left = 1, top = 1, right = 0, bottom = 0;
};

Drawn drawnPart(const std::string& path) {
    Drawn d;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return d;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return d;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (row[x * 4 + 3] < 128) continue;
            d.ok = true;
            d.left = std::min(d.left, static_cast<float>(x) / s->w);
            d.right = std::max(d.right, static_cast<float>(x + 1) / s->w);
            d.top = std::min(d.top, static_cast<float>(y) / s->h);
            d.bottom = std::max(d.bottom, static_cast<float>(y + 1) / s->h);
        }
    }
    SDL_FreeSurface(s);
    return d;
}

// The real game at the parameter's window, a level 3 player: the right edge's Free Bananas and
// City buttons show, and what a player sees of each (the drawing, not its transparent margin)
// lies inside the window.
class RightEdgeButtonsInGame : public InGameFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    std::string folderTag() const override { return "right-edge"; }
    std::pair<int, int> windowSize() const override { return GetParam(); }

    void expectDrawnInside(const MenuItem* item, const std::string& picture, int captionRows) {
        ASSERT_NE(item, nullptr) << picture;
        const Drawn d = drawnPart(std::string(TEMBOLARIA_BINARY_DIR) + "/package/" + picture);
        ASSERT_TRUE(d.ok) << picture;
        const Size size = item->getContentSize();
        const Point a = item->convertToWorldSpace(Point(d.left * size.width, (1 - d.bottom) * size.height));
        const Point b = item->convertToWorldSpace(Point(d.right * size.width, (1 - d.top) * size.height));
        const Size win = Director::getInstance()->getWinSize();
        const Box drawn{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        EXPECT_TRUE(inside(drawn, Box{0, 0, win.width, win.height}))
            << picture << " at " << drawn.left << "," << drawn.bottom << "-" << drawn.right << "," << drawn.top
            << " in " << win.width << "x" << win.height;
        // A button a player can read: at least a sixteenth of the window's height.
        EXPECT_GE(drawn.top - drawn.bottom, win.height / 16) << picture;
        // Its white caption reads: its lines together stand at least `captionRows` px tall.
        Director::getInstance()->drawScene();
        Renderer* r = Director::getInstance()->getRenderer();
        const int h = static_cast<int>(win.height), w = static_cast<int>(win.width);
        int top = h, bottom = -1;
        for (int y = std::max(0, h - static_cast<int>(drawn.top)); y < std::min(h, h - static_cast<int>(drawn.bottom)); ++y)
            for (int x = std::max(0, static_cast<int>(drawn.left)); x < std::min(w, static_cast<int>(drawn.right)); ++x) {
                const Color4B c = r->readPixel(x, y);
                if (c.r < 235 || c.g < 235 || c.b < 235) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        EXPECT_GE(bottom - top + 1, captionRows) << picture << "'s caption";
    }
};

TEST_P(RightEdgeButtonsInGame, FreeBananasAndCityShowWholeInsideTheWindow) {
    GameApplication app;
    startGame(app);
    GameScoreDetails::getInstance()->setCurrentLevel(3);
    UILayer* hud = UILayer::getLayer();
    ASSERT_NE(hud, nullptr);
    hud->updateMenuItems();
    frames(5);
    saveShot("right-edge-" + std::to_string(GetParam().first) + ".png");
    // "Free Bananas" takes two lines.
    expectDrawnInside(hud->getFreeBananasItem(), "UI_Images/Free-Bananas.png", 18);
    expectDrawnInside(hud->getCityItem(), "UI_Images/Icon.png", 8);
    // Design and Shop stand whole in the window: their pictures are drawn to their boxes' edges,
    // so a box past the window's edge cuts the button's rim off.
    const Size win = Director::getInstance()->getWinSize();
    for (const auto& [name, item] : {std::pair<const char*, MenuItem*>{"Design", hud->getDesignItem()},
                                     std::pair<const char*, MenuItem*>{"Shop", hud->getShopItem()}}) {
        ASSERT_NE(item, nullptr) << name;
        const Rect box = panelfit::boxOf(item);
        EXPECT_TRUE(panelfit::within(box, Rect(0, 0, win.width, win.height), 0.5f))
            << name << " at " << panelfit::describe(box) << " in " << win.width << "x" << win.height;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RightEdgeButtonsInGame,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(960, 640),
                                           std::make_pair(1280, 800)));
INSTANTIATE_TEST_SUITE_P(SizesBetween, RightEdgeButtonsInGame,
                         ::testing::Values(std::make_pair(800, 480), std::make_pair(854, 480),
                                           std::make_pair(1024, 600)));

}  // namespace
