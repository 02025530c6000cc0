#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "map/TouchRecord.h"
#include "screens/PagedScrollLayer.h"
#include "screens/TkBaseScrollLayer.h"
#include "screens/TkShop.h"
#include "support/EngineFixture.h"

using engine::Point;
using engine::Size;

namespace {

// A targeted handler below the scroll layer that notes what reaches it.
class Recorder : public engine::Layer {
  public:
    bool ccTouchBegan(engine::Touch*, engine::Event*) override {
        ++began;
        return true;
    }
    void ccTouchEnded(engine::Touch*, engine::Event*) override { ++ended; }
    void ccTouchCancelled(engine::Touch*, engine::Event*) override { ++cancelled; }
    void registerWithTouchDispatcher() override {
        engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
    }
    int began = 0, ended = 0, cancelled = 0;
};

}  // namespace

// A screen (placed and scaled as the test says) holding a 200 x 100 viewport at (100, 50) with a
// pager of `pages` page layers and a 100-point page step.
class PagedScroll : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Director::getInstance()->setDesignResolutionSize(960, 640);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        stepFrames(1, 0.01f);
        TouchRecord::clear();
    }
    void TearDown() override {
        TouchRecord::clear();
        TkShop::destroyInstance();
        EngineFixture::TearDown();
    }
    void build(int pages, int screens = 0, Point at = Point(0, 0), float scale = 1) {
        screen = engine::Layer::create();
        screen->setContentSize(Size(960, 640));
        screen->setPosition(at);
        screen->setScale(scale);
        scene->addChild(screen);
        viewport = TkBaseScrollLayer::create();
        viewport->setContentSize(Size(200, 100));
        viewport->setPosition(Point(100, 50));
        screen->addChild(viewport);
        engine::Array* layers = engine::Array::create();
        for (int i = 0; i < pages; ++i) layers->addObject(engine::Layer::create());
        pager = new PagedScrollLayer();
        pager->autorelease();
        ASSERT_TRUE(pager->initWithLayers(layers, 0, screens));
        pager->setContentSize(Size(200, 100));
        pager->setShowPagesIndicator(false);
        viewport->addChild(pager);
        recorder = new Recorder();
        recorder->autorelease();
        recorder->init();
        recorder->setTouchEnabled(true);
        scene->addChild(recorder);
    }
    // Finger events in GL points of the window.
    void down(Point p, int id = 0) { dispatcher()->touchesBegan({id}, {toView(p)}); }
    void move(Point p, int id = 0) { dispatcher()->touchesMoved({id}, {toView(p)}); }
    void up(Point p, int id = 0) { dispatcher()->touchesEnded({id}, {toView(p)}); }
    static engine::TouchDispatcher* dispatcher() {
        return engine::Director::getInstance()->getTouchDispatcher();
    }
    static Point toView(Point gl) { return engine::Director::getInstance()->convertToUI(gl); }

    engine::Scene* scene = nullptr;
    engine::Layer* screen = nullptr;
    TkBaseScrollLayer* viewport = nullptr;
    PagedScrollLayer* pager = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(PagedScroll, DefaultsAndPageCount) {
    build(5);
    EXPECT_EQ(pager->getPageCount(), 3);  // one page a row of two
    EXPECT_EQ(pager->getTotalScreens(), 3u);
    EXPECT_FLOAT_EQ(pager->getMarginOffset(), 290);
    EXPECT_FLOAT_EQ(pager->getMinimumTouchLengthToSlide(), 1);
    EXPECT_FLOAT_EQ(pager->getMinimumTouchLengthToChangePage(), 1);
    EXPECT_TRUE(pager->getStealTouches());
    EXPECT_EQ(pager->getPages()->count(), 5u);
    EXPECT_EQ(pager->getChildrenCount(), 5u);
    EXPECT_FALSE(pager->initWithLayers(engine::Array::create(), 0, 0));
    EXPECT_FALSE(pager->initWithLayers(nullptr, 0, 0));
    EXPECT_EQ(pager->getPages()->count(), 5u);  // a failed initialisation leaves the layer as it was
    engine::TargetedTouchHandler* handler = dispatcher()->findHandler(pager);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getPriority(), -129);
    EXPECT_FALSE(handler->isSwallowsTouches());
}

