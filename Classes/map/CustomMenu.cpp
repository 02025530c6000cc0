/*
 * Wraps a single litter picture in a layer with touches off; create returns an autoreleased item,
 * or null if init fails.
 */
#include "map/CustomMenu.h"

#include "engine/nodes/Sprite.h"

namespace {
constexpr int kPictureZ = 9999;
}

CustomMenu* CustomMenu::create() {
    auto* item = new CustomMenu();
    if (!item->init()) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool CustomMenu::init() {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(false);
    return true;
}

void CustomMenu::menuWithItem(engine::Sprite* item) {
    if (!item) return;
    // The item shows one picture at a time, so the previous one leaves first.
    if (picture) picture->removeFromParentAndCleanup(true);
    picture = item;
    picture->setPosition(engine::Point(0, 0));
    addChild(picture, kPictureZ);
}
