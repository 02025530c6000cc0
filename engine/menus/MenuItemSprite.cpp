/*
 * Keeps up to three pictures as children of the button and switches between them by visibility.
 * State changes go to MenuItem first and then to updateImagesVisibility, which works out the
 * picture to show from the enabled and selected flags and the filled slots.
 */
#include "engine/menus/MenuItemSprite.h"

namespace engine {

namespace {
constexpr int kNormalTag = 0x1;
constexpr int kSelectedTag = 0x2;
constexpr int kDisabledTag = 0x3;
}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, static_cast<Node*>(nullptr), std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* m = new MenuItemSprite();
    m->initWithNormalSprite(normal, selected, disabled, std::move(callback));
    m->autorelease();
    return m;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Ref* target, SEL_MenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
    MenuItemSprite* m = create(normal, selected, disabled, Callback());
    m->setTarget(target, selector);
    return m;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback) {
    // This comes first because it resets the enabled and selected flags, which the setters below
    // read when they choose the visible picture.
    initWithCallback(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (normal_) setContentSize(normal_->getContentSize());
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    // Without this check, addChild would refuse the node because it already has a parent, and the
    // removal below would then take out the very picture being kept.
    if (image == slot) return;
    if (image) {
        addChild(image, 0, tag);
        // With its anchor at (0, 0), the picture is placed by the same corner the item's content
        // rectangle starts from.
        image->setAnchorPoint(Point(0, 0));
    }
    if (slot) removeChild(slot, true);
    slot = image;
    // Runs after the slot is assigned, since it reads the three fields. A null image empties the
    // slot, and the normal picture steps in if there is one.
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image, kNormalTag);
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image, kSelectedTag); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image, kDisabledTag); }

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_;
    if (!enabled_ && disabled_) {
        // The selected picture needs enabled_ as well. An item that is disabled while pressed and
        // has no disabled picture therefore shows the normal one.
        shown = disabled_;
    } else if (enabled_ && selected_ && selectedImage_) {
        shown = selectedImage_;
    }
    for (Node* n : {normal_, selectedImage_, disabled_}) {
        if (n) n->setVisible(n == shown);
    }
}

void MenuItemSprite::setOpacity(uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    // The value is copied to the pictures held now; one installed later keeps its own opacity.
    for (Node* n : {normal_, selectedImage_, disabled_}) {
        if (n) n->setOpacity(opacity);
    }
}

void MenuItemSprite::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    for (Node* n : {normal_, selectedImage_, disabled_}) {
        if (n) n->setColor(color);
    }
}

}  // namespace engine
