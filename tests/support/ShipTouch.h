#pragma once

#include "engine/app/Director.h"
#include "engine/input/Touch.h"
#include "screens/PagedScrollLayer.h"
#include "screens/TkBaseScrollLayer.h"
#include "screens/TkShip.h"

// A finger put down in the middle of the ship screen's part list: its pager starts following it.
inline void touchShipList() {
    TkShip* ship = TkShip::getInstance();
    TkBaseScrollLayer* viewport = ship->getViewport();
    const engine::Size size = viewport->getContentSize();
    const engine::Point world = viewport->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Touch* touch = engine::Touch::create(1, world.x, win.height - world.y);
    ship->getPager()->ccTouchBegan(touch, nullptr);
}
