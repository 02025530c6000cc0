/*
 * Opens the city map over the loaded circus at two window sizes, checks that the map, the middles
 * of its buttons and the notice lie inside the window, and saves a picture at each stage. A city
 * that is not open yet answers with the notice, which is closed before the next press. An open one
 * sends the train, and the current city changes at the end of the ride.
 */
#include "CityRecords.h"
#include "DialogFixture.h"
#include "engine/app/Director.h"
#include "engine/render/Renderer.h"

namespace {

class CityMapScreenshot : public DialogFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void shoot(const std::string& name) {
        const std::string folder = dialogShotFolder();
        // The width in the name keeps the pictures of one size from overwriting those of the
        // other.
        ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(
            folder + name + "-" + std::to_string(GetParam().first) + ".png"));
    }
};

}  // namespace

// The city map over the real circus: its buttons, the notice and the train inside the window.
TEST_P(CityMapScreenshot, MapNoticeAndTrainLieInsideTheWindow) {
    const auto [width, height] = GetParam();
    ASSERT_NO_FATAL_FAILURE(loadRealMapAt(width, height));
    // Empties the queue and removes the dialogs already up, so that the map is the one being
    // measured and pictured.
    AlertViewController::clearQueue();
    for (AlertViewController* old : layers()) old->removeFromParentAndCleanup(true);
    forceState(GameStateCircus);
    // At this level the test expects Paris to be open and Moscow not yet.
    GameScoreDetails::getInstance()->setCurrentLevel(4);
    fillCities(game->cityEntitiesArray);
    const engine::Rect window(0, 0, static_cast<float>(width), static_cast<float>(height));

    AlertViewController* dialog = request(AlertTypeCityMap, engine::Dictionary::create());
    frame();
    ASSERT_NE(dialog->getCityBackground(), nullptr);
    const engine::Rect map = worldRect(dialog->getCityBackground());
    EXPECT_TRUE(inside(map, window, 2)) << map.origin.x << "," << map.origin.y << " " << map.size.width << "x"
                                        << map.size.height;
    // The buttons' drawings sit in transparent margins: their middles lie inside the window.
    for (int id = 1; id <= 5; ++id) {
        const engine::Rect button = worldRect(dialog->cityButton(id));
        EXPECT_TRUE(window.containsPoint(engine::Point(button.getMidX(), button.getMidY()))) << id;
    }
    shoot("city-map");

    press(dialog->cityButton(3));  // Moscow: not yet
    frame();
    engine::Node* panel = dialog->getChildByTag(AlertViewController::kCityPurchasePanelTag);
    ASSERT_NE(panel, nullptr);
    const engine::Rect panelRect = worldRect(panel);
    EXPECT_TRUE(inside(panelRect, window));
    for (engine::Node* child : panel->getChildren()) {
        if (dynamic_cast<engine::Menu*>(child)) continue;
        EXPECT_TRUE(inside(worldRect(child), panelRect, 2));
    }
    shoot("city-notice");
    engine::MenuItem* ok = nullptr;
    for (engine::Node* child : panel->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) ok = dynamic_cast<engine::MenuItem*>(menu->getChildren().front());
    press(ok);

    press(dialog->cityButton(2));  // Paris: the train
    // 100 steps of 0.1 s are 10 s, for a picture during the ride. After 110 more, 21 s in all, the
    // current city must be 2.
    stepFrames(100, 0.1f);
    frame();
    shoot("city-train");
    stepFrames(110, 0.1f);
    EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentCityID(), 2);
    frame();
    shoot("city-paris");
}

INSTANTIATE_TEST_SUITE_P(Sizes, CityMapScreenshot,
                         ::testing::Values(std::make_pair(480, 320), std::make_pair(960, 640)));
