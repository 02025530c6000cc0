/*
 * Runs actions on sprites in a running scene, moves time on by stepping frames of a chosen length,
 * and reads the sprites in between. A table covers the interval actions, each sampled halfway and
 * at its end; separate tests cover easing, instant actions, self-removal and frame animation.
 * Actions advance with the stepped frames, so the expected values follow from the sum of the steps
 * and not from real time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/actions/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/app/Director.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/nodes/Scene.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/actions/TintBy.h"
#include "engine/actions/TintTo.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Gives each test a fresh sprite in a scene that is already running. Both pointers are borrowed:
// the scene holds the sprite, so a test that takes it out must retain it first.
class NodeActionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = Sprite::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Sprite* node = nullptr;
};

// What one action leaves halfway and at its end, starting from a node at (10, 20), scale 1,
// rotation 350, opacity 200, colour (100, 100, 100).
struct Case {
    const char* name;
    // Builds the action when its turn comes. Actions made in advance would belong to the
    // autorelease pool, which lets go of them when a frame ends, before the later cases run.
    std::function<Action*()> make;
    // Picks the one value the case is about and turns it into a float, so positions, angles and
    // colour bytes share one check.
    std::function<float(Node*)> read;
    // Expected after 0.5 s and, in the next field, after 1 s, so the actions in the table must
    // last exactly one second.
    float half;
    float end;
};

TEST_F(NodeActionTest, IntervalActionsReachTheirValuesOverTheirDuration) {
    // Most rows go from the node's starting value: MoveBy is at 20 + 10 / 2 = 25 halfway. The
    // fades in and out ignore the opacity of 200 and use the full range, hence 128 for both.
    // RotateTo ends at 370 because the angle is not wrapped back to 10. JumpBy adds its peak to
    // the path: 20 + 5 + 40 = 65. EaseIn covers 0.5 squared of 40, so 10 + 10 = 20.
    const Case cases[] = {
        {"MoveTo", [] { return MoveTo::create(1, Point(30, 0)); }, [](Node* n) { return n->getPositionX(); }, 20, 30},
        {"MoveBy", [] { return MoveBy::create(1, Point(0, 10)); }, [](Node* n) { return n->getPositionY(); }, 25, 30},
        {"ScaleTo", [] { return ScaleTo::create(1, 3); }, [](Node* n) { return n->getScaleX(); }, 2, 3},
        {"ScaleBy", [] { return ScaleBy::create(1, 1, 5); }, [](Node* n) { return n->getScaleY(); }, 3, 5},
        // The short way from 350 to 10 goes forward through 360.
        {"RotateTo", [] { return RotateTo::create(1, 10); }, [](Node* n) { return n->getRotation(); }, 360, 370},
        {"RotateBy", [] { return RotateBy::create(1, -90); }, [](Node* n) { return n->getRotation(); }, 305, 260},
        {"FadeTo", [] { return FadeTo::create(1, 100); }, [](Node* n) { return float(n->getOpacity()); }, 150, 100},
        {"FadeIn", [] { return FadeIn::create(1); }, [](Node* n) { return float(n->getOpacity()); }, 128, 255},
        {"FadeOut", [] { return FadeOut::create(1); }, [](Node* n) { return float(n->getOpacity()); }, 128, 0},
        {"TintTo", [] { return TintTo::create(1, 200, 0, 0); }, [](Node* n) { return float(n->getColor().r); }, 150, 200},
        {"TintBy", [] { return TintBy::create(1, 0, -100, 0); }, [](Node* n) { return float(n->getColor().g); }, 50, 0},
        // One hop 40 high peaks halfway, on top of the straight path.
        {"JumpBy", [] { return JumpBy::create(1, Point(0, 10), 40, 1); }, [](Node* n) { return n->getPositionY(); }, 65, 30},
        {"JumpTo", [] { return JumpTo::create(1, Point(50, 20), 40, 2); }, [](Node* n) { return n->getPositionX(); }, 30, 50},
        // Eased in with rate 2: a quarter of the way at half time.
        {"EaseIn", [] { return EaseIn::create(MoveBy::create(1, Point(40, 0)), 2); }, [](Node* n) { return n->getPositionX(); }, 20, 50},
        {"EaseOut", [] { return EaseOut::create(MoveBy::create(1, Point(40, 0)), 2); }, [](Node* n) { return n->getPositionX(); }, 10 + 40 * std::sqrt(0.5f), 50},
        {"EaseInOut", [] { return EaseInOut::create(MoveBy::create(1, Point(40, 0)), 3); }, [](Node* n) { return n->getPositionX(); }, 30, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the starting state, since the cases share one node and a failed one could
        // leave an action running into the next.
        node->stopAllActions();
        node->setPosition(10, 20);
        node->setScale(1);
        node->setRotation(350);
        node->setOpacity(200);
        node->setColor(Color3B(100, 100, 100));
        node->runAction(c.make());
        stepFrames(1, 0.5f);
        // The wide tolerance lets opacity and colour, kept as whole numbers, round either way:
        // half of 255 is 127.5. At the end the value must be met closely.
        EXPECT_NEAR(c.read(node), c.half, 1.0f);
        stepFrames(1, 0.5f);
        EXPECT_NEAR(c.read(node), c.end, 1e-3f);
        // A finished action has to be taken off the node as well, not just stop changing it.
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(NodeActionTest, EaseInFollowsThePowerOfItsRate) {
    // Fraction f of the time covers f to the power of the rate of the way.
    node->setPosition(0, 0);
    // The step of 0.6 s out of 2 s gives f = 0.3, and 0.3 to the power of 2.5 is about 0.049. The
    // node is then near 4.9, where steady movement would have reached 30.
    node->runAction(EaseIn::create(MoveTo::create(2, Point(100, 0)), 2.5f));
    stepFrames(1, 0.6f);
    EXPECT_NEAR(node->getPositionX(), 100 * std::pow(0.3f, 2.5f), 1e-3);
}

TEST_F(NodeActionTest, InstantActionsAndTagsInSequences) {
    // Hidden at the start, so that finding it visible in the callback proves Show ran before it.
    node->setVisible(false);
    bool visibleAtCall = false;
    Action* seq = Sequence::create(Show::create(), Place::create(Point(7, 8)),
                                   CallFunc::create([&] { visibleAtCall = node->isVisible(); }), DelayTime::create(1),
                                   Hide::create());
    // The tag belongs to the whole sequence, so stopping by tag also drops the steps that have not
    // run yet.
    seq->setTag(42);
    node->runAction(seq);
    EXPECT_EQ(node->getActionByTag(42), seq);
    // One short frame runs the three instant actions and gets into the delay, 0.1 s of 1 s.
    stepFrames(1, 0.1f);
    EXPECT_TRUE(visibleAtCall);
    EXPECT_EQ(node->getPosition(), Point(7, 8));
    node->stopActionByTag(42);
    EXPECT_EQ(node->getActionByTag(42), nullptr);
    // Two more seconds are well past the delay, so a sequence that was still running would have
    // hidden the node by now.
    stepFrames(2, 1);
    EXPECT_TRUE(node->isVisible());  // the Hide never ran
}

TEST_F(NodeActionTest, RemoveSelfEndsTheNodesActionsAndTimers) {
    // The scene's reference goes when the node removes itself; without this one the checks below
    // could read a destroyed sprite.
    node->retain();
    node->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create()));
    // This action never finishes by itself, so a count of zero afterwards shows that the removal
    // stopped it.
    node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    stepFrames(2, 0.5f);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->release();
}

TEST_F(NodeActionTest, AnimateShowsFramesInTurnAndCanRestoreThePicture) {
    Texture2D* t = Texture2D::createWithColor(Color4B(255, 255, 255, 255), 30, 10);
    std::vector<SpriteFrame*> frames;
    // Cuts the strip of 30 by 10 into three frames starting at x 0, 10 and 20, so the x of a
    // sprite's texture rectangle tells which frame is showing.
    for (int i = 0; i < 3; ++i) frames.push_back(SpriteFrame::createWithTexture(t, Rect(i * 10.0f, 0, 10, 10)));
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.2f);
    AnimationCache::getInstance()->addAnimation(animation, "walk");
    EXPECT_EQ(AnimationCache::getInstance()->animationByName("walk"), animation);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.6f);

    // The 5 by 5 rectangle matches none of the frames, so the original picture can be recognised
    // when it is restored.
    Sprite* s = Sprite::createWithTexture(t, Rect(0, 0, 5, 5));
    scene->addChild(s);
    s->runAction(Animate::create(animation));
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
        stepFrames(1, 0.2f);
        xs.push_back(s->getTextureRect().origin.x);
    }
    // Read after each step: at 0.2 s the second frame is up, at 0.4 s the third. At 0.6 s the
    // animation is over and the last frame stays, as restoring is not switched on yet.
    EXPECT_EQ(xs, (std::vector<float>{10, 20, 20}));

    animation->setRestoreOriginalFrame(true);
    animation->setLoops(2);
    // The first run left the last frame showing; the picture has to be set again before the action
    // starts, as that is what it will restore.
    s->setTextureRect(Rect(0, 0, 5, 5));
    Animate* twice = Animate::create(animation);
    EXPECT_FLOAT_EQ(twice->getDuration(), 1.2f);
    s->runAction(twice);
    // One loop takes 0.6 s, so 0.7 s is 0.1 s into the second one.
    stepFrames(1, 0.7f);
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 10, 10));  // second loop, first frame
    stepFrames(1, 0.6f);
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 5, 5));  // over: the picture from before is back
    // The cache is shared by the whole program; dropping it keeps "walk" out of the tests that
    // follow.
    AnimationCache::destroyInstance();
}

TEST_F(NodeActionTest, ReversedAnimateShowsTheFramesLastToFirst) {
    Texture2D* t = Texture2D::createWithColor(Color4B(255, 255, 255, 255), 30, 10);
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 3; ++i) frames.push_back(SpriteFrame::createWithTexture(t, Rect(i * 10.0f, 0, 10, 10)));
    Animate* forward = Animate::create(Animation::createWithSpriteFrames(frames, 0.2f));
    Animate* back = forward->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 0.6f);
    // reverse() has to work on its own list of frames, because the forward action still plays the
    // first one in its order.
    EXPECT_EQ(forward->getAnimation()->getFrames().front()->getRect().origin.x, 0);  // untouched
    Sprite* s = Sprite::createWithTexture(t, Rect(0, 0, 5, 5));
    scene->addChild(s);
    s->runAction(RepeatForever::create(Sequence::create(forward, back)));
    std::vector<float> xs;
    for (int i = 0; i < 7; ++i) {
        // Read before each step, so the samples fall at 0, 0.2 and so on up to 1.2 s. The 20 comes
        // twice because the reversed half starts at 0.6 s with the frame the forward half ended
        // on; the 0 comes twice because the next round starts at 1.2 s.
        xs.push_back(s->getTextureRect().origin.x);
        stepFrames(1, 0.2f);
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 10, 20, 20, 10, 0, 0}));
}

}  // namespace
