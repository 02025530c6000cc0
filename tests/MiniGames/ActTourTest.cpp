/*
 * Plays one act from the mode dialog to the score card, saving a PNG at six stages. Each stage
 * depends on the one before: taps pick the mode and the level, waits let the countdown and the
 * launch run, and the clock is then cut short to reach the last two pictures. Nodes to tap are
 * looked up by tag or child index, so renumbering them stops the walk.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cstdlib>
#include <string>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/LevelSelection.h"
#include "MiniGames/CannonGame/Classes/ScoreCard.h"
#include "engine/app/Director.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"
#include "shell/GameScoreDetails.h"

namespace {

// The act's screens drawn on a 960 x 640 window, one picture each, through the real touch path.
class ActTour : public MiniGameFixture {
protected:
    std::string shotPath(const std::string& name) const {
        const char* folder = std::getenv("TEMBOLARIA_SCREENSHOTS");
        // No slash is added after scratchDir(), so its path has to end in one.
        return (folder ? std::string(folder) + "/" : scratchDir()) + name;
    }
    void shoot(const std::string& name) {
        stepFrames(1, 1.0f / 60.0f);
        EXPECT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(shotPath(name))) << name;
    }
    // Taps the centre of a node, in window points.
    void tapOn(engine::Node* node) {
        // A fatal failure here leaves only this helper; the calling test goes on to its next line.
        ASSERT_NE(node, nullptr);
        const engine::Size s = node->getContentSize();
        const engine::Point at = node->convertToWorldSpace(engine::Point(s.width / 2, s.height / 2));
        tapAt(at.x, at.y);
    }
};

TEST_F(ActTour, ModeDialogCountdownFlightPhotoAndScoreCard) {
    useWindow(960, 640);
    installRecord({});
    GameScoreDetails::getInstance()->setTickets(100);
    makeLiveWorld();
    world->tutorialPending = 0;
    ASSERT_NE(world->levelSelection, nullptr);
    shoot("cannon-mode-dialog.png");
    tapOn(world->levelSelection->getDialog().menu->getChildByTag(9));  // PERFORMANCE
    tapOn(world->levelSelection->getDialog().menu->getChildByTag(3));  // PERFORM
    shoot("cannon-grid.png");
    engine::Node* cell = world->levelSelection->getScreenLayer()->getChildByTag(1000);
    ASSERT_NE(cell, nullptr);
    tapOn(cell->getChildren()[0]);
    EXPECT_EQ(world->levelSelection, nullptr);
    run(2.0f);
    shoot("cannon-countdown.png");
    run(2.8f);
    ASSERT_NE(world->getPerformerBody(), nullptr);
    shoot("cannon-flight.png");
    b2Body* body = world->getPerformerBody();
    // Without gravity or speed the performer hangs in place, so no landing cuts in while the last
    // second runs out.
    body->SetGravityScale(0);
    body->SetLinearVelocity(b2Vec2(0, 0));
    world->secondsLeft = 1;
    run(1.2f);
    shoot("cannon-photo.png");
    run(5.0f);
    ASSERT_NE(world->scoreCard, nullptr);
    shoot("cannon-score-card.png");
    // rfind limited to position 0 matches only at the start, so any amount may follow the prefix.
    EXPECT_EQ(world->scoreCard->getDialog().message->getString().rfind("You have earned ", 0), 0u);
}

}  // namespace
