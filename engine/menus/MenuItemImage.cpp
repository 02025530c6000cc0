/*
 * Turns picture file names into sprites and passes them to the sprite button's setup, so a button
 * can be described by names alone. Both the callback and the target forms of create reach
 * initWithNormalImage; choosing which picture to show is left to MenuItemSprite.
 */
#include "engine/menus/MenuItemImage.h"

#include "engine/nodes/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create() {
    auto* m = new MenuItemImage();
    m->initWithNormalImage("", "", "", nullptr);
    m->autorelease();
    return m;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    auto* m = new MenuItemImage();
    m->initWithNormalImage(normal, selected, disabled, std::move(callback));
    m->autorelease();
    return m;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Ref* target,
                                     SEL_MenuHandler selector) {
    return create(normal, selected, "", target, selector);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Ref* target, SEL_MenuHandler selector) {
    // The button is built without a handler and setTarget then adds one that wraps target and
    // selector. The target is captured as a plain pointer, so it must outlive the button's last
    // activation.
    MenuItemImage* m = create(normal, selected, disabled, Callback());
    m->setTarget(target, selector);
    return m;
}

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Callback callback) {
    // An empty name becomes a null node, which leaves that slot unfilled instead of loading a
    // sprite.
    Node* n = normal.empty() ? nullptr : Sprite::create(normal);
    Node* s = selected.empty() ? nullptr : Sprite::create(selected);
    Node* d = disabled.empty() ? nullptr : Sprite::create(disabled);
    return initWithNormalSprite(n, s, d, std::move(callback));
}

}  // namespace engine
