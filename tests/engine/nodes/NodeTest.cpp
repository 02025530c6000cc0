#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/app/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/actions/MoveBy.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Scene.h"
#include "engine/actions/Sequence.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Notes its name into a shared list when drawn, and when it enters or leaves.
class Probe : public Node {
public:
    static Probe* make(std::vector<std::string>* log, const std::string& name) {
        auto* p = new Probe();
        p->log_ = log;
        p->name_ = name;
        p->autorelease();
        return p;
    }
    void draw(Renderer&) override { log_->push_back(name_); }
    void onEnter() override {
        Node::onEnter();
        log_->push_back("enter " + name_);
    }
    void onExit() override {
        log_->push_back("exit " + name_);
        Node::onExit();
    }
    void tick(float) { ++ticks; }
    int ticks = 0;

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

class NodeTest : public EngineFixture {
protected:
    void TearDown() override {
        // Probes still in the scene write here when it leaves.
        Director::getInstance()->reset();
        EngineFixture::TearDown();
    }
    std::vector<std::string> log;
};

TEST_F(NodeTest, ChildrenDrawByZThenInsertionWithNegativeZBelowParent) {
    Probe* root = Probe::make(&log, "root");
    root->addChild(Probe::make(&log, "a"), 1);
    root->addChild(Probe::make(&log, "b"), -1);
    root->addChild(Probe::make(&log, "c"), 1);
    root->addChild(Probe::make(&log, "d"), 0);
    Node* e = Probe::make(&log, "e");
    root->addChild(e, 5);
    std::unique_ptr<Renderer> r(Renderer::createOffscreen(8, 8));
    ASSERT_TRUE(r);
    root->visit(*r);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "root", "d", "a", "c", "e"}));

    // Re-ordering to an equal z puts the child after the others of that z.
    log.clear();
    root->reorderChild(e, 1);
    root->reorderChild(root->getChildren()[0], 1);  // whichever sorts first now
    root->visit(*r);
    EXPECT_EQ(log, (std::vector<std::string>{"root", "d", "a", "c", "e", "b"}));

    // A new z alone keeps the arrival order among equals: "a" goes back to its place before "c".
    log.clear();
    Node* a = root->getChildren()[1];
    a->setZOrder(7);
    root->visit(*r);
    EXPECT_EQ(log, (std::vector<std::string>{"root", "d", "c", "e", "b", "a"}));
    log.clear();
    a->setZOrder(1);
    root->visit(*r);
    EXPECT_EQ(log, (std::vector<std::string>{"root", "d", "a", "c", "e", "b"}));
    EXPECT_EQ(a->getZOrder(), 1);

    // Invisible nodes draw neither themselves nor their children.
    log.clear();
    root->setVisible(false);
    root->visit(*r);
    EXPECT_TRUE(log.empty());
}

TEST_F(NodeTest, TagsFindAndRemoveChildren) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 0, 7);
    parent->addChild(b, 0, 8);
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByTag(8), b);
    EXPECT_EQ(parent->getChildByTag(9), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    parent->removeChildByTag(42);  // nothing with that tag: nothing happens
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    // A node has one parent: adding it elsewhere is refused.
    Node* other = Node::create();
    other->addChild(b);
    EXPECT_EQ(b->getParent(), parent);
}

TEST_F(NodeTest, OpacityAndColourReachChildrenOnlyWhenTheParentCascadesThem) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    child->setOpacity(128);
    child->setColor(Color3B(200, 200, 200));
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(200, 200, 200));

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(200, 0, 100));
    EXPECT_EQ(child->getOpacity(), 128);  // its own values stay as set
    EXPECT_EQ(child->getColor(), Color3B(200, 200, 200));
}

