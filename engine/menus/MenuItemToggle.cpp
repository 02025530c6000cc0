/*
 * Cycles a button through a list of items of which only the current one is a child. items_ holds a
 * reference to each entry, so hidden ones stay alive, while selectedIndex_ and shown_ track the
 * choice and the attached node.
 */
#include "engine/menus/MenuItemToggle.h"

namespace engine {

MenuItemToggle* MenuItemToggle::create(Callback callback, std::initializer_list<MenuItem*> items) {
    auto* m = new MenuItemToggle();
    m->initWithCallback(std::move(callback));
    for (MenuItem* item : items) m->addSubItem(item);
    m->setSelectedIndex(0);
    m->autorelease();
    return m;
}

MenuItemToggle* MenuItemToggle::create(Ref* target, SEL_MenuHandler selector, std::initializer_list<MenuItem*> items) {
    MenuItemToggle* m = create(Callback(), items);
    m->setTarget(target, selector);
    return m;
}

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* item : items_) item->release();
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    item->retain();
    items_.push_back(item);
    if (items_.size() == 1) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::selectedItem() const {
    return selectedIndex_ < items_.size() ? items_[selectedIndex_] : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned int index) {
    if (index >= items_.size()) return;
    selectedIndex_ = index;
    MenuItem* item = items_[index];
    // The index is already stored, so moving between two entries that hold the same item still
    // changes the index without reattaching it.
    if (shown_ == item) return;
    // Removed without cleanup, so the item keeps its actions and timers for its next turn.
    if (shown_) removeChild(shown_, false);
    shown_ = item;
    addChild(item);
    Size s = item->getContentSize();
    setContentSize(s);
    item->setPosition(Point(s.width / 2, s.height / 2));
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    // Steps before the handler runs, so the handler reads the new index. With three items, index 2
    // goes to (2 + 1) % 3 = 0.
    if (!items_.empty()) setSelectedIndex((selectedIndex_ + 1) % static_cast<unsigned int>(items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden items are updated too, so they match the toggle when their turn comes.
    for (MenuItem* item : items_) item->setEnabled(enabled);
}

}  // namespace engine
