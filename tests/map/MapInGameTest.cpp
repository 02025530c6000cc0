/*
 * Runs the map model against the game's own controller, alert queue and tutorial instead of a
 * recording host; sound and Java are still recorded. Taps go straight to the model's touch handler
 * in map coordinates, past the dispatcher, pan and zoom. The tests then read the queue, the
 * model's offer and the tutorial's fields. These are shared singletons, so TearDown() has to empty
 * and destroy them between tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "alerts/AlertViewController.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "map/BaseGameLayer.h"
#include "map/DecorGameObject.h"
#include "map/MapLayer.h"
#include "progress/TutorialController.h"
#include "catalogue/ExpansionEntity.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "support/EngineFixture.h"
#include "support/RecordingJava.h"
#include "support/RecordingSound.h"

using namespace engine;

namespace {

// Carries fixed prices in its own fields, so the base class can be given an empty dictionary.
class PricedExpansion : public ExpansionEntity {
public:
    PricedExpansion(int tickets, int bananas) : ExpansionEntity(Dictionary::create()), tickets(tickets), bananas(bananas) {}
    int getCostInTickets() const override { return tickets; }
    int getCostInBananas() const override { return bananas; }
    int tickets, bananas;
};

// The map with the game's own root scene, HUD, dialog queue and tutorial controller behind it.
class MapInGameTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        useRecordingSound();
        java = RecordingJava::install();
        java->setAnswer("getExternalPath", cacheDir());
        game = GameController::getInstance();
        // Writes the field and does not go through setState(), so a test starts in the circus
        // without running a change of state.
        game->state = GameStateCircus;
    }
    void TearDown() override {
        // The queue is emptied while the controller still exists, and Java's recorder stays until
        // controller and model are gone.
        AlertViewController::clearQueue();
        GameController::destroyInstance();
        MapLayer::destroyInstance();
        java->uninstall();
        EngineFixture::TearDown();
    }
    void tapTile(int row, int col) {
        const Point p = MapLayer::getInstance()->getXY(row, col);
        MapLayer::getInstance()->gameModeTouchEvents(p.x + 32, p.y + 16);
    }
    std::shared_ptr<RecordingJava> java;
    GameController* game = nullptr;
};

}  // namespace

TEST_F(MapInGameTest, ExpansionOfferReadsTheCataloguePricesAndNeverPastTheList) {
    Array* records = game->getExpansionEntitysArray();
    ASSERT_NE(records, nullptr);
    for (int i = 0; i < 2; ++i) {
        // Record 0 costs 500 tickets and 3 bananas, record 1 costs 1000 and 6, so the prices in
        // the offer tell which record was read.
        auto* record = new PricedExpansion(500 * (i + 1), 3 * (i + 1));
        records->addObject(record);
        record->release();
    }
    MapLayer* model = MapLayer::getInstance();
    model->expandLMap();
    tapTile(25, 15);  // record 2: beyond the two records
    // A tap on a patch without a record must queue nothing; the next tap then accounts for the
    // single alert.
    EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());
    tapTile(25, 5);  // record 1
    EXPECT_EQ(AlertViewController::alertQueueSize(), 1u);
    EXPECT_EQ(model->offerDictionary->stringForKey("EXP_TICKETS"), "1000");
    EXPECT_EQ(model->offerDictionary->stringForKey("EXP_BANANAS"), "6");
    // The patch name counts from 1, so record 1 is "Patch 2".
    EXPECT_EQ(model->offerDictionary->stringForKey("EXP_PATCH"), "Patch 2");
}

TEST_F(MapInGameTest, ShipTapAtTheShipTutorialsFourthStepEndsIt) {
    GameScoreDetails::getInstance()->setCurrentLevel(6);
    TutorialController* tutorial = TutorialController::create();
    tutorial->shipTutorialStep = 4;
    MapLayer::getInstance()->setTutorialController(tutorial);
    MapLayer::getInstance()->gameModeTouchEvents(2100, 1100);
    EXPECT_TRUE(tutorial->endOnNextStep);
    // The run ended at once: the map model holds no controller.
    EXPECT_EQ(MapLayer::getInstance()->getTutorialController(), nullptr);
    // The same tap also opens the ship screen, besides ending the tutorial.
    EXPECT_EQ(game->getState(), GameStateShip);
    // Also clears the controller when an expectation above has failed, since EXPECT does not leave
    // the test.
    MapLayer::getInstance()->setTutorialController(nullptr);
}

TEST_F(MapInGameTest, TutorialTapTargetIsTheOnlyObjectThatReacts) {
    // Counts the touches that reach the object in place of the usual reaction.
    struct Tapped : DecorGameObject {
        Tapped() : DecorGameObject(1, 1, "o300", "") {}
        int taps = 0;
        void touchUpdate() override { ++taps; }
    };
    auto* target = new Tapped();
    target->setContentSize(Size(100, 100));
    target->setPosition(Point(1000, 500));
    BaseGameLayer::getLayer()->addChild(target, 6);
    MapLayer::getInstance()->objectList->addObject(target);
    TutorialController* tutorial = TutorialController::create();
    MapLayer::getInstance()->setTutorialController(tutorial);
    // This is the middle of the object: 1000 + 50 and 500 + 50. With a controller set but no
    // target named, even a direct hit is ignored.
    MapLayer::getInstance()->gameModeTouchEvents(1050, 550);
    EXPECT_EQ(target->taps, 0);
    // Naming the target is the one change before the same tap is sent again, so it alone explains
    // the count of 1.
    tutorial->tapTargetObject = target;
    MapLayer::getInstance()->gameModeTouchEvents(1050, 550);
    EXPECT_EQ(target->taps, 1);
    MapLayer::getInstance()->setTutorialController(nullptr);
    // The test's own reference from new kept taps readable until here. It is given up after the
    // controller that points at the object has been taken off the model.
    target->release();
}
