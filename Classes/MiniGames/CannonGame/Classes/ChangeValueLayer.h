#pragma once

#include "engine/nodes/Layer.h"

class GameWorld;

namespace engine {
class Menu;
class MenuItemLabel;
}  // namespace engine

// The dormant editor's menus along the bottom of the window: walls, or balloons.
class ChangeValueLayer : public engine::Layer {
public:
    static ChangeValueLayer* create();
    void setGameReference(GameWorld* world) { this->world = world; }
    void createChangeValueMenu();
    void createBaloonEditingMenu();
    void updateReappearMenuitemTitle();
    engine::Menu* getMenu() const { return menu; }

private:
    ChangeValueLayer() = default;
    void balloonItem(engine::Ref* sender);

    GameWorld* world = nullptr;  // not owned
    engine::Menu* menu = nullptr;
    engine::MenuItemLabel* reappearUp = nullptr;
    engine::MenuItemLabel* reappearDown = nullptr;
};