TEST_F(NodeTest, TransformsConvertBetweenSpaces) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(20, 10));
    child->setAnchorPoint(Point(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);

    // The child's centre sits at (10, 10) in the parent, so at (120, 70) in the world.
    Point world = child->convertToWorldSpace(Point(10, 5));
    EXPECT_NEAR(world.x, 120, 1e-4);
    EXPECT_NEAR(world.y, 70, 1e-4);
    Point local = child->convertToNodeSpace(Point(120, 70));
    EXPECT_NEAR(local.x, 10, 1e-4);
    EXPECT_NEAR(local.y, 5, 1e-4);
    Point ar = child->convertToNodeSpaceAR(Point(120, 70));
    EXPECT_NEAR(ar.x, 0, 1e-4);
    EXPECT_NEAR(ar.y, 0, 1e-4);

    Rect box = child->boundingBox();
    EXPECT_NEAR(box.getMinX(), 0, 1e-4);
    EXPECT_NEAR(box.getMinY(), 5, 1e-4);
    EXPECT_NEAR(box.size.width, 20, 1e-4);

    // Rotation is clockwise: a point to the right of the anchor turns downward.
    child->setRotation(90);
    Point turned = child->convertToWorldSpaceAR(Point(5, 0));
    EXPECT_NEAR(turned.x, 120, 1e-3);
    EXPECT_NEAR(turned.y, 60, 1e-3);  // 5 down in the child is 10 down in the doubled parent
    child->setRotation(0);
    child->setScaleX(3);
    child->setScaleY(0.5f);
    box = child->boundingBox();
    EXPECT_NEAR(box.size.width, 60, 1e-4);
    EXPECT_NEAR(box.size.height, 5, 1e-4);
}

TEST_F(NodeTest, LayerIsPlacedByItsCornerAndScalesAroundItsAnchor) {
    Layer* layer = Layer::create();
    Size win = Director::getInstance()->getWinSize();
    EXPECT_EQ(layer->getContentSize(), win);
    layer->setPosition(30, 40);
    Point corner = layer->convertToWorldSpace(Point(0, 0));
    EXPECT_NEAR(corner.x, 30, 1e-4);
    EXPECT_NEAR(corner.y, 40, 1e-4);
    // Scaling keeps the centre where it was.
    layer->setScale(0.5f);
    Point centre = layer->convertToWorldSpace(Point(win.width / 2, win.height / 2));
    EXPECT_NEAR(centre.x, 30 + win.width / 2, 1e-3);
    EXPECT_NEAR(centre.y, 40 + win.height / 2, 1e-3);
    // With the anchor at the corner the corner stays put instead.
    layer->setAnchorPoint(Point(0, 0));
    corner = layer->convertToWorldSpace(Point(0, 0));
    EXPECT_NEAR(corner.x, 30, 1e-4);
    Point far = layer->convertToWorldSpace(Point(100, 100));
    EXPECT_NEAR(far.x, 80, 1e-4);
    EXPECT_NEAR(far.y, 90, 1e-4);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    Scene* scene = Scene::create();
    Probe* a = Probe::make(&log, "a");
    a->addChild(Probe::make(&log, "a1"));
    scene->addChild(a);
    Director::getInstance()->runWithScene(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a1", "enter a"}));
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(a->getChildren()[0]->isRunning());
    // A child added to a running node enters at once.
    log.clear();
    a->addChild(Probe::make(&log, "late"));
    EXPECT_EQ(log, (std::vector<std::string>{"enter late"}));
    log.clear();
    a->removeFromParentAndCleanup(true);
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "exit a1", "exit late"}));
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndTimersWithoutCleanupKeepsThem) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Probe* kept = Probe::make(&log, "kept");
    Probe* cleaned = Probe::make(&log, "cleaned");
    for (Probe* p : {kept, cleaned}) {
        scene->addChild(p);
        p->runAction(MoveBy::create(1, Point(100, 0)));
        p->schedule(scheduleSelector(&Probe::tick), 0);
    }
    stepFrames(1, 0.1f);
    EXPECT_EQ(kept->ticks, 1);
    kept->retain();
    cleaned->retain();
    scene->removeChild(kept, false);
    scene->removeChild(cleaned, true);
    EXPECT_EQ(kept->numberOfRunningActions(), 1u);
    EXPECT_EQ(cleaned->numberOfRunningActions(), 0u);
    EXPECT_FALSE(cleaned->isScheduled(scheduleSelector(&Probe::tick)));
    EXPECT_TRUE(kept->isScheduled(scheduleSelector(&Probe::tick)));

    // Off the scene they go on, and back on it they are not started twice.
    float x = kept->getPositionX();
    stepFrames(1, 0.1f);
    EXPECT_EQ(kept->ticks, 2);
    EXPECT_GT(kept->getPositionX(), x);
    scene->addChild(kept);
    stepFrames(1, 0.1f);
    EXPECT_EQ(kept->ticks, 3);
    EXPECT_EQ(kept->numberOfRunningActions(), 1u);
    kept->release();
    cleaned->release();
}

