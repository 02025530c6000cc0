#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "engine/base/Array.h"
#include "engine/render/Renderer.h"
#include "map/BaseGameLayer.h"
#include "shell/GameScoreDetails.h"

using namespace engine;

namespace {

class MapRenderTest : public MapFixture {
protected:
    // Shows the map as the first render leaves it, on an offscreen target of the given size.
    void showMap(int width, int height) {
        ASSERT_TRUE(Director::getInstance()->initOffscreen(width, height));
        host.screenWidth = static_cast<float>(width);
        host.screenHeight = static_cast<float>(height);
        GameScoreDetails::getInstance()->setCurrentCityID(1);
        GameScoreDetails::getInstance()->setCurrentLevel(5);
        view()->render();
        model()->expandLMap();
        stepFrames(1, 0.05f);
    }
    // The colour drawn at a map point, by the layer's present pan and zoom.
    Color4B atMap(float x, float y) {
        const Point gl = view()->convertToWorldSpace(Point(x, y));
        const Size win = Director::getInstance()->getWinSize();
        return Director::getInstance()->getRenderer()->readPixel(static_cast<int>(gl.x),
                                                                  static_cast<int>(win.height - 1 - gl.y));
    }
    Color4B atTile(int row, int col) {
        const Point p = model()->getXY(row, col);
        return atMap(p.x + 32, p.y + 16);
    }
    static int brightness(const Color4B& c) { return c.r + c.g + c.b; }
    void save(const std::string& name) {
        const char* folder = std::getenv("TEMBOLARIA_SCREENSHOTS");
        const std::string path = (folder ? std::string(folder) + "/" : scratchDir()) + name;
        EXPECT_TRUE(Director::getInstance()->getRenderer()->savePNG(path)) << path;
    }
};

}  // namespace

TEST_F(MapRenderTest, MapShowsItsUnlockedAreaAndBackgroundAt960x640) {
    showMap(960, 640);
    save("map-960x640.png");
    // Open ground is drawn lighter than locked ground.
    EXPECT_GT(brightness(atTile(17, 17)), brightness(atTile(22, 22)) + 60);
    EXPECT_GT(brightness(atTile(3, 3)), brightness(atTile(3, 30)) + 60);
    // The piece above the grid carries the Rome ship background's blue (#4f86a8).
    view()->processSetPosition(0, -10000, false);
    stepFrames(1, 0.05f);
    const Color4B sky = atMap(300, 2200);
    EXPECT_GT(sky.b, sky.r + 40) << int(sky.r) << "," << int(sky.g) << "," << int(sky.b);
}

TEST_F(MapRenderTest, MapShowsItsUnlockedAreaAt480x320) {
    showMap(480, 320);
    // The border of the unlocked area in the middle of the small screen.
    view()->processSetPosition(240 - 1405 * 0.4f, 160 - 720 * 0.4f, false);
    stepFrames(1, 0.05f);
    save("map-480x320.png");
    EXPECT_GT(brightness(atTile(17, 17)), brightness(atTile(22, 22)) + 60);
}

namespace {

class MapBackdropSeams : public MapRenderTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    static int difference(const Color4B& a, const Color4B& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    // The window pixel under a map point, origin bottom-left; false when off the window.
    bool windowPixel(float x, float y, int& px, int& py) const {
        const Point gl = const_cast<MapBackdropSeams*>(this)->view()->convertToWorldSpace(Point(x, y));
        const Size win = Director::getInstance()->getWinSize();
        px = static_cast<int>(std::floor(gl.x));
        py = static_cast<int>(std::floor(gl.y));
        return px >= 6 && px < win.width - 6 && py >= 6 && py < win.height - 6;
    }
    Color4B pixel(int px, int py) const {
        const Size win = Director::getInstance()->getWinSize();
        return Director::getInstance()->getRenderer()->readPixel(px, static_cast<int>(win.height) - 1 - py);
    }
};

}  // namespace

// Where two background pieces meet, the picture runs on: no column of the map's ground between
// them, nor a row between the sky and the hills, at the farthest and nearest zoom and at pans that
// put the joins between window pixels. Scaled pieces placed by their sizes alone once left a 1 px
// line at every join.
TEST_P(MapBackdropSeams, PiecesJoinWithoutALineBetweenThem) {
    const auto [width, height] = GetParam();
    showMap(width, height);
    if (Node* ship = view()->getChildByTag(BaseGameLayer::kShipTag)) ship->setVisible(false);
    ASSERT_EQ(view()->backgroundPieces->count(), 10u);
    std::vector<Node*> pieces;
    for (Ref* ref : *view()->backgroundPieces) pieces.push_back(static_cast<Node*>(ref));
    // Vertical joins: the right edge of each piece but the last of its row, and the rows of the
    // picture where the sky is plain (row one, near its foot) and where the hills run (row two).
    struct Join {
        float x, y;
    };
    std::vector<Join> joins;
    const float skyFoot = pieces[3]->getPositionY();
    for (int n : {0, 1, 2}) joins.push_back({pieces[n + 1]->getPositionX(), skyFoot + 30});
    for (int n : {4, 5, 6, 7, 8})
        for (float below : {212.0f, 300.0f, 460.0f}) joins.push_back({pieces[n + 1]->getPositionX(), skyFoot - below});

    const float farthest = view()->minScaleFactor;
    int checked = 0;
    for (float scale : {farthest, 1.0f}) {
        view()->setScale(scale);
        const float span = width * 0.8f;
        for (float fraction : {0.0f, 0.35f, 0.7f}) {
            for (float left = 0; left < 2700 * scale; left += span) {
                view()->setPosition(Point(fraction - left, height / 2.0f - skyFoot * scale));
                stepFrames(1, 0.05f);
                for (const Join& join : joins) {
                    int px = 0, py = 0;
                    if (!windowPixel(join.x, join.y, px, py)) continue;
                    ++checked;
                    const Color4B leftOf = pixel(px - 5, py), rightOf = pixel(px + 5, py);
                    for (int x = px - 1; x <= px + 1; ++x) {
                        const Color4B c = pixel(x, py);
                        EXPECT_LT(std::min(difference(c, leftOf), difference(c, rightOf)), 30)
                            << "join at map x " << join.x << ", window " << x << "," << py << " scale " << scale
                            << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
                    }
                }
                // The foot of the sky meets the top of the hills' pieces.
                for (float x : {200.0f, 900.0f, 1500.0f, 2300.0f}) {
                    int px = 0, py = 0;
                    if (!windowPixel(x, skyFoot, px, py)) continue;
                    ++checked;
                    const Color4B below = pixel(px, py - 5), above = pixel(px, py + 5);
                    for (int y = py - 1; y <= py + 1; ++y) {
                        const Color4B c = pixel(px, y);
                        EXPECT_LT(std::min(difference(c, below), difference(c, above)), 30)
                            << "sky's foot at map x " << x << ", window " << px << "," << y << " scale " << scale;
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MapBackdropSeams,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(960, 640),
                                           std::make_pair(1280, 800)));