TEST_F(PagedScroll, PageNumberForPosition) {
    build(5, 5);
    const struct {
        float y;
        unsigned page;
    } cases[] = {{0, 0}, {50, 0}, {51, 1}, {150, 1}, {149, 1}, {151, 2}, {-100, 0}, {1000, 4}, {400, 4}};
    for (const auto& c : cases) {
        pager->setPosition(Point(0, c.y));
        EXPECT_EQ(pager->pageNumberForPosition(Point(999, 999)), c.page) << c.y;
    }
    pager->selectPage(3);
    EXPECT_FLOAT_EQ(pager->getPositionY(), 300);
    EXPECT_EQ(pager->getCurrentScreen(), 3u);
    pager->selectPage(5);  // no such layer: stays
    EXPECT_EQ(pager->getCurrentScreen(), 3u);
}

// Where a release sends the list: a drag from a resting page, by its length and direction.
TEST_F(PagedScroll, ReleaseRule) {
    const struct {
        int layers, screens;
        unsigned start;
        float drag;  // GL points, up is positive
        unsigned end;
    } cases[] = {
        {5, 5, 0, 10, 1}, {5, 5, 3, 10, 3},  {5, 5, 3, 60, 4},  {5, 5, 4, -10, 4}, {5, 5, 2, -10, 1},
        {5, 5, 1, 80, 3}, {5, 5, 0, -30, 0}, {5, 5, 4, 200, 4}, {1, 0, 0, 30, 0},  {1, 0, 0, -30, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " drag " << c.drag);
        scene->removeAllChildrenWithCleanup(true);
        build(c.layers, c.screens);
        pager->selectPage(c.start);
        // Past the slop first: sliding starts there, and the drag counts from that point.
        const float start = c.drag < 0 ? 93 : 107;
        down(Point(200, 100));
        move(Point(200, start));
        move(Point(200, start + c.drag / 2));
        move(Point(200, start + c.drag));
        EXPECT_FLOAT_EQ(pager->getPositionY(), c.start * 100.0f + c.drag);
        up(Point(200, start + c.drag));
        EXPECT_EQ(pager->getCurrentScreen(), c.end);
        stepFrames(12, 0.05f);
        EXPECT_FLOAT_EQ(pager->getPositionY(), c.end * 100.0f);
    }
}

TEST_F(PagedScroll, GlideTakesThreeTenths) {
    build(5, 5);
    pager->moveToPage(2);
    EXPECT_EQ(pager->getCurrentScreen(), 2u);
    stepFrames(5, 0.05f);
    EXPECT_GT(pager->getPositionY(), 0);
    EXPECT_LT(pager->getPositionY(), 200);
    stepFrames(1, 0.05f);
    EXPECT_FLOAT_EQ(pager->getPositionY(), 200);
    pager->moveToPage(9);
    EXPECT_EQ(pager->getCurrentScreen(), 2u);
}

