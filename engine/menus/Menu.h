#pragma once

#include <initializer_list>
#include <vector>

#include "engine/nodes/Layer.h"

namespace engine {

class Array;
class MenuItem;

// A layer of buttons. It claims a touch that lands on an enabled, visible item (tested through
// every parent's position, scale and rotation) with priority -128 and swallows it; the item is
// selected while the finger stays on it and activated when the finger lifts on it. Like a layer
// it is placed by its lower-left corner, at the window's centre until moved.
class Menu : public Layer {
public:
    static constexpr int kHandlerPriority = -128;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(Array* items);
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);

    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);

    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The enabled, visible item under the touch, or null.
    MenuItem* itemForTouch(Touch* touch);
    MenuItem* getSelectedItem() const { return selectedItem_; }

    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

private:
    enum class State { Waiting, TrackingTouch };
    State state_ = State::Waiting;
    MenuItem* selectedItem_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine
