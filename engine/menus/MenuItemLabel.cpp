/*
 * Shows a label node as the button's child and marks its state by scaling the whole item on a
 * press and recolouring the label on disabling. originalScale_ and enabledColor_ keep the values
 * to go back to.
 */
#include "engine/menus/MenuItemLabel.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    auto* m = new MenuItemLabel();
    m->initWithLabel(label, std::move(callback));
    m->autorelease();
    return m;
}

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SEL_MenuHandler selector) {
    MenuItemLabel* m = create(label, nullptr);
    m->setTarget(target, selector);
    return m;
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback) {
    initWithCallback(std::move(callback));
    originalScale_ = 1;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == label_) return;
    if (label) {
        addChild(label);
        label->setAnchorPoint(Point(0, 0));
        setContentSize(label->getContentSize());
        enabledColor_ = label->getColor();
    }
    if (label_) removeChild(label_, true);
    label_ = label;
}

void MenuItemLabel::selected() {
    if (!enabled_) return;
    // The scale is saved only on the first of repeated calls. Otherwise a second press call would
    // take 1.2 as the base and grow the item to 1.44.
    if (!selected_) originalScale_ = getScale();
    MenuItem::selected();
    setScale(originalScale_ * 1.2f);
}

void MenuItemLabel::unselected() {
    if (!enabled_) return;
    if (selected_) setScale(originalScale_);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    // The old flag is compared before the base class overwrites it, so disabling twice does not
    // save the disabled colour as the enabled one.
    if (enabled_ != enabled && label_) {
        if (!enabled) {
            enabledColor_ = label_->getColor();
            label_->setColor(disabledColor_);
        } else {
            label_->setColor(enabledColor_);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
