#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/input/TouchDispatcher.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class MenuTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    static Sprite* box(float w, float h) {
        return Sprite::createWithTexture(Texture2D::createWithColor(Color4B(255, 255, 255, 255), static_cast<int>(w),
                                                                    static_cast<int>(h)));
    }
    // A tap at a GL point (the dispatcher takes view points, origin top-left).
    void tap(Point gl, int id = 1) {
        Point view = Director::getInstance()->convertToUI(gl);
        auto* d = Director::getInstance()->getTouchDispatcher();
        d->touchesBegan({id}, {view});
        d->touchesEnded({id}, {view});
    }
    Scene* scene = nullptr;
};

TEST_F(MenuTest, ItemsHitThroughScaledAndMovedParents) {
    int pressed = 0;
    MenuItemSprite* item = MenuItemSprite::create(box(40, 20), box(40, 20), [&](Ref*) { ++pressed; });
    item->setPosition(50, 50);  // centre, the item's anchor being its middle
    Menu* menu = Menu::create({item});
    menu->setPosition(0, 0);
    Node* parent = Node::create();
    parent->setPosition(100, 60);
    parent->setScale(2);
    parent->addChild(menu);
    scene->addChild(parent);

    // The item spans x 30..70 and y 40..60 in the menu; doubled and moved: world 160..240, 140..180.
    tap(Point(165, 145));
    EXPECT_EQ(pressed, 1);
    tap(Point(235, 175));
    EXPECT_EQ(pressed, 2);
    tap(Point(155, 160));  // left of it
    tap(Point(150, 110));  // where it would be without the parent's scale
    EXPECT_EQ(pressed, 2);

    // Disabled or hidden items, and menus under hidden parents, take no touch.
    item->setEnabled(false);
    tap(Point(200, 160));
    item->setEnabled(true);
    parent->setVisible(false);
    tap(Point(200, 160));
    parent->setVisible(true);
    EXPECT_EQ(pressed, 2);
    tap(Point(200, 160));
    EXPECT_EQ(pressed, 3);
}

TEST_F(MenuTest, MenuStartsCentredAndSwallowsWhatItHits) {
    struct Map : Layer {
        bool ccTouchBegan(Touch*, Event*) override { return ++began, true; }
        int began = 0;
    };
    auto* map = new Map();
    map->init();
    map->autorelease();
    map->setTouchMode(Layer::TouchMode::OneByOne);
    map->setTouchEnabled(true);
    scene->addChild(map);

    int pressed = 0;
    MenuItemSprite* item = MenuItemSprite::create(box(20, 20), nullptr, [&](Ref*) { ++pressed; });
    Menu* menu = Menu::create({item});
    scene->addChild(menu);
    Size win = Director::getInstance()->getWinSize();
    EXPECT_EQ(menu->getPosition(), Point(win.width / 2, win.height / 2));
    tap(Point(win.width / 2, win.height / 2));  // the item at (0, 0) shows at the window's centre
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(map->began, 0);
    tap(Point(10, 10));
    EXPECT_EQ(map->began, 1);
    // A disabled item is not there for touches: the map under it gets the tap.
    item->setEnabled(false);
    tap(Point(win.width / 2, win.height / 2));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(map->began, 2);
}

// A round button leaves its picture's corners, and the touches there, to what lies beneath.
TEST_F(MenuTest, RoundItemTakesOnlyTouchesOnItsFace) {
    struct Map : Layer {
        bool ccTouchBegan(Touch*, Event*) override { return ++began, true; }
        int began = 0;
    };
    auto* map = new Map();
    map->init();
    map->autorelease();
    map->setTouchMode(Layer::TouchMode::OneByOne);
    map->setTouchEnabled(true);
    scene->addChild(map);

    int pressed = 0;
    MenuItemSprite* item = MenuItemSprite::create(box(40, 20), nullptr, [&](Ref*) { ++pressed; });
    item->setRoundHitArea(true);
    item->setPosition(50, 50);  // spans x 30..70, y 40..60
    Menu* menu = Menu::create({item});
    menu->setPosition(0, 0);
    scene->addChild(menu);

    const struct {
        Point at;
        bool onFace;
    } cases[] = {
        {{50, 50}, true},   // centre
        {{32, 50}, true},   // near the left end of the long axis
        {{50, 58}, true},   // near the top of the short axis
        {{32, 42}, false},  // lower-left corner, inside the rectangle
        {{68, 58}, false},  // upper-right corner
        {{75, 50}, false},  // outside the rectangle
    };
    for (const auto& c : cases) {
        const int pressedBefore = pressed;
        const int beganBefore = map->began;
        tap(c.at);
        EXPECT_EQ(pressed - pressedBefore, c.onFace ? 1 : 0) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(map->began - beganBefore, c.onFace ? 0 : 1) << c.at.x << ", " << c.at.y;
    }
}