// Touches: outside the viewport, a second finger, the busy shop, the slop, the one cancel.
TEST_F(PagedScroll, TouchRules) {
    build(5, 5);
    down(Point(50, 100));  // left of the viewport
    EXPECT_FALSE(pager->hasTrackedTouch());
    up(Point(50, 100));

    down(Point(200, 100));
    EXPECT_TRUE(pager->hasTrackedTouch());
    ASSERT_NE(TouchRecord::prevTouch, nullptr);
    down(Point(210, 100), 1);  // a second finger is not followed
    move(Point(210, 180), 1);
    EXPECT_FLOAT_EQ(pager->getPositionY(), 0);
    up(Point(210, 180), 1);
    // Within the 5-point slop: the list stays, the handler below keeps its touch.
    move(Point(204, 105));
    EXPECT_FLOAT_EQ(pager->getPositionY(), 0);
    EXPECT_FALSE(TouchRecord::dragEvent);
    EXPECT_FALSE(pager->isSliding());
    up(Point(204, 105));
    EXPECT_EQ(recorder->cancelled, 0);
    EXPECT_EQ(recorder->ended, 3);  // the touch outside, the second finger and this one
    EXPECT_EQ(TouchRecord::prevTouch, nullptr);
    // The release rule counts from the touch's start, so even this tap turns one page.
    EXPECT_EQ(pager->getCurrentScreen(), 1u);
    pager->selectPage(0);

    // Past the slop the list slides and the handler below gets one cancel.
    down(Point(200, 100));
    move(Point(200, 110));
    move(Point(200, 130));
    move(Point(200, 150));
    EXPECT_TRUE(pager->isSliding());
    EXPECT_EQ(recorder->cancelled, 1);
    EXPECT_FLOAT_EQ(pager->getPositionY(), 40);  // follows the finger from where sliding began
    up(Point(200, 150));
    EXPECT_EQ(recorder->ended, 3);

    // A cancel from elsewhere puts the list back on its page at once.
    stepFrames(10, 0.05f);
    down(Point(200, 100));
    move(Point(200, 120));
    move(Point(200, 140));
    const unsigned page = pager->getCurrentScreen();
    dispatcher()->touchesCancelled({0}, {toView(Point(200, 140))});
    EXPECT_FALSE(pager->hasTrackedTouch());
    EXPECT_FLOAT_EQ(pager->getPositionY(), page * 100.0f);

    // While the shop is busy no touch is followed.
    TouchRecord::clear();
    TkShop::getInstance()->setBusy(true);
    down(Point(200, 100), 3);
    EXPECT_FALSE(pager->hasTrackedTouch());
    up(Point(200, 100), 3);
    TkShop::getInstance()->setBusy(false);
}

// The viewport is tested and clipped where it is drawn: through its screen's position and scale.
TEST_F(PagedScroll, OffsetAndScaledScreen) {
    build(5, 5, Point(162, 80), 4.0f / 3.0f);
    // The screen scales around its centre (480, 320): the viewport's corner (100, 50) lands at
    // (162 + 480 + (100 - 480) * 4/3, 80 + 320 + (50 - 320) * 4/3).
    const engine::Rect clip = viewport->getClipRectInWorld();
    EXPECT_NEAR(clip.origin.x, 162 + 480 + (100 - 480) * 4.0f / 3.0f, 0.01);
    EXPECT_NEAR(clip.origin.y, 80 + 320 + (50 - 320) * 4.0f / 3.0f, 0.01);
    EXPECT_NEAR(clip.size.width, 200 * 4.0f / 3.0f, 0.01);
    EXPECT_NEAR(clip.size.height, 100 * 4.0f / 3.0f, 0.01);
    const Point inside(clip.origin.x + 5, clip.origin.y + 5);
    down(inside);
    EXPECT_TRUE(pager->hasTrackedTouch());
    up(inside);
    const Point outside(clip.origin.x - 5, clip.origin.y + 5);
    down(outside);
    EXPECT_FALSE(pager->hasTrackedTouch());
    up(outside);

    scene->removeAllChildrenWithCleanup(true);
    build(5, 5, Point(0, -50), 1);
    EXPECT_FLOAT_EQ(viewport->getClipRectInWorld().origin.y, 0);
    EXPECT_FLOAT_EQ(viewport->getClipRectInWorld().origin.x, 100);
}

TEST_F(PagedScroll, AddAndRemovePages) {
    build(3, 0);
    pager->selectPage(2);
    auto* extra = engine::Layer::create();
    pager->addPage(extra, 0);
    EXPECT_EQ(pager->getPages()->objectAtIndex(0), extra);
    EXPECT_EQ(extra->getParent(), pager);
    pager->removePageWithNumber(3);
    pager->removePageWithNumber(2);
    EXPECT_EQ(pager->getPages()->count(), 2u);
    EXPECT_EQ(pager->getCurrentScreen(), 1u);
    pager->removePage(extra);
    EXPECT_EQ(extra->getParent(), nullptr);
    EXPECT_EQ(pager->getCurrentScreen(), 0u);
}
