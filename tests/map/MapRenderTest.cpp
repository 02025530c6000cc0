#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "MapFixture.h"
#include "engine/render/Renderer.h"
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
