#pragma once

#include "engine/menus/MenuItem.h"

namespace engine {

// A button that shows a label (any node): it grows to 1.2 times its scale while pressed and
// takes the disabled colour while disabled.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    static MenuItemLabel* create(Node* label, Ref* target, SEL_MenuHandler selector);

    bool initWithLabel(Node* label, Callback callback);
    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    Node* label_ = nullptr;
    Color3B disabledColor_{126, 126, 126};
    Color3B enabledColor_;
    float originalScale_ = 1;
};

}  // namespace engine