// A menu takes touches only while it hangs under the running scene: a node entered by hand, or a
// scene that is not the one running, leaves its buttons dead and the touch to the layers beneath.
TEST_F(MenuTest, OnlyAMenuUnderTheRunningSceneTakesTouches) {
    struct Map : Layer {
        bool ccTouchBegan(Touch*, Event*) override { return ++began, true; }
        int began = 0;
    };
    auto* map = new Map();
    map->init();
    map->autorelease();
    map->setTouchMode(Layer::TouchMode::OneByOne);
    map->setTouchEnabled(true);
    scene->addChild(map);

    int pressed = 0;
    const Size win = Director::getInstance()->getWinSize();
    const Point centre(win.width / 2, win.height / 2);
    Node* loose = Node::create();
    loose->addChild(Menu::create({MenuItemSprite::create(box(20, 20), nullptr, [&](Ref*) { ++pressed; })}));
    loose->onEnter();  // entered by hand: the menu registers at -128
    Scene* other = Scene::create();
    other->addChild(Menu::create({MenuItemSprite::create(box(20, 20), nullptr, [&](Ref*) { ++pressed; })}));
    other->onEnter();
    tap(centre);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(map->began, 1) << "nothing swallowed the tap";

    // Hung under the running scene, the same menu works.
    scene->addChild(loose);
    tap(centre);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(map->began, 1);
    loose->removeFromParentAndCleanup(true);
    other->onExit();
}

TEST_F(MenuTest, PressShowsSelectedPictureAndSlidingOffCancelsThePress) {
    int pressed = 0;
    Sprite* normal = box(20, 20);
    Sprite* selected = box(20, 20);
    Sprite* disabled = box(20, 20);
    MenuItemSprite* item = MenuItemSprite::create(normal, selected, disabled, [&](Ref*) { ++pressed; });
    Menu* menu = Menu::create({item});
    menu->setPosition(0, 0);
    item->setPosition(50, 50);
    scene->addChild(menu);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());

    auto* d = Director::getInstance()->getTouchDispatcher();
    Director* dir = Director::getInstance();
    d->touchesBegan({1}, {dir->convertToUI(Point(50, 50))});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());
    d->touchesMoved({1}, {dir->convertToUI(Point(200, 200))});
    EXPECT_FALSE(item->isSelected());
    d->touchesEnded({1}, {dir->convertToUI(Point(200, 200))});
    EXPECT_EQ(pressed, 0);

    item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
}

TEST_F(MenuTest, CallbackMayRemoveAndReleaseItsOwnMenu) {
    auto* host = new Node();
    scene->addChild(host);
    bool reached = false;
    MenuItemSprite* item = MenuItemSprite::create(box(20, 20), nullptr, nullptr);
    item->setCallback([&](Ref* sender) {
        host->removeFromParentAndCleanup(true);
        host->release();
        // The item, its menu and the host are alive until the frame ends.
        reached = sender == item && item->getParent() != nullptr;
    });
    Menu* menu = Menu::create({item});
    menu->setPosition(0, 0);
    item->setPosition(50, 50);
    host->addChild(menu);
    tap(Point(50, 50));
    EXPECT_TRUE(reached);
    stepFrames(1, 0.016f);
}

TEST_F(MenuTest, ToggleCyclesItsItemsBeforeCallingBack) {
    std::vector<unsigned int> seen;
    MenuItemToggle* toggle = nullptr;
    toggle = MenuItemToggle::create([&](Ref*) { seen.push_back(toggle->getSelectedIndex()); },
                                    {MenuItemSprite::create(box(20, 20), nullptr), MenuItemSprite::create(box(30, 30), nullptr)});
    Menu* menu = Menu::create({toggle});
    menu->setPosition(0, 0);
    toggle->setPosition(50, 50);
    scene->addChild(menu);
    EXPECT_EQ(toggle->getContentSize(), Size(20, 20));
    tap(Point(50, 50));
    EXPECT_EQ(toggle->getContentSize(), Size(30, 30));
    tap(Point(50, 50));
    EXPECT_EQ(seen, (std::vector<unsigned int>{1, 0}));
}

TEST_F(MenuTest, LabelItemGrowsWhilePressedAndGreysWhenDisabled) {
    LayerColor* label = LayerColor::create(Color4B(10, 20, 30, 255), 40, 10);
    int pressed = 0;
    MenuItemLabel* item = MenuItemLabel::create(label, [&](Ref*) { ++pressed; });
    EXPECT_EQ(item->getContentSize(), Size(40, 10));
    item->selected();
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    item->unselected();
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), item->getDisabledColor());
    item->activate();
    EXPECT_EQ(pressed, 0);
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), Color3B(10, 20, 30));
    item->activate();
    EXPECT_EQ(pressed, 1);
}

TEST_F(MenuTest, ImageItemWithMissingPicturesStillWorks) {
    int pressed = 0;
    MenuItemImage* item = MenuItemImage::create("no/such/normal.png", "no/such/selected.png", [&](Ref*) { ++pressed; });
    ASSERT_NE(item->getNormalImage(), nullptr);
    EXPECT_EQ(item->getContentSize(), Size(0, 0));  // empty pictures: nothing to hit, nothing drawn
    EXPECT_TRUE(logContains("no/such/normal.png"));
    item->activate();
    EXPECT_EQ(pressed, 1);
}

}  // namespace
