/*
 * Exercises a tent's construction and tap, then the life of income tokens from pop to credit. The
 * tent follows the millisecond clock, so its tests advance that clock and call update(); tokens
 * follow frame time, so theirs step frames of known length. A token pops out of its source, waits,
 * flies to a counter and reports its amount to the host on arrival, where host.scores records it.
 * Tests read host.alerts and host.scores for the outcome, clearing them between cases.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "ObjectFixture.h"
#include "engine/render/TextureCache.h"
#include "map/DecorGameObject.h"
#include "map/TentGameObject.h"
#include "shell/GameController.h"

using namespace engine;

namespace {

class TentTest : public ObjectFixture {
  protected:
    // Puts the tent in state 1 with a zero duration and a start time of now, so update() finishes
    // it only once the clock has moved past the start. Tests that need a built tent advance the
    // clock first.
    TentGameObject* tent() {
        auto* object = place(new TentGameObject(8, 8, "o225", ""), 7, 7);
        object->setObjectState(1);
        object->SetconstructionDuration(0);
        object->setStartTime(BaseGameLayer::getCurrentTimeinMillis());
        return object;
    }
};

TEST_F(TentTest, IsBuiltOnTheFirstTickAfterItsStartAndShowsItsPictureWhole) {
    ASSERT_TRUE(objectart::writePicture(images("o225_1.png"), 300, 200));
    ASSERT_TRUE(objectart::writePicture(images("o225_2.png"), 640, 480));
    TentGameObject* object = tent();
    object->update();
    EXPECT_EQ(object->getObjectState(), 1);  // the clock has not moved
    advanceClockMillis(1);
    object->update();
    EXPECT_EQ(object->getObjectState(), 2);
    EXPECT_EQ(object->getTexture(), TextureCache::getInstance()->addImage(images("o225_2.png")));
    EXPECT_EQ(object->getTextureRect(), Rect(0, 0, 640, 480));
    const Point tile = model()->getXY(7, 7);
    // Half of the 640-wide picture goes to the left and 32 to the right, so x is tile.x - 288 with
    // its fraction cut off; y is the tile's own, cut the same way.
    EXPECT_EQ(object->getPosition(), Point(std::trunc(tile.x - 320 + 32), std::trunc(tile.y)));
    EXPECT_TRUE(host.effects.empty());
    EXPECT_TRUE(model()->tokenList->empty());
}

TEST_F(TentTest, WithoutItsPictureItStaysOnItsTile) {
    TentGameObject* object = tent();
    advanceClockMillis(1);
    object->update();
    EXPECT_EQ(object->getObjectState(), 2);
    EXPECT_EQ(object->getTexture(), nullptr);
    // With no picture there is no half width to subtract, so x is tile.x + 32 instead of the
    // tile.x - 288 of a 640-wide picture.
    EXPECT_EQ(object->getPosition(), Point(model()->getXY(7, 7).x + 32, model()->getXY(7, 7).y));
}

TEST_F(TentTest, EachAcceptedTapOffersTheMiniGameOnce) {
    TentGameObject* object = tent();
    object->touchUpdate();  // under construction: nothing
    EXPECT_TRUE(host.alerts.empty());
    advanceClockMillis(1);
    object->update();
    struct Case {
        int state;
        bool placing;
        bool offered;
    };
    // The first two rows differ only in the object being placed, which shows that a pending
    // placement blocks the offer by itself; the other rows vary the state alone.
    const Case cases[] = {{GameStateCircus, false, true},        {GameStateCircus, true, false},
                          {GameStateProgressPanel, false, true}, {GameStateAlert, false, false},
                          {GameStateEditMode, false, false},     {GameStateShop, false, false}};
    for (const Case& c : cases) {
        host.alerts.clear();
        host.state = c.state;
        auto* other = new DecorGameObject(1, 1, "o1", "");
        if (c.placing) view()->setTempObject(other, BaseGameLayer::PlacementNew, -1, -1);
        object->touchUpdate();
        // The view lets go of the object before the test gives up its own reference, so it is not
        // left pointing at a freed one.
        view()->setTempObject(nullptr, 0, 0, 0);
        other->release();
        // An assertion rather than an expectation, because the checks below index host.alerts[0].
        ASSERT_EQ(host.alerts.size(), c.offered ? 1u : 0u) << c.state << " " << c.placing;
        if (!c.offered) continue;
        EXPECT_EQ(host.alerts[0].type, 9);
        EXPECT_EQ(host.alerts[0].text("message"),
                  "Are you ready to perform \nPilko's Striped Cannonball act?");
        EXPECT_EQ(host.alerts[0].text("alertTitle"), "It's Showtime!");
    }
}

class TokenTest : public ObjectFixture {
  protected:
    // A tickets token popped from an object standing at (1000, 500), its picture 40 x 40.
    CoinObject* pop(int currency, int amount, int tag, const Point& target = Point(1050, 450)) {
        source = place(new DecorGameObject(1, 1, "o300", ""), -1, -1);
        source->setContentSize(Size(200, 100));
        source->Sprite::setPosition(Point(1000, 500));
        auto* coin = new CoinObject(currency, amount, source);
        Sprite* picture = Sprite::create();
        picture->setContentSize(Size(40, 40));
        coin->coinPopupAnimation(picture, target, tag);
        model()->tokenList->addObject(coin);
        // From here the list's reference keeps the token alive. The returned pointer is good while
        // the token is listed, so a test that uses it after the credit must retain it first.
        coin->release();
        return coin;
    }
    DecorGameObject* source = nullptr;
};

TEST_F(TokenTest, PopsAboveTheObjectWaitsAndFliesAfterFiveAndAThirdSeconds) {
    CoinObject* coin = pop(0, 25, -98);
    Sprite* picture = coin->tokenSprite;
    EXPECT_EQ(picture->getParent(), view());
    EXPECT_EQ(picture->getZOrder(), 1607);
    EXPECT_EQ(picture->getPosition(), Point(1100, 650));
    EXPECT_FALSE(picture->isVisible());
    EXPECT_FALSE(coin->isCoinCollected());
    stepFrames(1, 0.05f);
    EXPECT_TRUE(picture->isVisible());
    stepFrames(6, 0.05f);  // 0.35 s: landed; the squeeze follows
    EXPECT_EQ(picture->getPosition(), Point(1050, 450));
    // 0.65 s in all: the squeeze is over and the picture rests at 0.7 of its size on both axes.
    stepFrames(6, 0.05f);
    EXPECT_NEAR(picture->getScaleX(), 0.7f, 1e-4);
    EXPECT_NEAR(picture->getScaleY(), 0.7f, 1e-4);
    // Waiting until 5.35 s.
    stepFrames(1, 4.65f);  // 5.30 s
    EXPECT_FALSE(coin->isCoinCollected());
    EXPECT_EQ(picture->getPosition(), Point(1050, 450));
    // At 5.40 s the wait has run out, and the token marks itself collected without a tap.
    stepFrames(1, 0.1f);
    EXPECT_TRUE(coin->isCoinCollected());
    stepFrames(1, 0.05f);
    EXPECT_NE(picture->getPosition(), Point(1050, 450));
    // Leaving pays nothing; the credit belongs to the arrival.
    EXPECT_TRUE(host.scores.empty());
}

TEST_F(TokenTest, FlightTakesDistanceOver480AndCreditsOnceOnArrival) {
    // The result is used as seconds, whatever the name says: distance over 480, so 960 units give
    // 2 and the 240 from y 10 to y 250 give 0.5.
    EXPECT_FLOAT_EQ(CoinObject::calculateMovementSpeed(Point(0, 0), Point(960, 0)), 2.0f);
    EXPECT_FLOAT_EQ(CoinObject::calculateMovementSpeed(Point(10, 10), Point(10, 250)), 0.5f);
    // A token tapped during its wait flies at once; the end of the wait sends nothing more, and a
    // tap during the flight does nothing.
    CoinObject* coin = pop(0, 25, -98);
    // Arrival takes the token out of the list and the picture out of the view, and both are still
    // used after that, so the test holds a reference to each.
    coin->retain();
    Sprite* picture = coin->tokenSprite;
    picture->retain();
    stepFrames(10, 0.1f);
    coin->setIsCoinCollected(true);
    coin->parabolicaction(picture);
    // The counter is a fixed point in world space while the picture moves in the map view's space,
    // so the target is converted before the distance is measured.
    const Point aim = view()->convertToNodeSpace(Point(480, 580));  // the tickets target, 20 lower
    const float d = CoinObject::calculateMovementSpeed(picture->getPosition(), aim);
    // Rounded up to whole frames: a flight of 1.23 s needs 13, so after 12 it is still in the air
    // and the 13th lands it.
    const int steps = static_cast<int>(std::ceil(d / 0.1f));
    stepFrames(steps - 1, 0.1f);
    EXPECT_TRUE(host.scores.empty());
    EXPECT_EQ(model()->tokenList->count(), 1u);
    model()->gameModeTouchEvents(picture->getPositionX() + 5, picture->getPositionY() + 5);
    stepFrames(1, 0.1f);
    EXPECT_EQ(host.scores, (std::vector<std::array<int, 4>>{{25, 0, 0, 0}}));
    EXPECT_TRUE(model()->tokenList->empty());
    EXPECT_EQ(picture->getParent(), nullptr);
    // Six more seconds pass the moment when the untouched wait would have ended, so a second
    // flight or credit would show up here.
    stepFrames(60, 0.1f);
    EXPECT_EQ(host.scores.size(), 1u);
    picture->release();
    coin->release();
}

TEST_F(TokenTest, EachKindFliesToItsCounterAndCreditsItsSlot) {
    struct Case {
        int currency, tag;
        Point target;
        std::array<int, 4> credit;
    };
    // The credited slot has the same index as the currency, while the tag picks the counter; the
    // last row separates the two, with slot 3 paid at the counter of tag -98.
    const Case cases[] = {{2, -99, {100, 600}, {0, 0, 7, 0}},
                          {0, -98, {480, 600}, {7, 0, 0, 0}},
                          {1, -97, {800, 600}, {0, 7, 0, 0}},
                          {3, -98, {480, 600}, {0, 0, 0, 7}}};  // bolts fly to the tickets counter
    for (const Case& c : cases) {
        host.scores.clear();
        CoinObject* coin = pop(c.currency, 7, c.tag);
        Sprite* picture = coin->tokenSprite;
        picture->retain();
        stepFrames(60, 0.1f);  // past the wait
        const Point aim = view()->convertToNodeSpace(Point(c.target.x, c.target.y - 20));
        // Ten seconds leave ample time to land. The retained picture keeps its last position after
        // its removal, and that is what gets compared with the target.
        stepFrames(100, 0.1f);
        EXPECT_NEAR(picture->getPositionX(), aim.x, 0.01) << c.currency;
        EXPECT_NEAR(picture->getPositionY(), aim.y, 0.01) << c.currency;
        EXPECT_EQ(host.scores, (std::vector<std::array<int, 4>>{c.credit})) << c.currency;
        picture->release();
    }
}

TEST_F(TokenTest, AFlightOf960UnitsTakesTwoSecondsEasedIn) {
    // Aimed straight at its counter's point from 960 units below it.
    const Point aim = view()->convertToNodeSpace(Point(480, 580));
    // Sharing the counter's x makes the path vertical, so y alone measures progress; 960 units at
    // 480 a second take 2 s.
    CoinObject* coin = pop(0, 5, -98, Point(aim.x, aim.y - 960));
    Sprite* picture = coin->tokenSprite;
    // 0.4 s, just beyond the 0.35 s landing, so the flight starts from the exact target of the
    // pop.
    stepFrames(4, 0.1f);
    coin->setIsCoinCollected(true);
    coin->parabolicaction(picture);
    // One second of two covers a quarter of the way, 240 of the 960 units.
    stepFrames(10, 0.1f);  // half the time: (1/2)^2 of the way
    EXPECT_NEAR(picture->getPositionY(), aim.y - 960 + 960 * 0.25f, 0.5);
    stepFrames(9, 0.1f);
    EXPECT_TRUE(host.scores.empty());
    stepFrames(1, 0.1f);
    EXPECT_EQ(host.scores.size(), 1u);
}

TEST_F(TokenTest, IncomeInFlightIsCreditedAtOnceBeforeASave) {
    pop(0, 25, -98);
    pop(3, 1, -98);
    auto* object = place(new DecorGameObject(1, 1, "o301", ""), 5, 5);
    object->addAnimatedIncome(0, 40, 4);
    // At 0.3 s the tokens are still popping out and the object's collection is still running, so
    // none of the three incomes has been paid.
    stepFrames(3, 0.1f);
    model()->creditIncomeInFlight();
    EXPECT_FALSE(object->isCollectionBarRunning());
    EXPECT_EQ(object->getOpacity(), 255);
    EXPECT_TRUE(model()->tokenList->empty());
    // The object's own income comes first, 40 in slot 0 and 4 in slot 2, then the tokens in the
    // order they were popped.
    EXPECT_EQ(host.scores, (std::vector<std::array<int, 4>>{{40, 0, 4, 0}, {25, 0, 0, 0}, {0, 0, 0, 1}}));
    // Eight seconds cover the rest of the pop, the wait and a flight, so any animation left alive
    // would add a fourth entry.
    stepFrames(80, 0.1f);
    EXPECT_EQ(host.scores.size(), 3u);  // nothing pays twice
}

}  // namespace
