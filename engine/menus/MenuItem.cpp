#include "engine/menus/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    auto* m = new MenuItem();
    m->initWithCallback(std::move(callback));
    m->autorelease();
    return m;
}

MenuItem::MenuItem() { anchorPoint_ = Point(0.5f, 0.5f); }

bool MenuItem::initWithCallback(Callback callback) {
    callback_ = std::move(callback);
    enabled_ = true;
    selected_ = false;
    return true;
}

bool MenuItem::initWithTarget(Ref* target, SEL_MenuHandler selector) {
    setTarget(target, selector);
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) {
    if (!target || !selector) {
        callback_ = nullptr;
        return;
    }
    callback_ = [target, selector](Ref* sender) { (target->*selector)(sender); };
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The handler may remove or release this item (and its menu): keep its memory until the
    // frame ends, and call a copy of the handler so that replacing it is safe too.
    retain();
    Callback callback = callback_;
    callback(this);
    autorelease();
}

bool MenuItem::hitsLocalPoint(const Point& local) const {
    const float w = contentSize_.width;
    const float h = contentSize_.height;
    if (!Rect(0, 0, w, h).containsPoint(local)) return false;
    if (!roundHitArea_ || w <= 0 || h <= 0) return true;
    const float dx = (local.x - w / 2) / (w / 2);
    const float dy = (local.y - h / 2) / (h / 2);
    return dx * dx + dy * dy <= 1;
}

Rect MenuItem::rect() const {
    return Rect(position_.x - contentSize_.width * anchorPoint_.x, position_.y - contentSize_.height * anchorPoint_.y,
                contentSize_.width, contentSize_.height);
}

}  // namespace engine
