/*
 * Exercises the director's scene stack, its sizes and coordinate conversions, and drawing to an
 * offscreen target or a window. Once a first scene runs, a scene change is a request that the next
 * step carries out, so the tests ask for a change, step one frame, then compare the running scene,
 * the stack count and a log written by the scenes' own hooks. Drawing is checked from a frame hook
 * that reads pixels back within the same step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class NamedScene : public Scene {
public:
    // Sets the log before handing the scene out, because the hooks write through log_, which is
    // null until then. The caller owns no reference after autorelease, so the director has to take
    // the scene before the pool drains.
    static NamedScene* make(std::vector<std::string>* log, const std::string& name) {
        auto* s = new NamedScene();
        s->init();
        s->log_ = log;
        s->name_ = name;
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back("enter " + name_);
    }
    void onExit() override {
        // Logged ahead of the base call, the reverse of onEnter, so what the base class does on
        // entering and leaving falls between the two entries.
        log_->push_back("exit " + name_);
        Scene::onExit();
    }
    void cleanup() override {
        log_->push_back("cleanup " + name_);
        Scene::cleanup();
    }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

class DirectorSceneTest : public EngineFixture {
protected:
    void TearDown() override {
        Director::getInstance()->reset();  // scenes still running log into `log` as they leave
        EngineFixture::TearDown();
    }
    std::vector<std::string> log;
};

TEST_F(DirectorSceneTest, FirstSceneStartsAtOnceLaterOnesAtTheNextStep) {
    Director* d = Director::getInstance();
    Scene* a = NamedScene::make(&log, "a");
    d->runWithScene(a);
    EXPECT_EQ(d->getRunningScene(), a);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a"}));

    Scene* b = NamedScene::make(&log, "b");
    d->replaceScene(b);
    EXPECT_EQ(d->getRunningScene(), a);  // the caller's callback finishes in the old scene
    stepFrames(1, 0.016f);
    EXPECT_EQ(d->getRunningScene(), b);
    EXPECT_EQ(d->sceneCount(), 1u);
    // The old scene exits before the new one enters, and its cleanup waits until the new scene is
    // in place.
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b", "cleanup a"}));

    log.clear();
    Scene* c = NamedScene::make(&log, "c");
    d->pushScene(c);
    stepFrames(1, 0.016f);
    EXPECT_EQ(d->getRunningScene(), c);
    EXPECT_EQ(d->sceneCount(), 2u);
    d->popScene();
    stepFrames(1, 0.016f);
    EXPECT_EQ(d->getRunningScene(), b);
    // A pushed-over scene stays on the stack: b exits without a cleanup and can enter again. The
    // popped c does get its cleanup, after b is back.
    EXPECT_EQ(log, (std::vector<std::string>{"exit b", "enter c", "exit c", "enter b", "cleanup c"}));
    EXPECT_FALSE(d->isEnded());
    // b is the last scene on the stack, so popping it leaves nothing to run and the next step ends
    // the director.
    d->popScene();
    stepFrames(1, 0.016f);
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_TRUE(d->isEnded());
}

TEST_F(DirectorSceneTest, WindowSizeComesFromTheTargetOrTheDesignSize) {
    Director* d = Director::getInstance();
    EXPECT_EQ(d->getWinSize(), Size(960, 640));  // headless without a target
    ASSERT_TRUE(d->initOffscreen(480, 320));
    EXPECT_EQ(d->getWinSize(), Size(480, 320));
    EXPECT_EQ(d->getVisibleSize(), Size(480, 320));
    EXPECT_EQ(d->getVisibleOrigin(), Point(0, 0));
    d->setDesignResolutionSize(960, 640);
    // With a design size set, layout units and pixels part: the window size becomes 960 by 640
    // while the target keeps its 480 by 320 pixels.
    EXPECT_EQ(d->getWinSize(), Size(960, 640));
    EXPECT_EQ(d->getWinSizeInPixels(), Size(480, 320));
    // The y axis flips within the design height, not the pixel height: 640 - 40 = 600, and 640 -
    // 600 = 40 on the way back.
    EXPECT_EQ(d->convertToGL(Point(10, 40)), Point(10, 600));
    EXPECT_EQ(d->convertToUI(Point(10, 600)), Point(10, 40));
    d->setContentScaleFactor(2);
    EXPECT_FLOAT_EQ(d->getContentScaleFactor(), 2);
}

TEST_F(DirectorSceneTest, StepDrawsTheRunningSceneBeforeTheFrameHook) {
    Director* d = Director::getInstance();
    ASSERT_TRUE(d->initOffscreen(16, 16));
    Scene* s = Scene::create();
    LayerColor* fill = LayerColor::create(Color4B(0, 200, 0, 255));
    s->addChild(fill);
    d->runWithScene(s);
    Color4B seenByHook;
    // The hook runs inside step, so the centre pixel of the 16 by 16 target holds this frame's
    // fill only if the scene was drawn first.
    d->setFrameRenderer([&] { seenByHook = d->getRenderer()->readPixel(8, 8); });
    stepFrames(1, 0.016f);
    EXPECT_EQ(seenByHook, Color4B(0, 200, 0, 255));
    fill->setColor(Color3B(0, 0, 200));
    stepFrames(1, 0.016f);
    EXPECT_EQ(seenByHook, Color4B(0, 0, 200, 255));
}

TEST_F(DirectorSceneTest, WindowTargetDrawsWithTheSameCode) {
    Director* d = Director::getInstance();
    // Tests run on SDL's dummy video driver; a machine without any video gives a result, not a crash.
    if (!d->initWindow("test", 32, 32)) GTEST_SKIP() << "no video device";
    EXPECT_FALSE(d->getRenderer()->isOffscreen());
    EXPECT_EQ(d->getWinSize(), Size(32, 32));
    Scene* s = Scene::create();
    // The layer covers the left 16 of 32 columns, so x = 4 falls inside it and x = 28 shows the
    // black background.
    s->addChild(LayerColor::create(Color4B(200, 0, 0, 255), 16, 32));
    d->runWithScene(s);
    Color4B left, right;
    d->setFrameRenderer([&] {
        left = d->getRenderer()->readPixel(4, 16);
        right = d->getRenderer()->readPixel(28, 16);
    });
    stepFrames(1, 0.016f);
    EXPECT_EQ(left, Color4B(200, 0, 0, 255));
    EXPECT_EQ(right, Color4B(0, 0, 0, 255));
}

}  // namespace
