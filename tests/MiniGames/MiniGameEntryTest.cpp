/*
 * Runs the whole application offscreen against a local server process and follows it from start-up
 * into the cannon act. The test prepares server, folders and engine, then hands app.run a step
 * function that watches the game state, asks for the splash once the circus is reached, and saves
 * one picture of the splash and one of the act. That function ends the run by returning false,
 * either after the second picture or when the frame budget is spent. The checks after the run tell
 * which stage was reached.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "host/java/DesktopJava.h"
#include "net/Network.h"
#include "screens/UILayer.h"
#include "shell/GameApplication.h"
#include "shell/GameController.h"
#include "support/DevServerProcess.h"
#include "support/EngineFixture.h"
#include "support/ReturningPlayer.h"

namespace {

namespace fs = std::filesystem;

// The whole game, headless against the local server, from the start-up to the circus map; then
// the tent offer's OK asks for the mini-game splash, as the dialog does.
class MiniGameEntry : public EngineFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void TearDown() override {
        // Asked for only if there is one, since a run that ended early may never have created it.
        if (GameController::hasInstance()) GameController::destroyInstance();
        ScoreAndLevel::destroyInstance();
        MiniGameController::destroyInstance();
        UILayer::destroyInstance();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        DesktopJava::getInstance().uninstall();
        // The director is shared by all tests of the process, so a pause left on would carry over
        // to the next.
        engine::Director::getInstance()->resume();
        EngineFixture::TearDown();
    }
    std::string shotPath(const std::string& name) const {
        // The variable's folder gets a slash added; scratchDir is joined as it is, so it must
        // already end with one.
        const char* folder = std::getenv("TEMBOLARIA_SCREENSHOTS");
        return (folder ? std::string(folder) + "/" : scratchDir()) + name;
    }
};

TEST_P(MiniGameEntry, TheTentOfferLeadsToTheSplashThenTheHudOverThePlayfield) {
    const auto [width, height] = GetParam();
    const std::string root = scratchDir();
    DevServerProcess server;
    ASSERT_TRUE(server.start({"--content", TEMBOLARIA_BINARY_DIR "/package", "--data", root + "server"}));

    DesktopJava& java = DesktopJava::getInstance();
    java.setCacheFolder(root + "cache");
    java.setCloudFolder(root + "cloud");
    java.setPackageFolder(TEMBOLARIA_BINARY_DIR "/package");
    // The package and cache folders, the server address and the save below are all in place before
    // app.run, because the start-up is what uses them.
    engine::FileUtils::getInstance()->setPackagePath(java.getPackageFolder());
    engine::FileUtils::getInstance()->setWritablePath(java.getCacheFolder());
    Network::sharedInstance()->setServerAddress(server.url());
    ASSERT_TRUE(java.install());
    ASSERT_TRUE(engine::Director::getInstance()->initOffscreen(width, height));
    // A returning player past the first-city tutorial, so the tent offer stands on the plain circus.
    ASSERT_TRUE(ReturningPlayer::writeSave(root + "cache", engine::Clock::nowMicros() / 1000));

    const std::string tag = std::to_string(width) + "x" + std::to_string(height);
    // Clock time in microseconds at which the splash was asked for; -1 means the circus has not
    // been reached yet.
    std::int64_t entered = -1;
    bool splashSaved = false, hudSaved = false;
    // An upper bound of 2000 frames, so a start-up that hangs ends in failed checks instead of
    // running forever.
    auto frames = engine::Application::headlessFrames(2000);
    GameApplication app;
    const int code = app.run([&] {
        if (hudSaved || !frames()) return false;
        // The first steps can come before the game controller exists; they just let the run go on.
        if (!GameController::hasInstance()) return true;
        GameController* game = GameController::getInstance();
        const std::int64_t now = engine::Clock::nowMicros();
        // The entered < 0 test makes the request happen once, so a later return to the circus
        // would not start the act again.
        if (entered < 0 && game->getState() == GameStateCircus) {
            game->setState(GameStateMiniGameSplash);
            entered = now;
        }
        engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
        // The renderer holds the frame drawn last, which is the one of the time before this step.
        if (entered >= 0 && !splashSaved && now - entered >= 1'000'000) {
            EXPECT_NE(game->miniGameLayer->getSplash(), nullptr);
            EXPECT_TRUE(renderer->savePNG(shotPath("cannon-splash-" + tag + ".png")));
            splashSaved = true;
        }
        // Five seconds after the request the splash must have gone and the act taken over. Saving
        // this picture ends the run at the next step.
        if (entered >= 0 && now - entered >= 5'000'000) {
            EXPECT_EQ(game->getState(), GameStateMiniGame);
            EXPECT_EQ(game->miniGameLayer->getSplash(), nullptr);
            EXPECT_TRUE(renderer->savePNG(shotPath("cannon-hud-" + tag + ".png")));
            hudSaved = true;
        }
        return true;
    });
    server.stop();
    EXPECT_EQ(code, 0);
    // Checked before the pictures, so a start-up that stalled is reported as such.
    ASSERT_GE(entered, 0) << "the circus map was never reached";
    EXPECT_TRUE(splashSaved);
    EXPECT_TRUE(hudSaved);
    // The log gives states as numbers: the first change is the circus to the splash, the second
    // the splash to the act.
    EXPECT_TRUE(logContains("state 2 -> 10"));
    EXPECT_TRUE(logContains("state 10 -> 4"));
    EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 60.0);
}

// Each size goes through the complete run, and the size in the picture names keeps the two sets
// apart.
INSTANTIATE_TEST_SUITE_P(Sizes, MiniGameEntry, ::testing::Values(std::make_pair(960, 640), std::make_pair(480, 320)));

}  // namespace
