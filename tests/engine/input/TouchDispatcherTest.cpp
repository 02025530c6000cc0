/*
 * Plays made-up touches and back-key presses into the director's dispatchers and checks who hears
 * them and in what order. Recording delegates write into one shared log, so the order of its lines
 * is the order of the calls. A touch is first offered to the targeted delegates by priority; those
 * that claim it hear its later phases, and a claimer that swallows it keeps it from whoever comes
 * after, the standard delegates included. Other tests change registrations in the middle of a
 * dispatch, or check that layers listen only while they are in the running scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// A targeted delegate that notes every call and claims what it is told to.
class Recorder : public Ref, public TargetedTouchDelegate {
public:
    Recorder(Log* log, std::string name, bool claims) : log_(log), name_(std::move(name)), claims_(claims) {}
    // The line is logged before the callback runs, so it stands whatever the callback does to the
    // registrations. claims_ is read after the callback, so the recorder has to stay alive even if
    // the callback releases it.
    bool ccTouchBegan(Touch* t, Event*) override {
        note("began", t);
        if (onBegan) onBegan(t);
        return claims_;
    }
    void ccTouchMoved(Touch* t, Event*) override {
        note("moved", t);
        if (onMoved) onMoved(t);
    }
    void ccTouchEnded(Touch* t, Event*) override { note("ended", t); }
    void ccTouchCancelled(Touch* t, Event*) override { note("cancelled", t); }
    std::function<void(Touch*)> onBegan;
    std::function<void(Touch*)> onMoved;

private:
    void note(const char* what, Touch* t) { log_->push_back(name_ + " " + what + " " + std::to_string(t->getID())); }
    // Not owned; it points at the fixture's log, shared by the recorders of one test.
    Log* log_;
    std::string name_;
    bool claims_;
};

// Writes one line per call with the ids of the whole set, such as "set began 1 2", so a split or
// merged delivery would show. It is not reference counted and lives on a test's stack, so the test
// must unregister it before returning.
class SetRecorder : public StandardTouchDelegate {
public:
    explicit SetRecorder(Log* log) : log_(log) {}
    void ccTouchesBegan(const TouchSet& s, Event*) override { note("began", s); }
    void ccTouchesMoved(const TouchSet& s, Event*) override { note("moved", s); }
    void ccTouchesEnded(const TouchSet& s, Event*) override { note("ended", s); }
    void ccTouchesCancelled(const TouchSet& s, Event*) override { note("cancelled", s); }

private:
    void note(const char* what, const TouchSet& s) {
        std::string ids;
        for (Touch* t : s) ids += " " + std::to_string(t->getID());
        log_->push_back(std::string("set ") + what + ids);
    }
    Log* log_;
};

class TouchDispatcherTest : public EngineFixture {
protected:
    void TearDown() override {
        // Gives up the reference that new left with the fixture in add(). A recorder released
        // earlier by a test must be taken off this list first.
        for (Recorder* r : recorders) r->release();
        EngineFixture::TearDown();
    }
    // Lower priorities are asked first. The recorders are kept in the order of their creation,
    // which is what the tests' indexes such as recorders[0] rely on.
    Recorder* add(const std::string& name, int priority, bool claims, bool swallows) {
        auto* r = new Recorder(&log, name, claims);
        recorders.push_back(r);
        dispatcher().addTargetedDelegate(r, priority, swallows);
        return r;
    }
    TouchDispatcher& dispatcher() { return *Director::getInstance()->getTouchDispatcher(); }
    // Positions are view points with y running downwards. The id ties the phases of one touch
    // together, so moved() and ended() need a began() with the same id before them.
    void began(int id, float x = 10, float y = 10) { dispatcher().touchesBegan({id}, {Point(x, y)}); }
    void moved(int id, float x = 20, float y = 20) { dispatcher().touchesMoved({id}, {Point(x, y)}); }
    void ended(int id, float x = 20, float y = 20) { dispatcher().touchesEnded({id}, {Point(x, y)}); }
    Log log;
    std::vector<Recorder*> recorders;
};

TEST_F(TouchDispatcherTest, PriorityOrderClaimsAndSwallowing) {
    SetRecorder standard(&log);
    dispatcher().addStandardDelegate(&standard, 0);
    add("late", 5, true, true);
    add("first", -5, true, false);
    add("second", -5, false, false);  // same priority, registered later: asked before "first"

    began(1);
    EXPECT_EQ(log, (Log{"second began 1", "first began 1", "late began 1"}));
    // Only claimers hear the rest, and "late" swallowed it from the standard delegates.
    log.clear();
    // "second" heard the beginning but did not claim the touch, so it is left out from here on.
    moved(1);
    ended(1);
    EXPECT_EQ(log, (Log{"first moved 1", "late moved 1", "first ended 1", "late ended 1"}));

    // A touch nobody swallows reaches the standard delegates as well.
    dispatcher().removeDelegate(recorders[0]);
    log.clear();
    began(2);
    EXPECT_EQ(log, (Log{"second began 2", "first began 2", "set began 2"}));
    // The standard recorder is a local variable, so it has to leave the dispatcher before the test
    // returns.
    dispatcher().removeDelegate(&standard);
}

// A dialog's buttons, registered after the map objects' bubbles at the same priority, win the touch.
TEST_F(TouchDispatcherTest, AtEqualPriorityTheDelegateRegisteredLastIsAskedFirst) {
    add("bubble", -128, true, true);
    add("dialog", -128, true, true);
    add("map", 0, true, true);
    began(1);
    EXPECT_EQ(log, (Log{"dialog began 1"}));

    // One registered during a dispatch joins afterwards, still ahead of its equals.
    log.clear();
    // The check on the id makes this happen once; without it touch 3 would register a second
    // toast.
    recorders[0]->onBegan = [this](Touch* t) {
        if (t->getID() == 2) add("toast", -128, false, false);
    };
    dispatcher().removeDelegate(recorders[1]);
    began(2);
    began(3);
    // Touch 2 does not reach the toast, which joined while it was being handed out. Touch 3 does,
    // and since the toast does not claim it, the bubble is asked next and swallows it before the
    // map.
    EXPECT_EQ(log, (Log{"bubble began 2", "toast began 3", "bubble began 3"}));

    // A change of priority keeps the rule: among equals the newer still goes first.
    log.clear();
    // Index 2 is the map. Age counts from registration, not from this change, so the order becomes
    // toast, map, bubble; the map then swallows the touch and the bubble hears nothing.
    dispatcher().setPriority(-128, recorders[2]);
    began(4);
    EXPECT_EQ(log, (Log{"toast began 4", "map began 4"}));
}

TEST_F(TouchDispatcherTest, SwallowingMenuKeepsTheTouchFromLaterDelegates) {
    add("map", 0, true, true);
    add("menu", -128, true, true);
    began(1);
    moved(1);
    ended(1);
    // The map was registered first but has the higher number, so the menu is asked before it.
    // Never having been offered the touch, the map hears neither the move nor the end.
    EXPECT_EQ(log, (Log{"menu began 1", "menu moved 1", "menu ended 1"}));
}

TEST_F(TouchDispatcherTest, CancellingATouchForOthersLetsTheCancellerKeepIt) {
    bool stolen = false;
    // Scroll goes first but does not swallow, so the menu claims the same touch and there is
    // someone to cancel.
    Recorder* scroll = add("scroll", -129, true, false);
    add("menu", -128, true, true);
    scroll->onMoved = [&](Touch* t) {
        if (stolen) return;
        // Set before the cancel, so that the second move is only followed and not cancelled again.
        stolen = true;
        dispatcher().touchesCancelled(TouchSet{t}, nullptr);
        // The cancel reaches scroll as well and ends its claim, so the claim has to be renewed
        // afterwards; made before the cancel it would be lost. The menu hears the cancel in place
        // of the first move.
        dispatcher().findHandler(scroll)->claim(t);
    };
    began(1);
    moved(1);
    moved(1, 30, 30);
    ended(1);
    EXPECT_EQ(log, (Log{"scroll began 1", "menu began 1", "scroll moved 1", "scroll cancelled 1", "menu cancelled 1",
                        "scroll moved 1", "scroll ended 1"}));
}

TEST_F(TouchDispatcherTest, StandardDelegatesGetSetsOfTouches) {
    SetRecorder standard(&log);
    dispatcher().addStandardDelegate(&standard, 0);
    dispatcher().touchesBegan({1, 2}, {Point(1, 1), Point(2, 2)});
    dispatcher().touchesMoved({2}, {Point(3, 3)});
    dispatcher().touchesCancelled({1, 2}, {Point(1, 1), Point(3, 3)});
    // The cancel has already finished touch 1, so ending it now adds no line to the log.
    dispatcher().touchesEnded({1}, {Point(1, 1)});  // already gone: nobody hears of it
    EXPECT_EQ(log, (Log{"set began 1 2", "set moved 2", "set cancelled 1 2"}));
    dispatcher().removeDelegate(&standard);
}

TEST_F(TouchDispatcherTest, TouchKeepsViewLocationsAndConvertsToGlAndNodeSpace) {
    Touch* seen = nullptr;
    Recorder* r = add("r", 0, true, true);
    r->onBegan = [&](Touch* t) { seen = t; };
    began(7, 100, 40);
    ASSERT_NE(seen, nullptr);
    // Keeps the touch valid for the checks after the dispatch. It is the same object that later
    // moves update, so the pointer caught at the beginning shows the new positions.
    seen->retain();
    moved(7, 110, 30);
    float h = Director::getInstance()->getWinSize().height;
    EXPECT_EQ(seen->getLocationInView(), Point(110, 30));
    EXPECT_EQ(seen->getPreviousLocationInView(), Point(100, 40));
    EXPECT_EQ(seen->getLocation(), Point(110, h - 30));
    EXPECT_EQ(seen->getPreviousLocation(), Point(100, h - 40));
    // In the view y fell from 40 to 30, which is upwards; in GL space that is (h - 30) - (h - 40)
    // = 10.
    EXPECT_EQ(seen->getDelta(), Point(10, 10));  // right and up

    Node* parent = Node::create();
    parent->setPosition(100, 0);
    parent->setScale(2);
    Node* node = Node::create();
    node->setPosition(5, 0);
    parent->addChild(node);
    // Undoes the parent first, then the node: x is (110 - 100) / 2 - 5 = 0 and y is (h - 30) / 2 -
    // 0.
    Point p = node->convertTouchToNodeSpace(seen);
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, (h - 30) / 2, 1e-3);
    seen->release();
}

TEST_F(TouchDispatcherTest, DelegateRemovedDuringDispatchHearsNothingMoreAndOneReleasedSurvives) {
    // Its priority puts it after the remover, so it is unregistered while its turn is still to
    // come.
    Recorder* later = add("later", 10, true, false);
    Recorder* remover = add("remover", 0, true, false);
    remover->onBegan = [&](Touch*) {
        dispatcher().removeDelegate(later);
        // Drop the test's own reference and unregister itself inside its own handler.
        dispatcher().removeDelegate(remover);
        // Index 1 is the remover. It leaves the list because the release below uses up the
        // fixture's reference, and TearDown would otherwise release it a second time.
        recorders.erase(recorders.begin() + 1);
        remover->release();
        remover->retainCount();  // still valid until the frame ends
    };
    began(1);
    EXPECT_EQ(log, (Log{"remover began 1"}));
    EXPECT_FALSE(dispatcher().isRegistered(later));
    stepFrames(1, 0.016f);  // the pool lets go of the remover here
}

TEST_F(TouchDispatcherTest, LayerRegistersWhileInTheSceneOnly) {
    struct TouchLayer : Layer {
        bool ccTouchBegan(Touch*, Event*) override { return ++began, true; }
        int began = 0;
    };
    auto* layer = new TouchLayer();
    layer->init();
    layer->autorelease();
    layer->setTouchMode(Layer::TouchMode::OneByOne);
    // Enabling touches on a layer outside the scene does not register it yet, so touch 1 goes
    // unheard; entering the running scene does.
    layer->setTouchEnabled(true);
    began(1);
    EXPECT_EQ(layer->began, 0);
    Scene* scene = Scene::create();
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    ended(1);
    began(2);
    EXPECT_EQ(layer->began, 1);
    layer->removeFromParent();
    ended(2);
    began(3);
    // Touch 3 is not counted, because leaving the scene unregistered the layer. No frame has been
    // stepped since, so the pool still keeps the layer readable here.
    EXPECT_EQ(layer->began, 1);
}

TEST_F(TouchDispatcherTest, KeypadLayerHearsTheBackKeyWhileInTheScene) {
    struct BackLayer : Layer {
        void keyBackClicked() override { ++backs; }
        int backs = 0;
    };
    auto* layer = new BackLayer();
    layer->init();
    layer->autorelease();
    layer->setKeypadEnabled(true);
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    KeypadDispatcher* k = Director::getInstance()->getKeypadDispatcher();
    k->keyBack();
    // The scene is running but the layer is not in it, so having the keypad enabled is not enough.
    EXPECT_EQ(layer->backs, 0);
    scene->addChild(layer);
    k->keyBack();
    EXPECT_EQ(layer->backs, 1);
    layer->removeFromParent();
    k->keyBack();
    EXPECT_EQ(layer->backs, 1);
}

TEST_F(TouchDispatcherTest, BackKeyReachesEveryKeypadDelegate) {
    struct Back : KeypadDelegate {
        void keyBackClicked() override {
            ++count;
            if (then) then();
        }
        int count = 0;
        std::function<void()> then;
    };
    Back a, b;
    KeypadDispatcher* k = Director::getInstance()->getKeypadDispatcher();
    k->addDelegate(&a);
    k->addDelegate(&b);
    k->keyBack();
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(b.count, 1);
    // The first delegate now unregisters the second during the dispatch. The second count stays at
    // 1 because the first is called before it, and a removed delegate is passed over even in the
    // round under way.
    a.then = [&] { k->removeDelegate(&b); };
    k->keyBack();
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(b.count, 1);
    // The other delegate left through the callback, so this is the last local one still
    // registered.
    k->removeDelegate(&a);
}

}  // namespace
