/*
 * Drives fun, act and decoration objects through construction (state 1), collecting (state 2) and
 * ready to collect (state 3), mostly on a clock the tests move by hand. A test places an object,
 * gives it a state and durations, then calls update, render or a tap. The outcome is read from the
 * object, from the calls recorded in host and from the model's token list. A state changes at once
 * but the payment follows later, so frames must be stepped before tokens are counted. Loops that
 * place several objects empty the model's lists between rounds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ObjectFixture.h"
#include "TestEntities.h"
#include "engine/render/SpriteFrameCache.h"
#include "map/ActsGameObject.h"
#include "map/DecorGameObject.h"
#include "map/FunGameObject.h"
#include "progress/TutorialController.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

using namespace engine;

namespace {

class AttractionTest : public ObjectFixture {
  protected:
    // Gives a ride in the wanted state with 20 s of construction and, unless told otherwise, 5
    // minutes of collection; durations are in milliseconds.
    FunGameObject* fun(int state, int collection = 300000) {
        auto* object = place(new FunGameObject(2, 2, "o13", ""), 13, 3);
        entity = PricedEntity<FunEntity>::make();
        object->setStoreObject(entity);
        object->setObjectState(state);
        object->SetconstructionDuration(20000);
        object->setCollectionDuration(collection);
        // The cycle starts at the current clock, so a test that needs a certain start must set the
        // clock before calling this.
        object->setStartTime(BaseGameLayer::getCurrentTimeinMillis());
        return object;
    }
    // Points at the store entity of the latest ride only; another call to fun replaces it. Tests
    // change prices and income through it after placing the ride.
    PricedEntity<FunEntity>* entity = nullptr;
};

TEST_F(AttractionTest, CollectionIsReadyOnlyAfterMoreThanItsDurationAlsoAcrossTheSignFlip) {
    // From the second start the clock passes INT32_MAX after 100 s and turns negative, while the
    // collection needs 300 s. Elapsed time must still come out as 300000.
    for (int32_t start : {1'000'000, INT32_MAX - 100'000}) {
        setGameClock(start);
        FunGameObject* object = fun(2);
        advanceClockMillis(300000);
        object->update();
        EXPECT_EQ(object->getObjectState(), 2) << start;
        EXPECT_EQ(object->getChildByTag(GameObject::kBubbleTag), nullptr);
        // The comparison is strict: at 300000 ms the ride is still collecting, at 300001 ms it is
        // ready and shows its bubble.
        advanceClockMillis(1);
        object->update();
        EXPECT_EQ(object->getObjectState(), 3) << start;
        EXPECT_NE(object->getChildByTag(GameObject::kBubbleTag), nullptr);
        // Off the view and out of the model's list, so the next round has only its own ride.
        object->removeFromParentAndCleanup(true);
        model()->objectList->removeAllObjects();
    }
    // A collection duration of 0 never becomes ready.
    FunGameObject* never = fun(2, 0);
    // The step is 2^31 ms, one more than an int can hold, so the shift needs the 64-bit operand.
    advanceClockMillis(int64_t{1} << 31);
    never->update();
    EXPECT_EQ(never->getObjectState(), 2);
}

TEST_F(AttractionTest, ConstructionCountsDownInWholeSecondsThenPaysAndStopsTheHammer) {
    setGameClock(-5000);  // the sign flips during the construction
    FunGameObject* object = fun(1);
    entity->income = 20;
    entity->incomePoints = 2;
    object->render();
    EXPECT_EQ(host.effects, (std::vector<std::string>{"Hammer_FX_01.mp3"}));
    // The id is noted while the hammer plays, to prove later that this very sound was stopped.
    const int hammer = host.constructionMusicId;
    EXPECT_NE(object->getChildByTag(GameObject::kBubbleTag), nullptr);
    EXPECT_EQ(object->getChildrenCount(), 2u);  // the bubble and the worker
    // 20000 - 1005 leaves 18995 ms, shown as 18 because the part second is cut off, not rounded.
    advanceClockMillis(1005);
    object->update();
    EXPECT_EQ(object->getBalenceConstructionTime(), 18);
    EXPECT_TRUE(model()->IsAnyObjectInConstructionState());
    advanceClockMillis(11995);  // 7 s left
    object->update();
    EXPECT_TRUE(model()->IsAnyObjectInConstructionState());
    // At 6 s left the model no longer reports a construction, although the ride stays in state 1
    // until its time is over. The two must not be taken for the same thing.
    advanceClockMillis(1000);  // 6 s left
    object->update();
    EXPECT_FALSE(model()->IsAnyObjectInConstructionState());
    advanceClockMillis(6000);  // exactly the duration
    object->update();
    EXPECT_EQ(object->getObjectState(), 1);
    // As with collection, exactly 20000 ms is not enough; the next millisecond completes the
    // building.
    advanceClockMillis(1);
    object->update();
    EXPECT_EQ(object->getObjectState(), 2);
    // Collecting starts at the tick that noticed the end, not at the moment the 20 s ran out.
    EXPECT_EQ(object->getStartTime(), BaseGameLayer::getCurrentTimeinMillis());
    EXPECT_EQ(host.stoppedEffects, (std::vector<int>{hammer}));
    EXPECT_EQ(object->getChildByTag(GameObject::kBubbleTag), nullptr);
    // Nine steps make 0.9 s, just past the 0.8 s bar that holds back the payment. The points token
    // comes first, then the tickets.
    stepFrames(9, 0.1f);
    ASSERT_EQ(model()->tokenList->count(), 2u);
    EXPECT_EQ(token(0)->amount, 2);
    EXPECT_EQ(token(1)->amount, 20);
}

TEST_F(AttractionTest, DecorationBuildsWithoutWorkerOrHammer) {
    auto* object = place(new DecorGameObject(1, 1, "o494", ""), 5, 5);
    object->setStoreObject(PricedEntity<DecorEntity>::make());
    object->setObjectState(1);
    object->render();
    EXPECT_TRUE(host.effects.empty());
    EXPECT_EQ(object->getChildrenCount(), 1u);  // the bubble alone
    EXPECT_NE(object->getChildByTag(GameObject::kBubbleTag), nullptr);
}

TEST_F(AttractionTest, TapsPassTheGameAndTutorialGates) {
    struct Case {
        const char* name;
        int state;
        bool placing;
        bool taken;
    };
    // A tap gets through on the plain circus screen and with an object's panel open. Every other
    // state listed here blocks it, and so does an unfinished placement even on the circus screen.
    const Case cases[] = {{"circus", GameStateCircus, false, true},
                          {"placing a new object", GameStateCircus, true, false},
                          {"object panel open", GameStateProgressPanel, false, true},
                          {"dialog", GameStateAlert, false, false},
                          {"edit mode", GameStateEditMode, false, false},
                          {"shop", GameStateShop, false, false}};
    for (const Case& c : cases) {
        FunGameObject* object = fun(2);
        host.state = c.state;
        auto* other = new DecorGameObject(1, 1, "o1", "");
        if (c.placing) view()->setTempObject(other, BaseGameLayer::PlacementNew, -1, -1);
        host.panels.clear();
        object->touchUpdate();
        EXPECT_EQ(host.panels.size(), c.taken ? 1u : 0u) << c.name;
        // Ends the placement before the object is released; otherwise the next case would still
        // count as placing.
        view()->setTempObject(nullptr, 0, 0, 0);
        other->release();
    }
    // During a tutorial a fun attraction must be the highlighted object, an act the tap target; a
    // decoration always answers.
    host.state = GameStateCircus;
    TutorialController* tutorial = TutorialController::create();
    model()->setTutorialController(tutorial);
    FunGameObject* ride = fun(2);
    auto* act = place(new ActsGameObject(2, 2, "o27", ""), 20, 20);
    act->setObjectState(2);
    act->setCollectionDuration(60000);
    auto* decor = place(new DecorGameObject(1, 1, "o494", ""), 25, 25);
    decor->setObjectState(2);
    decor->setCollectionDuration(60000);
    host.panels.clear();
    ride->touchUpdate();
    act->touchUpdate();
    decor->touchUpdate();
    // The one panel is the decoration's: nothing is highlighted yet, so the ride and the act stay
    // silent.
    EXPECT_EQ(host.panels.size(), 1u);
    tutorial->highlightedObject = ride;
    tutorial->tapTargetObject = act;
    ride->touchUpdate();
    act->touchUpdate();
    // Two more panels, one for the highlighted ride and one for the act as tap target.
    EXPECT_EQ(host.panels.size(), 3u);
    model()->setTutorialController(nullptr);
}

TEST_F(AttractionTest, TapsOpenTheirPanelsByState) {
    setGameClock(123456789);
    FunGameObject* object = fun(2, 300000);
    object->touchUpdate();
    object->setObjectState(1);
    object->touchUpdate();
    EXPECT_EQ(model()->getCurrentObject(), object);
    // With a hurry price set, a tap during construction opens the construction panel instead of
    // the plain timer.
    entity->cheat = 3;
    object->touchUpdate();
    // Durations and start times reach the panels in whole seconds: 300000 ms becomes 300 and the
    // clock value 123456789 becomes 123456.
    EXPECT_EQ(host.panels, (std::vector<std::string>{"timer o13 300 123456 Strongman Bell Collects in",
                                                     "timer o13 20 123456 Strongman Bell Constructs in",
                                                     "construction 20 123456 Strongman Bell 1 3"}));
}

TEST_F(AttractionTest, CollectPaysAfterTheBarAndStartsTheNextCycleAtTheTap) {
    FunGameObject* object = fun(3);
    // Puts a bubble on the ride first, so that its absence after the tap shows the tap removed it.
    object->updateObjectBubble(1);
    // Moves the clock away from the ride's first start time, so the check below can tell a new
    // start at the tap from the old one.
    advanceClockMillis(400000);
    object->touchUpdate();
    EXPECT_EQ(host.quests, (std::vector<std::string>{"0 o13"}));
    EXPECT_EQ(object->getObjectState(), 2);
    EXPECT_EQ(object->getStartTime(), BaseGameLayer::getCurrentTimeinMillis());
    EXPECT_EQ(object->getChildByTag(GameObject::kBubbleTag), nullptr);
    // The new cycle is already running, but the tokens wait for the bar to finish.
    EXPECT_TRUE(model()->tokenList->empty());
    stepFrames(9, 0.1f);
    ASSERT_EQ(model()->tokenList->count(), 2u);
    // Currency 2 stands for points and currency 0 for tickets.
    EXPECT_EQ(token(0)->currency, 2);
    EXPECT_EQ(token(0)->amount, 2);
    EXPECT_EQ(token(1)->currency, 0);
    EXPECT_EQ(token(1)->amount, 20);
}

// The overlay render takes the collection bar it just started off a fun attraction: its 0.8 s
// still run and pay.
TEST_F(AttractionTest, BarTakenOffByTheOverlayRenderStillPays) {
    // The pictures have to exist before the tap, because the render it sets off builds the overlay
    // from them.
    ASSERT_TRUE(objectart::writePicture(images("o13_3.png"), 120, 90));
    ASSERT_TRUE(objectart::writeFrameList(images("o13_3_1"),
                                          {"o13_3_1_1.png", "o13_3_1_2.png", "o13_3_1_3.png"}, 40, 30));
    FunGameObject* object = fun(3);
    object->touchUpdate();
    EXPECT_EQ(object->getChildByTag(GameObject::kCollectionBarTag), nullptr);
    EXPECT_NE(object->getChildByTag(GameObject::kOverlayChildTag), nullptr);
    // A missing bar child does not mean the payment is done; this call is the one to ask.
    EXPECT_TRUE(object->isCollectionBarRunning());
    stepFrames(9, 0.1f);
    EXPECT_FALSE(object->isCollectionBarRunning());
    EXPECT_EQ(model()->tokenList->count(), 2u);
    EXPECT_EQ(object->getOpacity(), 255);
}

TEST_F(AttractionTest, HurryChecksTheBalanceOfThePricesOwnCurrency) {
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    struct Case {
        int cheatType, cheat, tickets, bananas;
        bool hurried;
        // The expected alert reads as currency, then amount missing: "0 40" is 50 - 10 tickets. It
        // is empty when the hurry succeeds.
        std::string alert;
    };
    const Case cases[] = {
        {1, 3, 0, 3, true, ""},           // bananas exactly the price
        {1, 3, 500, 2, false, "1 1"},     // one banana short
        {0, 50, 10, 100, false, "0 40"},  // a ticket price is not paid with bananas
        {0, 50, 50, 0, true, ""},
    };
    for (const Case& c : cases) {
        wallet->setTickets(c.tickets);
        wallet->setBananas(c.bananas);
        host.scores.clear();
        host.moneyAlerts.clear();
        host.speedUps.clear();
        FunGameObject* object = fun(1);
        entity->cheat = c.cheat;
        entity->cheatType = c.cheatType;
        entity->income = 20;
        object->render();
        object->constructionHurryButtonTapped();
        EXPECT_EQ(object->getObjectState(), c.hurried ? 2 : 1) << c.cheatType << " " << c.cheat;
        if (c.hurried) {
            // One place for each currency, with the price as a negative change: 3 bananas give {0,
            // -3, 0, 0}.
            std::array<int, 4> charge{0, 0, 0, 0};
            charge[c.cheatType] = -c.cheat;
            EXPECT_EQ(host.scores, (std::vector<std::array<int, 4>>{charge}));
            EXPECT_EQ(host.speedUps, (std::vector<std::string>{"Strongman Bell FunGameObject 1 " +
                                                               std::to_string(c.cheatType) + " " +
                                                               std::to_string(c.cheat)}));
            EXPECT_TRUE(host.moneyAlerts.empty());
        } else {
            // A refused hurry must charge nothing and only raise the alert.
            EXPECT_TRUE(host.scores.empty());
            EXPECT_EQ(host.moneyAlerts, (std::vector<std::string>{c.alert}));
        }
        object->removeFromParentAndCleanup(true);
        model()->objectList->removeAllObjects();
        model()->tokenList->removeAllObjects();
    }
}

TEST_F(AttractionTest, ActRendersBeforePayingAndPlaysForwardThenBackward) {
    // The frames are 50 wide and lie side by side, so the x of the texture rect tells which one is
    // showing: 0 for a, 50 for b, up to 150 for d.
    ASSERT_TRUE(objectart::writeFrameList(images("o27_2"), {"a.png", "b.png", "c.png", "d.png"}, 50, 40));
    for (bool reverse : {false, true}) {
        // Drops the cached frames, so the second round does not build on those of the first.
        SpriteFrameCache::destroyInstance();
        auto* act = place(new ActsGameObject(2, 2, "o27", ""), 20, 20);
        act->setStoreObject(ReversingActsEntity::make(reverse));
        act->setObjectState(3);
        act->setCollectionDuration(60000);
        act->touchUpdate();
        // The act is back in state 2 straight after the tap, before any frame has been stepped.
        EXPECT_EQ(act->getObjectState(), 2);
        std::vector<float> xs;
        for (int i = 0; i < 7; ++i) {
            // The first step is half as long, which puts the samples at 0.1, 0.3, 0.5 s and so on,
            // in the middle of a frame and not on its edge. Run backwards, the end frames are
            // sampled twice in a row, hence 150, 150 and 50, 50.
            stepFrames(1, i == 0 ? 0.1f : 0.2f);
            xs.push_back(act->getTextureRect().origin.x);
        }
        // Frames b, c, d (the first is never shown); backwards d, c, b follow.
        EXPECT_EQ(xs, reverse ? (std::vector<float>{50, 100, 150, 150, 100, 50, 50})
                              : (std::vector<float>{50, 100, 150, 50, 100, 150, 50}))
            << reverse;
        act->removeFromParentAndCleanup(true);
        model()->objectList->removeAllObjects();
        model()->tokenList->removeAllObjects();
    }
}

}  // namespace
