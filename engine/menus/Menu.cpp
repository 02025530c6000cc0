/*
 * Tracks one touch over a set of menu items and activates the item under it at release.
 * ccTouchBegan() picks an item and moves state_ from Waiting to TrackingTouch, ccTouchMoved()
 * shifts the selection as the finger slides, and ending, cancelling or leaving the scene returns
 * to Waiting. selectedItem_ is the highlighted item, or null while the finger is off all of them.
 * The align methods lay the items out around the menu's local origin.
 */
#include "engine/menus/Menu.h"

#include "engine/base/Array.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithItems(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithArray(Array* items) {
    std::vector<MenuItem*> list;
    if (items) {
        for (std::size_t i = 0; i < items->count(); ++i) {
            // Entries that yield no MenuItem are left out rather than failing the whole menu.
            if (auto* item = items->objectAtIndexAs<MenuItem>(i)) list.push_back(item);
        }
    }
    return createWithItems(list);
}

Menu* Menu::createWithItem(MenuItem* item) { return createWithItems({item}); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* m = new Menu();
    if (!m->initWithItems(items)) {
        m->release();
        return nullptr;
    }
    m->autorelease();
    return m;
}

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    touchEnabled_ = true;
    touchMode_ = TouchMode::OneByOne;
    touchPriority_ = kHandlerPriority;
    swallowsTouches_ = true;
    enabled_ = true;
    Size s = Director::getInstance()->getWinSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(s);
    setPosition(Point(s.width / 2, s.height / 2));
    int z = 0;
    for (MenuItem* item : items) {
        // Later items get a higher z-order; a null entry is skipped without using up a number.
        if (item) addChild(item, z++);
    }
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    return true;
}

void Menu::addChild(Node* child, int zOrder, int tag) {
    // Only buttons belong in a menu.
    if (!dynamic_cast<MenuItem*>(child)) {
        if (child) log("menu refuses a child that is not a menu item");
        return;
    }
    Layer::addChild(child, zOrder, tag);
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Clears the pointer so that a touch still being tracked does not end on an item the menu no
    // longer holds.
    if (child && child == selectedItem_) selectedItem_ = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::registerWithTouchDispatcher() {
    // Registered as swallowing, so a press on an item is not passed on to later targeted delegates
    // or to standard ones.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_, true);
}

MenuItem* Menu::itemForTouch(Touch* touch) {
    Point location = touch->getLocation();
    // The first hit in child order wins where items overlap. Hidden and disabled items are passed
    // over, so one behind them can be hit.
    for (Node* child : children_) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->hitsLocalPoint(item->convertToNodeSpace(location))) return item;
    }
    return nullptr;
}

bool Menu::ccTouchBegan(Touch* touch, Event*) {
    if (state_ != State::Waiting || !visible_ || !enabled_) return false;
    // Only a menu that hangs under the running scene, shown all the way up, takes touches: one
    // whose layer left the scene, or that was entered by hand, must not swallow them from others.
    Node* top = this;
    for (Node* c = parent_; c; c = c->getParent()) {
        if (!c->isVisible()) return false;
        top = c;
    }
    // A menu without a parent is refused here as well, because top is then still the menu itself.
    if (top != static_cast<Node*>(Director::getInstance()->getRunningScene())) return false;
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    selectedItem_->selected();
    state_ = State::TrackingTouch;
    return true;
}

void Menu::ccTouchMoved(Touch* touch, Event*) {
    if (state_ != State::TrackingTouch) return;
    MenuItem* current = itemForTouch(touch);
    // Both may be null, when the finger keeps moving outside the items; the highlight changes only
    // when the item does.
    if (current == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = current;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::ccTouchEnded(Touch*, Event*) {
    if (state_ != State::TrackingTouch) return;
    // State and selection are reset before activate(), so an action that makes the menu leave the
    // scene finds nothing for onExit() to undo. The item comes from the last move; sliding off all
    // items before lifting activates none.
    state_ = State::Waiting;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::ccTouchCancelled(Touch*, Event*) {
    if (state_ != State::TrackingTouch) return;
    state_ = State::Waiting;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

void Menu::onExit() {
    // Without this reset a menu taken away in mid-touch would stay in TrackingTouch and refuse
    // every touch after it is shown again.
    if (state_ == State::TrackingTouch) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = nullptr;
        state_ = State::Waiting;
    }
    Layer::onExit();
}

void Menu::alignItemsVertically() { alignItemsVerticallyWithPadding(5); }

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starts at minus one padding because the loop adds one per item, one more than there are
    // gaps. Two items 40 high with padding 5 give 85, so y starts at 42.5 and they are placed at
    // 22.5 and -22.5.
    float height = -padding;
    for (Node* c : children_) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2;
    for (Node* c : children_) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(Point(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Same scheme from left to right: widths 100 and 50 with padding 10 give 160, so x starts at
    // -80 and the items are placed at -30 and 55.
    float width = -padding;
    for (Node* c : children_) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2;
    for (Node* c : children_) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(Point(x + w / 2, 0));
        x += w + padding;
    }
}

}  // namespace engine
