#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "alerts/AlertViewController.h"
#include "catalogue/FunEntity.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "map/Avatar.h"
#include "map/CustomMenu.h"
#include "map/GarbageCollector.h"
#include "map/BaseGameLayer.h"
#include "map/FunGameObject.h"
#include "map/MapLayer.h"
#include "map/TentGameObject.h"
#include "screens/TkShop.h"
#include "screens/UILayer.h"
#include "shell/GameApplication.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "support/InGameFixture.h"
#include "support/StarterLayoutReset.h"

using namespace engine;

namespace {

// The real game in this process, headless at 960 x 640, against the local game server.
class CircusObjectsInGame : public InGameFixture {
  protected:
    std::string folderTag() const override { return "objects"; }
};

struct Rgb {
    int r, g, b;
};

Rgb pixelAt(SDL_Surface* picture, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    Rgb c{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    SDL_FreeSurface(rgba);
    return c;
}

TEST_F(CircusObjectsInGame, TentAndStrongmanBellStandOnTheirTilesAndItsTokensPay) {
    GameApplication app;
    ASSERT_NO_FATAL_FAILURE(runToCircus(app));
    GameController* game = GameController::getInstance();

    // As Rome's starter layout will place them: the tent built on its first tick, the bell
    // collecting for its catalogue minutes.
    BaseGameLayer* view = BaseGameLayer::getLayer();
    MapLayer* model = MapLayer::getInstance();
    const int now = BaseGameLayer::getCurrentTimeinMillis();
    auto* tent = new TentGameObject(8, 8, "o225", "");
    tent->setObjectState(1);
    tent->SetconstructionDuration(0);
    tent->setStartTime(now);
    tent->setPosition(7, 7);
    view->addChild(tent, static_cast<int>(3.5f * 40 + 3.5f) + 6);
    model->objectList->addObject(tent);
    tent->release();

    auto* entity = dynamic_cast<FunEntity*>(game->getFunObject("o13"));
    ASSERT_NE(entity, nullptr);
    ASSERT_GT(entity->getCollectionTime(), 0);
    auto* bell = new FunGameObject(2, 2, "o13", entity->getLinkId());
    bell->setStoreObject(entity);
    bell->setObjectState(2);
    bell->SetconstructionDuration(0);
    bell->setCollectionDuration(entity->getCollectionTime() * 60000L);
    bell->setStartTime(now);
    bell->setPosition(13, 3);
    bell->render();
    view->addChild(bell, 3 * 40 + 13 + 6);
    model->objectList->addObject(bell);
    bell->release();
    view->centreOnTent(960, 640);

    // The clock moves on past the collection time; the one-second tick does the rest.
    for (int s = 0; s < entity->getCollectionTime() * 60 + 2; ++s) frames(1, 1.0);
    frames(2);
    EXPECT_EQ(tent->getObjectState(), 2);
    EXPECT_GT(tent->getContentSize().width, 0);
    ASSERT_EQ(bell->getObjectState(), 3);
    Node* bubble = bell->getChildByTag(GameObject::kBubbleTag);
    ASSERT_NE(bubble, nullptr);

    const char* keep = std::getenv("TEMBOLARIA_SHOT_DIR");
    const std::string shot =
        keep ? std::string(keep) + "/circus-objects.png" : (root / "circus-objects.png").string();
    ASSERT_TRUE(Director::getInstance()->getRenderer()->savePNG(shot));
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 960);
    EXPECT_EQ(picture->h, 640);
    // Both pictures are where their tiles are: a point inside each differs from the ground.
    const Rgb ground = pixelAt(picture, 5, 635);
    auto onScreen = [&](Node* node, float fx, float fy) {
        const Size s = node->getContentSize();
        const Point gl = node->convertToWorldSpace(Point(s.width * fx, s.height * fy));
        return pixelAt(picture, static_cast<int>(gl.x), 639 - static_cast<int>(gl.y));
    };
    for (Node* node : {static_cast<Node*>(tent), static_cast<Node*>(bell)}) {
        const Rgb inside = onScreen(node, 0.5f, 0.4f);
        EXPECT_NE(inside.r * 65536 + inside.g * 256 + inside.b, ground.r * 65536 + ground.g * 256 + ground.b);
    }
    SDL_FreeSurface(picture);

    // A player past the tutorial taps the bubble: 20 tickets and 2 points once the tokens land.
    model->setTutorialController(nullptr);
    model->tutorialFlag = false;
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    const int tickets = wallet->getTicketStubs();
    const int points = wallet->getPoints();
    Node* item = bubble->getChildren().at(0);
    const Size is = item->getContentSize();
    tapWindow(item->convertToWorldSpace(Point(is.width / 2, is.height / 2)));
    EXPECT_EQ(bell->getObjectState(), 2);
    frames(30);
    EXPECT_EQ(model->tokenList->count(), 2u);
    EXPECT_EQ(wallet->getTicketStubs(), tickets);
    frames(30 * 9);
    EXPECT_TRUE(model->tokenList->empty());
    EXPECT_EQ(wallet->getTicketStubs(), tickets + 20);
    EXPECT_EQ(wallet->getPoints(), points + 2);

    // The next collection, put away (the window closed) while its bar still runs: the hook pays it
    // before it saves.
    for (int s = 0; s < entity->getCollectionTime() * 60 + 2; ++s) frames(1, 1.0);
    ASSERT_EQ(bell->getObjectState(), 3);
    bubble = bell->getChildByTag(GameObject::kBubbleTag);
    ASSERT_NE(bubble, nullptr);
    item = bubble->getChildren().at(0);
    tapWindow(item->convertToWorldSpace(Point(is.width / 2, is.height / 2)));
    frames(6);
    ASSERT_TRUE(bell->isCollectionBarRunning());
    app.applicationDidEnterBackground();
    EXPECT_FALSE(bell->isCollectionBarRunning());
    EXPECT_TRUE(model->tokenList->empty());
    EXPECT_EQ(wallet->getTicketStubs(), tickets + 40);
    EXPECT_EQ(wallet->getPoints(), points + 4);
    app.applicationWillEnterForeground();
    frames(30 * 9);
    EXPECT_EQ(wallet->getTicketStubs(), tickets + 40);

    // A tap on the big top offers the mini-game; a shortfall queues the shop's dialog behind it.
    // Litter or a character in front of the tent would take the tap: they leave the map first.
    for (int i = 0; i < view->avatarCount; ++i) view->avatars[i]->selfDestroy();
    while (!model->garbageCollector->getItems()->empty())
        model->garbageCollector->removeMenu(model->garbageCollector->getItems()->objectAtIndexAs<CustomMenu>(0));
    tapWindow(tent->convertToWorldSpace(Point(250, 200)));
    model->showInsufficientBalanceAlert(1, 5);
    frames(2);
    EXPECT_EQ(game->getState(), GameStateAlert);
    AlertViewController* shown = nullptr;
    for (Node* child : UILayer::getLayer()->getChildren())
        if (auto* alert = dynamic_cast<AlertViewController*>(child); alert && alert->getShownType() >= 0)
            shown = alert;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getShownType(), 9);
    auto* offer = dynamic_cast<Dictionary*>(shown->getShownData());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->stringForKey("alertTitle"), "It's Showtime!");
    EXPECT_EQ(AlertViewController::alertQueueSize(), 2u);
    EXPECT_EQ(TkShop::getInstance()->getInsufficientMoneyType(), 1);
    shown->cancelButtonAction(nullptr);  // "No": the offer goes, the shortfall shows next
    frames(2);
    shown = nullptr;
    for (Node* child : UILayer::getLayer()->getChildren())
        if (auto* alert = dynamic_cast<AlertViewController*>(child); alert && alert->getShownType() == 10)
            shown = alert;
    ASSERT_NE(shown, nullptr);
    auto* shortfall = dynamic_cast<Dictionary*>(shown->getShownData());
    ASSERT_NE(shortfall, nullptr);
    EXPECT_EQ(shortfall->stringForKey("alertTitle"), "Need More Bananas");
    EXPECT_EQ(shortfall->stringForKey("message"), "You need 5 more bananas to make this Purchase.");
    EXPECT_EQ(shortfall->stringForKey("compare"), "Normal Methods");
}

}  // namespace

