/*
 * Plays one stall's whole cycle in the running game: start a product, let it cook, tap the stock
 * bubble, sell online and then sell while in the background. The steps form a single test because
 * each one starts from the stock, state and balances the previous one left. Time passes through
 * frames() while the game is in front and through the clock alone while it is in the background.
 * Expected amounts are worked out from the catalogue record and from balances read just before a
 * step, so they don't depend on particular prices.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "catalogue/FoodEntity.h"
#include "catalogue/ProductsEntity.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/render/Renderer.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessProduct.h"
#include "map/CoinObject.h"
#include "map/FoodGameObject.h"
#include "map/MapLayer.h"
#include "shell/GameApplication.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "support/InGameFixture.h"
#include "support/StarterLayoutReset.h"

using namespace engine;

namespace {

// The real game in this process, headless at 960 x 640, against the local game server.
class StallInGame : public InGameFixture {
  protected:
    std::string folderTag() const override { return "stall"; }
    // Taps the middle of the bubble's first child, converted from that node's own coordinates to
    // the window's. The bubble must have been drawn already; without one, ASSERT_NE leaves this
    // helper before any tap is sent.
    void tapBubble(GameObject* object) {
        Node* bubble = object->getChildByTag(GameObject::kBubbleTag);
        ASSERT_NE(bubble, nullptr);
        Node* item = bubble->getChildren().at(0);
        const Size is = item->getContentSize();
        tapWindow(item->convertToWorldSpace(Point(is.width / 2, is.height / 2)));
    }
    // Counts the tokens on the map, not the amounts they carry.
    int tokensOf(int currency) {
        int n = 0;
        for (std::size_t i = 0; i < MapLayer::getInstance()->tokenList->count(); ++i)
            if (MapLayer::getInstance()->tokenList->objectAtIndexAs<CoinObject>(i)->currency == currency) ++n;
        return n;
    }
};

TEST_F(StallInGame, PopcornCartCooksShowsItsStockPaysItsPointsAndSells) {
    GameApplication app;
    ASSERT_NO_FATAL_FAILURE(runToCircus(app));
    GameController* game = GameController::getInstance();
    BaseGameLayer* view = BaseGameLayer::getLayer();
    MapLayer* model = MapLayer::getInstance();
    // A tutorial waiting for another target would swallow the tap on the cart.
    model->setTutorialController(nullptr);
    model->tutorialFlag = false;

    // As Rome's starter layout will place it: the Popcorn Cart open on (3, 14).
    auto* entity = dynamic_cast<FoodEntity*>(game->getFoodObject("o9"));
    ASSERT_NE(entity, nullptr);
    auto* cart = new FoodGameObject(2, 2, "o9", entity->getLinkId());
    // The catalogue gives minutes and the stall counts milliseconds, hence the factor 60000.
    cart->SetconstructionDuration(entity->getConstructionDuration() * 60000L);
    cart->loadProducts();
    cart->setStoreObject(entity);
    cart->setObjectState(2);
    cart->setStartTime(BaseGameLayer::getCurrentTimeinMillis());
    cart->setPosition(3, 14);
    cart->render();
    view->addChild(cart, 14 * 40 + 3 + 6);
    model->objectList->addObject(cart);
    // The view and the object list have the cart by now, so the reference from new can go; the
    // pointer stays usable while they hold it.
    cart->release();
    ASSERT_GE(cart->getProducts()->count(), 1u);
    EXPECT_TRUE(cart->getBubbleStatus());
    EXPECT_NE(cart->getChildByTag(GameObject::kBubbleTag), nullptr);

    // The stall dialog's start of its first product.
    auto* popcorn = cart->getProducts()->objectAtIndexAs<BusinessProduct>(0);
    ProductsEntity* record = popcorn->getStoreObject();
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    // Tops the wallet up only when it can't pay the cost, so the start is not refused for lack of
    // tickets.
    wallet->setTickets(std::max(wallet->getTicketStubs(), record->getCost()));
    const int ticketsBefore = wallet->getTicketStubs();
    model->setCurrentObject(cart);
    cart->selectObjFromMenu(popcorn);
    EXPECT_EQ(wallet->getTicketStubs(), ticketsBefore - record->getCost());
    EXPECT_EQ(cart->getObjectState(), 3);
    EXPECT_EQ(game->getState(), GameStateProgressPanel);

    // Past its cooking, the tick makes the stock ready.
    for (int s = 0; s < record->getDuration() * 60 + 2; ++s) frames(1, 1.0);
    frames(2);
    ASSERT_EQ(cart->getObjectState(), 4);
    EXPECT_EQ(popcorn->getProductState(), BusinessProduct::kReady);
    view->centreOnTent(960, 640);
    frames(2);
    const char* keep = std::getenv("TEMBOLARIA_SHOT_DIR");
    const std::string shot =
        keep ? std::string(keep) + "/stall-stock.png" : (root / "stall-stock.png").string();
    ASSERT_TRUE(Director::getInstance()->getRenderer()->savePNG(shot));
    // Reading the file back shows that a real picture of the full window width was written.
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 960);
    SDL_FreeSurface(picture);

    // A tap on the stock bubble: the points token pops, nothing else.
    const int points = wallet->getPoints();
    const int tickets = wallet->getTicketStubs();
    tapBubble(cart);
    EXPECT_EQ(cart->getObjectState(), 2);
    EXPECT_EQ(popcorn->getProductState(), BusinessProduct::kSelling);
    frames(30);
    // Currency 2 is the points. The total count of 1 below shows that collecting pops no ticket or
    // banana token: the income comes later, unit by unit.
    EXPECT_EQ(tokensOf(2), 1);
    EXPECT_EQ(model->tokenList->count(), 1u);
    frames(30 * 9);
    EXPECT_TRUE(model->tokenList->empty());
    EXPECT_EQ(wallet->getPoints(), points + record->getXP());

    // Sale passes: every fourth tick one unit, straight into the tickets.
    const int sold = record->getMakes() - popcorn->getCurrentMakes();
    EXPECT_GE(sold, 2);
    EXPECT_GT(popcorn->getUnitIncome(), 0);  // the sample catalogue's popcorn earns something
    EXPECT_EQ(wallet->getTicketStubs(), tickets + sold * popcorn->getUnitIncome());
    const int makes = popcorn->getCurrentMakes();
    const int before = wallet->getTicketStubs();
    // A pass comes on every fourth tick, so four ticks hold exactly one pass wherever the counter
    // stands.
    frames(4, 1.0);
    EXPECT_EQ(popcorn->getCurrentMakes(), makes - 1);
    EXPECT_EQ(wallet->getTicketStubs(), before + popcorn->getUnitIncome());

    // Nine seconds in the background: three selling intervals, into the stall's pending income.
    const int left = popcorn->getCurrentMakes();
    // Three units are sold next and a line stops selling at its last unit; starting with 5 or more
    // leaves at least 2, so the batch can't run out midway.
    ASSERT_GT(left, 4);
    app.applicationDidEnterBackground();
    Clock::advanceMicros(9'000'000);
    app.applicationWillEnterForeground();
    EXPECT_EQ(popcorn->getCurrentMakes(), left - 3);
    EXPECT_EQ(cart->getPendingTickets(), 3 * popcorn->getUnitIncome());
    // The same income is kept twice: on the stall, where it waits to be collected, and in the
    // game's total for the welcome back.
    EXPECT_EQ(game->offlineTickets, 3 * popcorn->getUnitIncome());
    // The welcome-back totals start from nothing at each return: the cart earned only tickets.
    EXPECT_EQ(game->offlineBananas, 0);
    EXPECT_EQ(game->offlinePoints, 0);
}

}  // namespace
