/*
 * Drives the game's root layer through its life: the splash, the sprite sheets that follow it, the
 * pause menu, the countdown and the photo. The fixture owns the root, the world and the recorded
 * sound and log. Time moves only when a test steps frames of 1/60 s, so a delay is checked by
 * counting frames on both sides of it. Tests about the splash or the sheets start from makeRoot,
 * the others from makeWorld, which also provides the world. The director and the frame cache are
 * shared objects, so what one step leaves in them is visible to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "MiniGameFixture.h"
#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/LevelSelection.h"
#include "MiniGames/CannonGame/Classes/PauseScreenMenu.h"
#include "engine/app/Director.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"

namespace {

class RootLayer : public MiniGameFixture {
protected:
    engine::Director* director() { return engine::Director::getInstance(); }
};

TEST_F(RootLayer, SplashAndTitleFitTheWindow) {
    // The 480 row keeps scale 1; the wider ones scale against 960 x 640, so 800 x 480 gives 0.833
    // by 0.75. Title sizes are width times 0.05833 at 480 and 800 (46.664), but at 1280 the factor
    // is 0.038664, which gives 49.48992.
    const struct {
        int width, height;
        float scaleX, scaleY, titleSize, subtitleSize, boxHeight;
    } cases[] = {{480, 320, 1, 1, 0.05833f * 480, 0.039833f * 480, 85},
                 {800, 480, 800.0f / 960, 480.0f / 640, 46.664f, 31.8664f, 50},
                 {1280, 800, 1280.0f / 960, 800.0f / 640, 49.48992f, 30.548992f, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // gtest sets the fixture up once per test, so each case after the first would inherit the
        // last root. The window size is set before makeRoot because the splash is checked without
        // any later layout step.
        TearDown();
        SetUp();
        useWindow(c.width, c.height);
        makeRoot();
        engine::Sprite* splash = root->getSplash();
        ASSERT_NE(splash, nullptr);
        EXPECT_FLOAT_EQ(splash->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(splash->getScaleY(), c.scaleY);
        EXPECT_FLOAT_EQ(splash->getPositionX(), c.width / 2.0f);
        EXPECT_EQ(splash->getZOrder(), 15);
        ASSERT_EQ(splash->getChildrenCount(), 2u);
        auto* title = dynamic_cast<engine::Label*>(splash->getChildren()[0]);
        auto* subtitle = dynamic_cast<engine::Label*>(splash->getChildren()[1]);
        ASSERT_TRUE(title && subtitle);
        EXPECT_EQ(title->getString(), "Pilko");
        EXPECT_EQ(subtitle->getString(), "as the Striped \n Cannonball");
        EXPECT_NEAR(title->getFontSize(), c.titleSize, 1e-3);
        EXPECT_NEAR(subtitle->getFontSize(), c.subtitleSize, 1e-3);
        EXPECT_FLOAT_EQ(title->getDimensions().height, c.boxHeight);
        EXPECT_FLOAT_EQ(title->getRotation(), -23);
        EXPECT_EQ(root->getWorld(), nullptr) << "the sheets come a second later";

        // 61 frames make 1.017 s, one frame more than the second itself, so rounding in the summed
        // frame times cannot leave the delay unfinished.
        stepFrames(61, 1.0f / 60);
        ASSERT_NE(root->getWorld(), nullptr);
        EXPECT_TRUE(root->getWorld()->showOver);
        const bool large = c.width > 480;
        // Exactly one of the two sheets may be loaded: the large one above a width of 480, the
        // small one at 480.
        EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->frameNamesForFile(FlashFile::texturePlist(large)).empty());
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->frameNamesForFile(FlashFile::texturePlist(!large)).empty());
        const float pauseX = root->getPauseButtonMenu()->getChildren()[0]->getPositionX();
        // Both branches follow one rule, since 19 x 480 / 20 - 3 is 453 as well; a width of 800
        // gives 757.
        EXPECT_FLOAT_EQ(pauseX, c.width == 480 ? 453.0f : 19.0f * c.width / 20 - 3);
        EXPECT_FLOAT_EQ(root->getOffScreenIndicator()->getPositionX(), 19.0f * c.width / 20 - 3);
    }
}

TEST_F(RootLayer, LeavingDropsTheFramesOfTheSheetsItAdded) {
    useWindow(960, 640);
    makeRoot();
    // Called directly, this skips the one-second wait.
    root->loadSpriteSheets();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    ASSERT_NE(frames->spriteFrameByName("Wall.1.png"), nullptr);
    ASSERT_NE(frames->spriteFrameByName("ballon.png"), nullptr);
    root->removeFromParentAndCleanup(true);
    root = nullptr;
    stepFrames(2, 1.0f / 60);
    EXPECT_TRUE(logContains("MiniGame::FlashFile::~FlashFile"));
    EXPECT_EQ(frames->spriteFrameByName("Wall.1.png"), nullptr);
    EXPECT_EQ(frames->spriteFrameByName("ballon.png"), nullptr);
}

TEST_F(RootLayer, PauseOnlyDuringAShow) {
    makeWorld();
    // Over: the button does nothing, the return from the background resumes.
    world->showOver = true;
    root->pauseScreen();
    EXPECT_FALSE(director()->isPaused());
    // Pausing by hand puts the director in the state the game has when it returns from the
    // background.
    director()->pause();
    root->createPauseScreen();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(root->getPauseMenu(), nullptr);

    // The level selection open: neither opens the menu.
    world->showOver = false;
    world->menuSelect();
    root->pauseScreen();
    root->createPauseScreen();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(root->getPauseMenu(), nullptr);
    // With the selection gone its block is lifted, and the same pauseScreen call now opens the
    // menu.
    engine::safeRelease(world->levelSelection);

    // A show: the button toggles, the return opens the menu once and keeps it.
    root->pauseScreen();
    EXPECT_TRUE(director()->isPaused());
    ASSERT_NE(root->getPauseMenu(), nullptr);
    EXPECT_FALSE(root->getPauseButtonMenu()->isVisible());
    // This pointer outlives the root's own. It may be read after the menu closes only as long as
    // no frame is stepped in between.
    PauseScreenMenu* menu = root->getPauseMenu();
    root->createPauseScreen();
    EXPECT_EQ(root->getPauseMenu(), menu);
    root->pauseScreen();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(root->getPauseMenu(), nullptr);
    EXPECT_TRUE(root->getPauseButtonMenu()->isVisible());
    EXPECT_FALSE(menu->isRunning()) << "still alive until the frame ends, as inside its own handler";
    root->createPauseScreen();
    EXPECT_TRUE(director()->isPaused());
    EXPECT_NE(root->getPauseMenu(), nullptr);
}

TEST_F(RootLayer, CountdownLabelAndEndOfShow) {
    makeWorld();
    root->cannonShootTimer(3);
    EXPECT_TRUE(root->getCentreLabel()->isVisible());
    EXPECT_EQ(root->getCentreLabel()->getString(), "3");
    root->cannonShootTimer(4);
    EXPECT_EQ(root->getCentreLabel()->getString(), "FIRE!");
    // The label lasts one second: after 59 frames (0.983 s) it still shows, after 61 (1.017 s) it
    // is hidden.
    stepFrames(59, 1.0f / 60);
    EXPECT_TRUE(root->getCentreLabel()->isVisible());
    stepFrames(2, 1.0f / 60);
    EXPECT_FALSE(root->getCentreLabel()->isVisible());
    // While the end-of-show label is visible the countdown leaves its label alone. The text stays
    // "FIRE!" instead of turning to "2", so the call changes neither visibility nor string.
    root->getEndOfShowLabel()->setVisible(true);
    root->cannonShootTimer(2);
    EXPECT_FALSE(root->getCentreLabel()->isVisible());
    EXPECT_EQ(root->getCentreLabel()->getString(), "FIRE!");
}

TEST_F(RootLayer, ThePhotoFlashesSpinsAndGoes) {
    makeWorld();
    root->getPerfectPose(world);
    ASSERT_NE(root->getChildByTag(104), nullptr);
    EXPECT_EQ(root->getChildByTag(105), nullptr);
    stepFrames(46, 1.0f / 60);  // 0.767 s: the flash has faded, the photo is up
    engine::Node* photo = root->getChildByTag(105);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getZOrder(), 2);
    EXPECT_TRUE(sound->count("playEffect") >= 1);
    // 66 frames, or 1.1 s, have passed: the spin has ended on one full turn at normal size.
    stepFrames(20, 1.0f / 60);
    EXPECT_NEAR(photo->getRotation(), 360, 1e-3);
    EXPECT_FLOAT_EQ(photo->getScale(), 1.0f);
    stepFrames(60, 1.0f / 60);  // 2.1 s in all: still up
    // From here the photo is looked up by tag, because the old pointer may no longer be valid once
    // the photo has been removed.
    EXPECT_NE(root->getChildByTag(105), nullptr);
    stepFrames(10, 1.0f / 60);  // 2.27 s: 0.75 + 1.5 have passed
    EXPECT_EQ(root->getChildByTag(104), nullptr);
    EXPECT_EQ(root->getChildByTag(105), nullptr);
    EXPECT_TRUE(logContains("MiniGame::GameWorld::resumeTheAction"));
}

}  // namespace