namespace {

// Litter behind the bell shows in the transparent corners of the bell's round tickets bubble: a
// tap there picks the litter up, and only a tap on the bubble itself collects the bell.
TEST_F(CircusObjectsInGame, LitterShowingBesideTheBellsBubbleIsPickedAndTheBubbleStillCollects) {
    GameApplication app;
    ASSERT_NO_FATAL_FAILURE(startGame(app));
    GameController* game = GameController::getInstance();
    BaseGameLayer* view = BaseGameLayer::getLayer();
    MapLayer* model = MapLayer::getInstance();
    auto* entity = dynamic_cast<FunEntity*>(game->getFunObject("o13"));
    ASSERT_NE(entity, nullptr);
    auto* bell = new FunGameObject(2, 2, "o13", entity->getLinkId());
    bell->setStoreObject(entity);
    bell->setObjectState(2);
    bell->SetconstructionDuration(0);
    bell->setCollectionDuration(entity->getCollectionTime() * 60000L);
    bell->setStartTime(BaseGameLayer::getCurrentTimeinMillis());
    bell->setPosition(13, 3);
    bell->render();
    view->addChild(bell, 3 * 40 + 13 + 6);
    model->objectList->addObject(bell);
    bell->release();
    view->centreOnTent(960, 640);
    for (int i = 0; i < view->avatarCount; ++i) view->avatars[i]->selfDestroy();
    for (int s = 0; s < entity->getCollectionTime() * 60 + 2; ++s) frames(1, 1.0);
    frames(2);
    ASSERT_EQ(bell->getObjectState(), 3);
    Node* bubble = bell->getChildByTag(GameObject::kBubbleTag)->getChildren().at(0);

    // One leaf, two tiles behind the bell, where its picture reaches out below the bubble.
    GarbageCollector* collector = model->garbageCollector;
    auto clearLitter = [&] {
        while (!collector->getItems()->empty())
            collector->removeMenu(collector->getItems()->objectAtIndexAs<CustomMenu>(0));
    };
    clearLitter();
    CustomMenu* item = collector->garbageCollectorSprite(0);
    ASSERT_NE(item, nullptr);
    item->setPosition(model->getXY(9, 0));
    frames(30);  // past its first shrink, pulsing

    // A point of the leaf inside the bubble picture's square but off its round face.
    const Size bs = bubble->getContentSize();
    const Size ls = item->getPicture()->getContentSize();
    bool found = false;
    Point corner;
    for (int i = 0; i <= 20 && !found; ++i)
        for (int j = 0; j <= 20 && !found; ++j) {
            const Point gl = item->getPicture()->convertToWorldSpace(Point(ls.width * i / 20, ls.height * j / 20));
            const Point b = bubble->convertToNodeSpace(gl);
            const float dx = b.x / bs.width - 0.5f;
            const float dy = b.y / bs.height - 0.5f;
            if (b.x > 1 && b.x < bs.width - 1 && b.y > 1 && b.y < bs.height - 1 && dx * dx + dy * dy > 0.3f) {
                found = true;
                corner = gl;
            }
        }
    ASSERT_TRUE(found) << "the leaf no longer reaches the bubble's corners";

    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    const int tickets = wallet->getTicketStubs();
    tapWindow(corner);
    EXPECT_EQ(bell->getObjectState(), 3) << "the bell collected";
    EXPECT_TRUE(model->tokenList->empty());
    frames(60);
    EXPECT_EQ(wallet->getTicketStubs(), tickets + 3) << "the litter's three tickets";
    EXPECT_EQ(bell->getObjectState(), 3);

    // The bubble's own face, with litter lying behind it, collects.
    clearLitter();
    item = collector->garbageCollectorSprite(0);
    ASSERT_NE(item, nullptr);
    item->setPosition(model->getXY(9, 0));
    frames(1);
    tapNode(bubble);
    EXPECT_EQ(bell->getObjectState(), 2);
    frames(30 * 9);
    EXPECT_EQ(wallet->getTicketStubs(), tickets + 3 + 20);
}

}  // namespace
