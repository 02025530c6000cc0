#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cstdlib>
#include <string>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/Pilko.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "MiniGames/CannonGame/Classes/Trampoline.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"

namespace {

class LevelOneFlight : public MiniGameFixture {
protected:
    void save(const std::string& name) {
        const char* folder = std::getenv("TEMBOLARIA_SCREENSHOTS");
        const std::string path = (folder ? std::string(folder) + "/" : scratchDir()) + name;
        EXPECT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(path)) << path;
    }
};

// The packaged level 1 on a 960 x 640 window: the cannon fires the performer as a show does, it
// lands on the trampoline, bounces back up and scores.
TEST_F(LevelOneFlight, ThePerformerBouncesOnTheTrampolineAndFliesAgain) {
    useWindow(960, 640);
    makeWorld();
    world->levelNumber = 1;
    world->changeLevel(1);
    ASSERT_EQ(world->getTrampolines()->count(), 1u);
    ASSERT_FALSE(world->getBalloonRow(0)->empty()) << "level 1 strings balloons along the flight";

    // The shot: a new performer, the barrel's six firing frames, then the launch.
    world->addNewSpriteWithCoords(engine::Point(80, 119));
    step(20);
    b2Body* body = world->getPerformerBody();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->GetLinearVelocity().Length() * body->GetMass(), 6.5, 0.2);

    auto* trampoline = world->getTrampolines()->objectAtIndexAs<Trampoline>(0);
    int bounceFrame = -1;
    for (int frame = 0; frame < 360 && world->getPerformerBody(); ++frame) {
        step();
        if (bounceFrame < 0 && ScoreAndLevel::sharedGameLayer()->getCurrentScore() >= 10 &&
            world->getPerformerBody() && world->getPerformerBody()->GetLinearVelocity().y > 15) {
            bounceFrame = frame;
            break;
        }
    }
    ASSERT_GE(bounceFrame, 0) << "no bounce on the trampoline";
    EXPECT_GE(ScoreAndLevel::sharedGameLayer()->getCurrentScore(), 10);
    EXPECT_EQ(root->getScoreLabel()->getString(), std::to_string(ScoreAndLevel::sharedGameLayer()->getCurrentScore()));

    // Back up in the air over the level.
    step(20);
    ASSERT_NE(world->getPerformerBody(), nullptr);
    const float performerY = world->getPerformer()->getSprite()->getPositionY();
    EXPECT_GT(performerY, trampoline->getSprite()->getPositionY() + 100);
    stepFrames(1, 0);
    save("cannon-level1-bounce-960x640.png");
}

}  // namespace
