#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "catalogue/BaseEntity.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "host/java/DesktopJava.h"
#include "map/BaseGameLayer.h"
#include "map/Grid.h"
#include "map/MapLayer.h"
#include "map/TentGameObject.h"
#include "net/Network.h"
#include "shell/GameApplication.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "support/InGameFixture.h"
#include "support/StarterLayoutReset.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// The real game in this process, headless at 960 x 640, against the local game server; the mouse
// is the engine's one finger.
class PlacementInGame : public InGameFixture {
  protected:
    std::string folderTag() const override { return "placing"; }
    TouchDispatcher* touches() { return Director::getInstance()->getTouchDispatcher(); }
    // The window point (origin top-left) of a map point.
    static Point windowPoint(const Point& map) {
        return Director::getInstance()->convertToUI(BaseGameLayer::getLayer()->convertToWorldSpace(map));
    }
    // Moves the held mouse a few pixels at a time so that the dragged object heads for the tile
    // (row, col), until `done`.
    template <class Done>
    bool dragTowards(Point& mouse, GameObject* object, int row, int col, Done done) {
        const Point target = windowPoint(MapLayer::getInstance()->getXY(row, col) + Point(32, 16));
        for (int i = 0; i < 400 && !done(); ++i) {
            const Size s = object->getContentSize();
            const Point on =
                object->getRowId() >= 0
                    ? windowPoint(MapLayer::getInstance()->getXY(object->getRowId(), object->getColId()) +
                                  Point(32, 16))
                    : windowPoint(object->getPosition() + Point(s.width / 2, s.height / 2));
            Point d = target - on;
            float length = std::sqrt(d.x * d.x + d.y * d.y);
            if (length < 1) {
                d = Point(1, 0);  // on the tile already: nudge until the rule is met
                length = 1;
            }
            mouse = mouse + Point(d.x / length * 6, d.y / length * 6);
            touches()->touchesMoved({0}, {mouse});
            frames(1);
        }
        return done();
    }
    // The colour of the screenshot at the centre of the selected object's footprint.
    static SDL_Color footprintColour(const std::string& path) {
        Sprite* footprint = BaseGameLayer::objGridBaseSprite;
        const Size s = footprint->getContentSize();
        const Point gl = footprint->convertToWorldSpace(Point(s.width / 2, s.height * 0.15f));
        SDL_Surface* picture = IMG_Load(path.c_str());
        SDL_Color c{0, 0, 0, 0};
        if (!picture) return c;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
        const int x = static_cast<int>(gl.x);
        const int y = picture->h - 1 - static_cast<int>(gl.y);
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        c = SDL_Color{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], 255};
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(picture);
        return c;
    }
    std::string readFile(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PlacementInGame, FlowerPotIsDraggedOverTheTentThenOntoFreeGroundAndSaved) {
    GameApplication app;
    ASSERT_NO_FATAL_FAILURE(runToCircus(app));
    GameController* game = GameController::getInstance();
    MapLayer* model = MapLayer::getInstance();
    BaseGameLayer* view = BaseGameLayer::getLayer();
    // A player past the tutorial.
    model->setTutorialController(nullptr);
    model->tutorialFlag = false;

    // The tent as the starter layout will place it: through the selection without a touch.
    auto* tent = new TentGameObject(8, 8, "o225", "");
    tent->setObjectState(1);
    tent->SetconstructionDuration(0);
    tent->setStartTime(BaseGameLayer::getCurrentTimeinMillis());
    tent->setPosition(7, 7);
    view->addChild(tent, 6);
    view->setTempObject(tent, BaseGameLayer::PlacementNew, -1, -1);
    view->setZorder();
    view->writeSession();
    BaseGameLayer::resetTempObject();
    model->objectList->addObject(tent);
    tent->release();
    frames(2, 1.0);
    ASSERT_EQ(tent->getObjectState(), 2);
    ASSERT_EQ(model->getGrid(7, 7)->getSessionID(), 287);
    // Zoomed all the way in, as a player placing a small item would.
    view->scaleFactor = view->maxScaleFactor;
    view->setScale(view->scaleFactor);
    view->centreOnTent(960, 640);

    // The shop checks the balance, buys and goes back to the map.
    BaseEntity* pot = game->getDecorObject("o20");
    ASSERT_NE(pot, nullptr);
    ASSERT_EQ(pot->getCost(), 50);
    ASSERT_EQ(pot->getCostType(), 0);
    // A new player starts with nothing until the saved game's balances land; give a purse.
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    wallet->setTickets(500);
    const int tickets = wallet->getTicketStubs();
    const int points = wallet->getPoints();
    const int placed = pot->getNumberOfObjectsInGrid();
    // The shop's card has fetched the pot's pictures before it can be bought.
    ASSERT_TRUE(Network::sharedInstance()->downloadGameObject(game->deviceId, "o20", "hd"));
    view->createGameObject(pot);
    GameObject* object = BaseGameLayer::getTempObj();
    ASSERT_NE(object, nullptr);
    frames(3);

    // Press on the pot and drag it over the tent: the footprint turns red.
    const Size size = object->getContentSize();
    Point mouse = windowPoint(object->getPosition() + Point(size.width / 2, size.height / 2));
    touches()->touchesBegan({0}, {mouse});
    auto onTent = [&] {
        return object->getRowId() >= 0 && object->getRowId() <= 7 && object->getColId() >= 0 &&
               object->getColId() <= 7;
    };
    ASSERT_TRUE(dragTowards(mouse, object, 4, 4, onTent)) << object->getRowId() << "," << object->getColId();
    EXPECT_FALSE(BaseGameLayer::isPreviousMove_Valid());
    EXPECT_EQ(BaseGameLayer::objGridBaseSprite->getTexture(),
              TextureCache::getInstance()->addImage("red_1_1.png"));
    const SDL_Color red = footprintColour(saveShot("placing-over-tent.png"));
    EXPECT_GT(red.r, red.g + 40);

    // Saving there does nothing.
    view->respondToSave();
    EXPECT_EQ(BaseGameLayer::getTempObj(), object);

    // On to free ground beside the tent: green.
    auto onFreeGround = [&] {
        return object->getRowId() == 11 && object->getColId() == 11 && BaseGameLayer::isPreviousMove_Valid();
    };
    ASSERT_TRUE(dragTowards(mouse, object, 11, 11, onFreeGround))
        << object->getRowId() << "," << object->getColId();
    touches()->touchesEnded({0}, {mouse});
    frames(2);
    EXPECT_EQ(BaseGameLayer::objGridBaseSprite->getTexture(),
              TextureCache::getInstance()->addImage("green_1_1.png"));
    const SDL_Color green = footprintColour(saveShot("placing-on-free-ground.png"));
    EXPECT_GT(green.g, green.r + 40);
    const int row = object->getRowId();
    const int col = object->getColId();
    EXPECT_EQ(model->getGrid(row, col)->getSessionID(), Grid::kFree);

    // Save: charged 50 tickets and its point at once, counted, reported, its tile taken.
    view->respondToSave();
    EXPECT_EQ(BaseGameLayer::getTempObj(), nullptr);
    EXPECT_EQ(wallet->getTicketStubs(), tickets - 50);
    EXPECT_EQ(wallet->getPoints(), points + 1);
    EXPECT_EQ(pot->getNumberOfObjectsInGrid(), placed + 1);
    EXPECT_EQ(model->getGrid(row, col)->getSessionID(), row * 40 + col);
    EXPECT_EQ(object->getZOrder(), col * 40 + row + 6);
    EXPECT_EQ(object->getObjectState(), 2);
    EXPECT_TRUE(model->objectList->containsObject(object));
    const std::string analytics = readFile(root / "cache" / DesktopJava::kAnalyticsFileName);
    EXPECT_NE(analytics.find("apsalarPurchaseEvent"), std::string::npos) << analytics;
    EXPECT_NE(analytics.find("Flower Pot"), std::string::npos);
    EXPECT_NE(analytics.find("DecorGameObject"), std::string::npos);

    // Its construction point leaves it as a token and lands on the counter.
    frames(30 * 10);
    EXPECT_TRUE(model->tokenList->empty());
    EXPECT_EQ(wallet->getPoints(), points + 2);
    EXPECT_EQ(wallet->getTicketStubs(), tickets - 50);
    saveShot("placing-saved.png");
}

}  // namespace
