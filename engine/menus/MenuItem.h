#pragma once

#include <functional>

#include "engine/nodes/Node.h"

namespace engine {

// A menu button's handler: a member function of a target that takes the item pressed.
using SEL_MenuHandler = void (Ref::*)(Ref*);

template <class T>
SEL_MenuHandler menuSelector(void (T::*method)(Ref*)) {
    return static_cast<SEL_MenuHandler>(method);
}

// A button inside a Menu: the menu selects it while a finger is on it and activates it when the
// finger lifts on it. Disabled items are never selected.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);
    MenuItem();

    bool initWithCallback(Callback callback);
    bool initWithTarget(Ref* target, SEL_MenuHandler selector);
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setTarget(Ref* target, SEL_MenuHandler selector);

    // Runs the handler (when enabled).
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    // The item's area in its menu's space.
    Rect rect() const;
    // A round button takes touches only inside the ellipse its area bounds, so what shows through
    // its transparent corners keeps them.
    void setRoundHitArea(bool round) { roundHitArea_ = round; }
    bool isRoundHitArea() const { return roundHitArea_; }
    // Whether a point in the item's own space lies on the button.
    bool hitsLocalPoint(const Point& local) const;

protected:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
    bool roundHitArea_ = false;
};

}  // namespace engine
