/*
 * Drives the ship run of the tutorial through its launch, its steps and its end. A test prepares
 * the level, the ship's parts or a saved step count, calls start, and then moves on either with
 * the Next action and one-second ticks or by calling the step method directly. Results are read
 * from the controller while it runs and from the game, HUD and map after it ends. The parts list
 * and bought count live in the shared TkShip object, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "catalogue/ShipItemEntity.h"
#include "map/TentGameObject.h"

using namespace engine;

namespace {
// The adjacent literals join into one string without line breaks, and the bubble's text must equal
// it exactly.
const char* kGravyTrain =
    "Nice work, soldier! At this rate, we'll ride this Circus gravy train all the way back to New York! "
    "Vostrak, "
    "status report!";
}

class ShipTutorial : public TutorialFixture {
  protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        // This has to follow the base SetUp, which sets the level to 1; with a level of 2 the run
        // shows nothing.
        GameScoreDetails::getInstance()->setCurrentLevel(5);
        TkShip::getInstance()->getShipItemsEntitiesArray()->removeAllObjects();
    }
    void TearDown() override {
        TkShip::getInstance()->getShipItemsEntitiesArray()->removeAllObjects();
        TkShip::getInstance()->setBoughtParts(0);
        TutorialFixture::TearDown();
    }
    // What the dialog code does before the launch.
    TutorialController* start(bool fromLevelUp) {
        // The HUD flags are set and the controller is registered with the map before the launch.
        // Once the run may have ended, check tutorial() instead of the returned pointer.
        game->hud->shipTutorialMode = true;
        game->hud->freshShipTutorial = fromLevelUp;
        auto* controller = TutorialController::create();
        model()->setTutorialController(controller);
        model()->tutorialFlag = true;
        controller->launchShipTutorial();
        return controller;
    }
    static void addPart(const std::string& cityCode) {
        Dictionary* entry = Dictionary::create();
        // setString takes the value first and the key second, so city code "o85" is stored as
        // "city-o85" under "cityId".
        entry->setString("1", "status");
        entry->setString("city-" + cityCode, "cityId");
        auto* part = new ShipItemEntity(entry);
        TkShip::getInstance()->getShipItemsEntitiesArray()->addObject(part);
        // The array keeps its own reference; this gives up the one that came with new.
        part->release();
    }
    static TentGameObject* addTent() {
        auto* tent = new TentGameObject(4, 4, "o225", "");
        model()->objectList->addObject(tent);
        // Depth 100 is the tent's resting order, to which the resume test expects it to return
        // after Next.
        BaseGameLayer::getLayer()->addChild(tent, 100);
        tent->release();
        return tent;
    }
};

TEST_F(ShipTutorial, TheLevelFiveRunShowsStepsOneToFourThenOpensTheShipScreen) {
    TutorialController* t = start(true);
    EXPECT_EQ(t->shipTutorialStep, 1);
    EXPECT_EQ(text(), kGravyTrain);
    EXPECT_EQ(game->shipTutorialCount, 1);
    EXPECT_EQ(game->shipTutorialProgress, 1);
    EXPECT_EQ(t->getCharacterName(), "Hollick1.png");

    // Next does not change the step at once, so the new step is checked only after three
    // one-second ticks.
    t->shipTutorialNextAction();
    tick(3);
    EXPECT_EQ(t->shipTutorialStep, 2);
    EXPECT_EQ(t->getCharacterName(), "vostrak 3.png");
    EXPECT_EQ(game->shipTutorialCount, 2);
    // The ship's map point is centred as far as the map's right edge allows, which meets the
    // window's.
    BaseGameLayer* map = BaseGameLayer::getLayer();
    // At x = 960 minus the scaled map width the map's right edge touches the window's. The ship,
    // at map x 2150, then stays right of the window's middle at 480, which shows that the edge
    // limited the centring.
    EXPECT_FLOAT_EQ(map->getPosition().x, 960 - MapLayer::getScaledMapWidth());
    EXPECT_GT(map->getPosition().x + map->getScale() * 2150, 480);

    t->shipTutorialNextAction();
    tick(3);
    EXPECT_EQ(t->shipTutorialStep, 3);
    t->shipTutorialNextAction();
    tick(3);
    EXPECT_EQ(t->shipTutorialStep, 4);
    EXPECT_FALSE(t->getNextButton()->isVisible());
    EXPECT_TRUE(t->endOnNextStep);
    // The arrow stands on the ship (its picture, 400 high, centred on the ship's point), not parked
    // off the map with the step's characters shown, and clear of the bubble: where the bubble
    // reaches over the ship's middle the arrow goes down the ship, no smaller than two thirds.
    Sprite* arrow = t->getMapArrow();
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_FLOAT_EQ(arrow->getPosition().x, 2150);
    // The ship's centre is at y 1200 and its picture reaches 200 below it. The arrow's centre may
    // be at most 5 above that centre, and its lower end may not drop below 1000.
    EXPECT_LE(arrow->getPosition().y, 1200 + 5);
    EXPECT_GE(arrow->getPosition().y - arrow->getContentSize().height * arrow->getScale() / 2, 1200 - 200);
    EXPECT_LE(arrow->getScale(), 1.5f);
    EXPECT_GE(arrow->getScale(), 1.0f);
    // Two opposite corners are sorted with min and abs, so the box keeps a positive size even when
    // a node is flipped or turned by a half circle.
    auto worldBox = [](Node* node) {
        const Size size = node->getContentSize();
        const Point a = node->convertToWorldSpace(Point(0, 0)),
                    b = node->convertToWorldSpace(Point(size.width, size.height));
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    };
    EXPECT_FALSE(worldBox(arrow).intersectsRect(worldBox(t->getBubble())));

    // The tap on the ship ends the run.
    t->shipTutorialSteps();
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_FALSE(model()->tutorialFlag);
    EXPECT_FALSE(game->hud->shipTutorialMode);
    EXPECT_FALSE(game->hud->freshShipTutorial);
    EXPECT_FALSE(game->shipTutorialOwed);
    // The count stays at the last step shown, while the progress goes back to 0.
    EXPECT_EQ(game->shipTutorialCount, 4);
    EXPECT_EQ(game->shipTutorialProgress, 0);
    EXPECT_EQ(game->getState(), GameStateShip);
    EXPECT_EQ(mask(), nullptr);
    AutoreleasePool::shared().drain();
}

// A tap on the ship at step 4 ends the run and opens the ship screen once, whether the run came
// with the level-up or was resumed from a save.
TEST_F(ShipTutorial, ATapOnTheShipAtStepFourOpensTheShipScreenOnce) {
    for (bool fresh : {true, false}) {
        SCOPED_TRACE(fresh ? "level-up run" : "resumed run");
        // The first pass ends in the ship state, so the second needs the circus state set again.
        game->setState(GameStateCircus);
        game->shipTutorialCount = 4;
        game->hud->resumeShipTutorial = !fresh;
        TutorialController* t = start(fresh);
        // Calling the step method directly replaces the ticks. A run that already starts at step 4
        // skips this loop.
        while (t->shipTutorialStep < 4) {
            t->shipTutorialNextAction();
            t->shipTutorialSteps();
        }
        ASSERT_EQ(t->shipTutorialStep, 4);
        // Only log lines written after this point are counted, so entries from the setup or the
        // earlier pass do not add to the total.
        const std::size_t before = logLines().size();
        model()->gameModeTouchEvents(2150, 1150);
        EXPECT_EQ(tutorial(), nullptr);
        EXPECT_EQ(game->getState(), GameStateShip);
        std::size_t entries = 0;
        for (std::size_t i = before; i < logLines().size(); ++i)
            entries += logLines()[i].find("-> 11") != std::string::npos;
        EXPECT_EQ(entries, 1u);
        AutoreleasePool::shared().drain();
    }
}

TEST_F(ShipTutorial, APurchasePicksTheStepByTheShipsProgress) {
    struct Case {
        int built;
        int total;
        int city;
        std::string partCity;
        int step;
    };
    // One part built gives step 5 and all five give 9, whatever the city. In between, a listed
    // part of the current city gives 6, as with "o85" in city 1 or "o86" in city 2; part "o86"
    // gives 7 in city 1 and 8 in city 3.
    const Case cases[] = {
        {1, 5, 1, "o85", 5}, {5, 5, 2, "o86", 9}, {2, 5, 1, "o85", 6},
        {2, 5, 1, "o86", 7}, {2, 5, 3, "o86", 8}, {3, 5, 2, "o86", 6},
    };
    for (const Case& c : cases) {
        TkShip::getInstance()->getShipItemsEntitiesArray()->removeAllObjects();
        addPart(c.partCity);
        TkShip::getInstance()->setBoughtParts(c.built);
        TkShip::getInstance()->setTotalParts(c.total);
        GameScoreDetails::getInstance()->setCurrentCityID(c.city);
        TutorialController* t = start(false);
        EXPECT_EQ(t->shipTutorialStep, c.step) << c.built << " " << c.partCity << " in " << c.city;
        EXPECT_EQ(game->shipTutorialCount, c.step);
        // Detaching the controller and draining the pool ends this case's run before the next one
        // starts.
        model()->setTutorialController(nullptr);
        AutoreleasePool::shared().drain();
    }
}

TEST_F(ShipTutorial, ResumingAtStepThreeRaisesTheTentAgainAndItsNextGivesABolt) {
    TentGameObject* tent = addTent();
    // With the resume flag set, the launch takes its step from the saved count, here 3, and clears
    // the flag.
    game->shipTutorialCount = 3;
    game->hud->resumeShipTutorial = true;
    TutorialController* t = start(false);
    EXPECT_EQ(t->shipTutorialStep, 3);
    EXPECT_FALSE(game->hud->resumeShipTutorial);
    EXPECT_EQ(t->shipObject, tent);
    EXPECT_EQ(tent->getZOrder(), 1611);
    const std::size_t tokens = model()->tokenList->count();
    t->shipTutorialNextAction();
    EXPECT_EQ(tent->getZOrder(), 100);
    EXPECT_EQ(model()->tokenList->count(), tokens + 1);
}

TEST_F(ShipTutorial, NoBoltWithoutAStallOrTent) {
    game->shipTutorialCount = 3;
    game->hud->resumeShipTutorial = true;
    TutorialController* t = start(false);
    // With no tent or stall on the map the run has no object to raise, and Next must cope with the
    // null and add no token.
    EXPECT_EQ(t->shipObject, nullptr);
    const std::size_t tokens = model()->tokenList->count();
    t->shipTutorialNextAction();
    EXPECT_EQ(t->shipObject, nullptr);
    EXPECT_EQ(model()->tokenList->count(), tokens);
}

TEST_F(ShipTutorial, BelowLevelFiveARunShowsNothingAndEndsAtItsFirstStep) {
    GameScoreDetails::getInstance()->setCurrentLevel(2);
    TutorialController* t = start(true);
    EXPECT_EQ(mask(), nullptr);
    EXPECT_EQ(t->getCharacter(), nullptr);
    // No Next is pressed here: the ticks alone end the run, and unlike a run that reaches step 4
    // it does not open the ship screen.
    tick(3);
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_FALSE(game->hud->shipTutorialMode);
    EXPECT_NE(game->getState(), GameStateShip);
    AutoreleasePool::shared().drain();
}
