/*
 * Wraps one item in its own menu and checks a touch against the nearest enclosing scroll layer's
 * clip rectangle before the engine menu sees it.
 */
#include "screens/TkShopCardMenu.h"

#include "engine/input/Touch.h"
#include "screens/TkBaseScrollLayer.h"

TkShopCardMenu* TkShopCardMenu::createWithItem(engine::MenuItem* item) {
    auto* menu = new TkShopCardMenu();
    if (!menu->initWithItems({item})) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool TkShopCardMenu::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    // With no scroll layer among the ancestors, the touch goes on unclipped.
    for (engine::Node* node = getParent(); node; node = node->getParent()) {
        auto* viewport = dynamic_cast<TkBaseScrollLayer*>(node);
        if (!viewport) continue;
        if (!viewport->getClipRectInWorld().containsPoint(touch->getLocation())) return false;
        break;
    }
    return engine::Menu::ccTouchBegan(touch, event);
}
