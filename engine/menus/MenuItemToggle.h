#pragma once

#include <initializer_list>
#include <vector>

#include "engine/menus/MenuItem.h"

namespace engine {

// A button that cycles through its items: each activation shows the next one, then calls the
// handler (which reads getSelectedIndex()).
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(Callback callback, std::initializer_list<MenuItem*> items);
    static MenuItemToggle* create(Ref* target, SEL_MenuHandler selector, std::initializer_list<MenuItem*> items);
    ~MenuItemToggle() override;

    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return items_; }
    void setSelectedIndex(unsigned int index);
    unsigned int getSelectedIndex() const { return selectedIndex_; }
    MenuItem* selectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<MenuItem*> items_;
    unsigned int selectedIndex_ = 0;
    MenuItem* shown_ = nullptr;
};

}  // namespace engine