TEST_F(NodeTest, NodeTakenOffWithoutCleanupEndsItsActionsAndIsFreedWhenTheLastOwnerLetsGo) {
    struct Tracked : Node {
        explicit Tracked(bool* alive) : alive_(alive) { *alive_ = true; }
        ~Tracked() override { *alive_ = false; }
        bool* alive_;
    };
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // A grandchild, as a bar's indicator under its background: the background goes without
    // cleanup, and the indicator's end callback still runs.
    Node* holder = Node::create();
    scene->addChild(holder);
    bool alive = false;
    auto* inner = new Tracked(&alive);
    holder->addChild(inner);
    inner->release();
    int ends = 0;
    inner->runAction(Sequence::create(DelayTime::create(0.8f), CallFunc::create([&] { ++ends; })));
    stepFrames(1, 0.1f);
    holder->removeFromParentAndCleanup(false);
    stepFrames(2, 0.1f);
    EXPECT_TRUE(alive);  // the action manager still holds it
    EXPECT_EQ(ends, 0);
    stepFrames(8, 0.1f);
    EXPECT_EQ(ends, 1);
    AutoreleasePool::shared().drain();
    EXPECT_FALSE(alive);

    // A node that runs outside any scene (entered by hand) goes the same way.
    auto* loose = new Tracked(&alive);
    loose->onEnter();
    loose->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([&] { ++ends; })));
    loose->release();
    EXPECT_TRUE(alive);
    stepFrames(4, 0.1f);
    EXPECT_EQ(ends, 2);
    AutoreleasePool::shared().drain();
    EXPECT_FALSE(alive);
}

TEST_F(NodeTest, NodeRemovedAndReleasedInItsOwnActionCallbackSurvivesTheCallback) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* node = new Node();  // the test's reference goes inside the callback
    scene->addChild(node);
    bool ranAfter = false;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
        node->removeFromParentAndCleanup(true);
        node->release();
        // Still usable here: the pool holds it until the frame ends.
        node->setPosition(1, 2);
        ranAfter = node->getPositionX() == 1;
    })));
    stepFrames(3, 0.1f);
    EXPECT_TRUE(ranAfter);
}

TEST_F(NodeTest, RemovedNodeLivesUntilThePoolDrains) {
    struct Tracked : Node {
        explicit Tracked(bool* alive) : alive_(alive) { *alive_ = true; }
        ~Tracked() override { *alive_ = false; }
        bool* alive_;
    };
    bool alive = false;
    Node* parent = Node::create();
    parent->retain();
    auto* child = new Tracked(&alive);
    parent->addChild(child);
    child->release();  // the parent holds the only reference now
    parent->removeChild(child, true);
    EXPECT_TRUE(alive);
    AutoreleasePool::shared().drain();
    EXPECT_FALSE(alive);
    parent->release();
}

TEST_F(NodeTest, ScheduleUpdateCallsUpdateEveryStepWhileRunning) {
    struct Counter : Node {
        void update(float dt) override { total += dt; }
        float total = 0;
    };
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    auto* c = new Counter();
    c->autorelease();
    c->scheduleUpdate();
    stepFrames(2, 0.5f);
    EXPECT_EQ(c->total, 0);  // not in a scene yet
    scene->addChild(c);
    stepFrames(2, 0.5f);
    EXPECT_FLOAT_EQ(c->total, 1.0f);
    c->unscheduleUpdate();
    stepFrames(1, 0.5f);
    EXPECT_FLOAT_EQ(c->total, 1.0f);
}

}  // namespace
