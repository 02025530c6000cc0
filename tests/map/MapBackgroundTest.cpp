/*
 * Loads the map's background and ship through the view and compares the nodes left behind with
 * fixed textures and positions. A test picks city and level with at(), may fill the cache folder
 * or the ship's part list, calls the view, then reads pieces back by number and the ship by tag.
 * Textures are compared by pointer, which rests on the texture cache giving the same object for
 * the same name. Pack requests end in the recording host, which answers false here because no test
 * sets onDownload.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MapFixture.h"
#include "engine/actions/Action.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/data/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "map/TentGameObject.h"
#include "screens/TkShip.h"
#include "shell/GameScoreDetails.h"
#include "catalogue/ShipItemEntity.h"

using namespace engine;

namespace {

// Answers both getters from its own fields, so the empty dictionary given to the base class is
// enough and no catalogue record is needed.
class FakeShipItem : public ShipItemEntity {
public:
    FakeShipItem(bool active, int city) : ShipItemEntity(Dictionary::create()), active(active), city(city) {}
    bool getIsActive() const override { return active; }
    int getCityID() const override { return city; }
    bool active;
    int city;
};

class MapBackgroundTest : public MapFixture {
protected:
    // The ship screen lives for the process: its list of parts starts and ends empty here.
    void SetUp() override {
        MapFixture::SetUp();
        TkShip::getInstance()->getShipItemsEntitiesArray()->removeAllObjects();
    }
    void TearDown() override {
        // Emptied before the base class takes the engine down, so no fake part is left for a later
        // test.
        TkShip::getInstance()->getShipItemsEntitiesArray()->removeAllObjects();
        MapFixture::TearDown();
    }
    void at(int city, int level) {
        GameScoreDetails::getInstance()->setCurrentCityID(city);
        GameScoreDetails::getInstance()->setCurrentLevel(level);
    }
    // Takes the number used in the file names, 1 to 10, while the array counts from 0. The cast is
    // unchecked, so the background must be loaded first.
    Sprite* piece(int n) { return static_cast<Sprite*>(view()->backgroundPieces->objectAtIndex(n - 1)); }
    Texture2D* picture(const std::string& name) { return TextureCache::getInstance()->addImage(name); }
    void addShipItem(bool active, int city) {
        auto* item = new FakeShipItem(active, city);
        TkShip::getInstance()->getShipItemsEntitiesArray()->addObject(item);
        // The array holds its own reference; giving up the creator's leaves the array as sole
        // owner, and removeAllObjects() then frees the part.
        item->release();
    }
    // The package's Rome pieces stand in for a downloaded pack.
    void cachePack(const std::string& base) {
        std::filesystem::create_directories(cacheDir() + "Images");
        // copy_file throws if the source is missing or the target exists, so a base name can be
        // cached once per cache folder.
        for (int n = 1; n <= 10; ++n)
            std::filesystem::copy_file(std::string(TEMBOLARIA_BINARY_DIR "/package/romebg_") + std::to_string(n) + ".png",
                                       cacheDir() + "Images/" + base + "_" + std::to_string(n) + ".png");
    }
};

}  // namespace

TEST_F(MapBackgroundTest, BelowLevelFiveEveryCityShowsTheRomePiecesWithoutShip) {
    // Level 4 is the last below the limit, and city 2 shows that the city makes no difference
    // there.
    at(2, 4);
    view()->loadBackgroundImages();
    ASSERT_EQ(view()->backgroundPieces->count(), 10u);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(piece(n)->getTexture(), picture("romebg_" + std::to_string(n) + ".png")) << n;
        EXPECT_EQ(piece(n)->getParent(), view());
        EXPECT_EQ(piece(n)->getZOrder(), 2);
    }
    EXPECT_EQ(view()->getChildByTag(BaseGameLayer::kShipTag), nullptr);
}

TEST_F(MapBackgroundTest, PiecesHangFromTheTopEdgeInTwoRows) {
    at(1, 5);
    view()->loadBackgroundImages();
    // Generated pieces: 1..4 are 672 x 512, 5..7 are 395 x 512, 8..10 are 500 x 512.
    const Point expected[10] = {{0, 1768},   {672, 1768},  {1344, 1768}, {2016, 1768}, {0, 1256},
                                {395, 1256}, {790, 1256},  {1185, 1256}, {1685, 1256}, {2185, 1256}};
    // With anchor (0, 0) a position is the piece's lower left corner. The top row ends at 1768 +
    // 512 = 2280 and the second starts at 1768 - 512 = 1256. Widths add up along a row: piece 9
    // starts at 3 * 395 + 500 = 1685.
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(piece(n)->getPosition(), expected[n - 1]) << n;
        EXPECT_EQ(piece(n)->getAnchorPoint(), Point(0, 0));
        EXPECT_EQ(piece(n)->getTexture(), picture("romebg_ship_" + std::to_string(n) + ".png")) << n;
    }
    // From level 5 the finished ship stands at its place, without a monkey.
    Node* ship = view()->getChildByTag(BaseGameLayer::kShipTag);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->getPosition(), Point(2150, 1200));
    EXPECT_EQ(static_cast<Sprite*>(ship)->getTexture(), picture("Ship_Images/ship_5.png"));
    EXPECT_EQ(ship->getChildByTag(BaseGameLayer::kMonkeyTag), nullptr);

    // A second call replaces the pieces instead of adding more.
    const unsigned children = view()->getChildrenCount();
    // The count taken before includes ten pieces and the ship, so any of them left behind by the
    // second call would raise it.
    view()->loadBackgroundImages();
    EXPECT_EQ(view()->getChildrenCount(), children);
}

TEST_F(MapBackgroundTest, DownloadedCitiesUseTheCachedPackOrAskTheServer) {
    at(3, 6);
    cachePack("o902");
    view()->loadBackgroundImages();
    // No request at all means that the ten files in the cache folder were enough.
    EXPECT_TRUE(host.downloads.empty());
    EXPECT_EQ(piece(1)->getTexture(), picture(cacheDir() + "Images/o902_1.png"));
    EXPECT_EQ(piece(10)->getTexture(), picture(cacheDir() + "Images/o902_10.png"));

    // A pack that never arrives is asked for ten passes of eleven requests.
    at(4, 6);
    view()->loadBackgroundImages();
    EXPECT_EQ(host.downloads.size(), 110u);
    EXPECT_EQ(host.downloads.front(), "o901");
    // Even with all requests failed the view still places ten pieces.
    EXPECT_EQ(view()->backgroundPieces->count(), 10u);
}

TEST_F(MapBackgroundTest, ShipStageFollowsTheFirstActiveRemainingPart) {
    at(1, 5);
    // The inactive part is passed over and the next one, for city 3, decides the picture. The
    // active part for city 2 comes later and has no say, so list order counts and not the lowest
    // number.
    addShipItem(false, 1);
    addShipItem(true, 3);
    addShipItem(true, 2);
    view()->displayShipObject();
    Node* ship = view()->getChildByTag(BaseGameLayer::kShipTag);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(static_cast<Sprite*>(ship)->getTexture(), picture("Ship_Images/ship_3.png"));
    Node* monkey = ship->getChildByTag(BaseGameLayer::kMonkeyTag);
    ASSERT_NE(monkey, nullptr);
    EXPECT_EQ(monkey->getPosition(), Point(276, 332));
    EXPECT_EQ(monkey->numberOfRunningActions(), 1u);
    // Only one ship at a time.
    view()->displayShipObject();
    int ships = 0;
    // Walks all children because a lookup by tag returns a single node and would hide a second
    // ship.
    for (Node* child : view()->getChildren()) ships += child->getTag() == BaseGameLayer::kShipTag;
    EXPECT_EQ(ships, 1);
}

TEST_F(MapBackgroundTest, RenderBuildsTheMapAndCentresTheTent) {
    at(1, 3);
    auto* tent = new TentGameObject(8, 8, "o225", "");
    tent->autorelease();
    tent->setContentSize(Size(600, 500));
    // At zoom 0.4 the tent's x gives 0.4 * 1100 = 440 and half its width 0.4 * 300 = 120; its y
    // gives 0.4 * 700 = 280. So its middle lands at half the screen's width and its base at a
    // third of the height.
    tent->setPosition(Point(1100, 700));
    view()->addChild(tent, 6);
    model()->objectList->addObject(tent);
    view()->render();
    EXPECT_NE(view()->groundSprite, nullptr);
    EXPECT_NE(view()->getChildByTag(200 * 7 + 35), nullptr);  // the last ground patch
    EXPECT_EQ(view()->backgroundPieces->count(), 10u);
    // 960 x 640 at 0.4: x = 480 - 440 - 120, y = 640 / 3 - 280.
    EXPECT_FLOAT_EQ(view()->getPositionX(), -80);
    EXPECT_FLOAT_EQ(view()->getPositionY(), 640.0f / 3 - 280);
}
