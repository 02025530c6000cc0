#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cstdlib>
#include <string>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/LCannon.h"
#include "MiniGames/CannonGame/Classes/Pilko.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "MiniGames/CannonGame/Classes/Trampoline.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/nodes/Sprite.h"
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

// The packaged level 1: the cannon fires the performer as a show does, it lands on the trampoline
// where the level puts it, bounces back up and scores, at every width the game lays out for.
TEST_F(LevelOneFlight, ThePerformerBouncesOnTheTrampolineAndFliesAgain) {
    const int sizes[][2] = {{480, 320}, {800, 480}, {854, 480}, {960, 640}, {1024, 600}, {1280, 800}};
    for (const auto& size : sizes) {
        const std::string name = std::to_string(size[0]) + "x" + std::to_string(size[1]);
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        useWindow(size[0], size[1]);
        makeWorld();
        world->levelNumber = 1;
        world->secondsLeft = 60;
        world->changeLevel(1);
        ASSERT_EQ(world->getTrampolines()->count(), 1u);
        ASSERT_FALSE(world->getBalloonRow(0)->empty()) << "level 1 strings balloons along the flight";

        // The shot: the cannon walks in and fires, the barrel's six firing frames, then the launch.
        world->getCannon()->unHideCannon();
        for (int frame = 0; frame < 300 && !world->getPerformerBody(); ++frame) step();
        b2Body* body = world->getPerformerBody();
        ASSERT_NE(body, nullptr);
        EXPECT_NEAR(body->GetLinearVelocity().Length() * body->GetMass(), 6.5, 0.2);

        // Left alone, the first flight comes down on the trampoline and is thrown back up.
        auto* trampoline = world->getTrampolines()->objectAtIndexAs<Trampoline>(0);
        bool bounced = false;
        for (int frame = 0; frame < 360 && world->getPerformerBody() && !bounced; ++frame) {
            step();
            bounced = ScoreAndLevel::sharedGameLayer()->getCurrentScore() >= 10 && world->getPerformerBody() &&
                      world->getPerformerBody()->GetLinearVelocity().y > 15;
        }
        ASSERT_TRUE(bounced) << "no bounce on the trampoline";
        EXPECT_NEAR(world->getPerformer()->getSprite()->getPositionX(), trampoline->getSprite()->getPositionX(),
                    trampoline->getSprite()->getContentSize().width * 1.3f / 2);
        EXPECT_EQ(root->getScoreLabel()->getString(), std::to_string(ScoreAndLevel::sharedGameLayer()->getCurrentScore()));

        // Back up in the air over the level.
        step(20);
        ASSERT_NE(world->getPerformerBody(), nullptr);
        const float performerY = world->getPerformer()->getSprite()->getPositionY();
        EXPECT_GT(performerY, trampoline->getSprite()->getPositionY() + 100);
        stepFrames(1, 0);
        save("cannon-level1-bounce-" + name + ".png");
    }
}

}  // namespace
