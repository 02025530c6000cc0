#include "alerts/DialogFixture.h"
#include "engine/app/Director.h"
#include "engine/render/Renderer.h"
#include "screens/TkBaseScrollLayer.h"

namespace {

class ShipScreenshot : public DialogFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

}  // namespace

// The ship screen of the real game with the sample parts: counters, sketch and the list inside
// the window, a bought part on the sketch.
TEST_P(ShipScreenshot, ScreenSketchAndCardsLieInsideTheWindow) {
    const auto [width, height] = GetParam();
    ASSERT_NO_FATAL_FAILURE(loadRealMapAt(width, height));
    AlertViewController::clearQueue();
    for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
    forceState(GameStateCircus);
    GameScoreDetails::getInstance()->setCurrentLevel(5);
    GameScoreDetails::getInstance()->setBolts(12);
    TkShip* ship = TkShip::getInstance();
    ASSERT_GT(ship->getTotalParts(), 0);
    ship->setLastPurchasedItemOrderIndex(1);
    game->setState(GameStateShip);
    frame();
    const engine::Rect window(0, 0, static_cast<float>(width), static_cast<float>(height));
    const engine::Rect screen = worldRect(ship);
    EXPECT_TRUE(inside(screen, window, 4)) << screen.origin.x << "," << screen.origin.y << " " << screen.size.width
                                           << "x" << screen.size.height;
    EXPECT_TRUE(inside(worldRect(ship->getSketch()), screen));
    EXPECT_TRUE(inside(worldRect(ship->getViewport()), screen));
    EXPECT_EQ(ship->getSketch()->getChildrenCount(), 1u);
    EXPECT_NE(ship->getPercentLabel()->getString(), "0%");
    for (engine::Label* label : {ship->getBoltsLabel(), ship->getBananasLabel(), ship->getPercentLabel()})
        EXPECT_TRUE(inside(worldRect(label), window));
    const std::string folder = dialogShotFolder();
    ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(folder + "ship-" + std::to_string(width) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShipScreenshot,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(800, 480), std::make_pair(960, 640),
                                           std::make_pair(1280, 800)));
