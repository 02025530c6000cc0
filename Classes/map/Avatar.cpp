#include "map/Avatar.h"

#include "map/MapLayer.h"

Avatar* Avatar::create(int frameWidth, int frameHeight) {
    auto* avatar = new Avatar();
    if (!avatar->init()) {
        avatar->release();
        return nullptr;
    }
    avatar->frameWidth = frameWidth;
    avatar->frameHeight = frameHeight;
    avatar->autorelease();
    return avatar;
}

Avatar::Avatar() { setAnchorPoint(engine::Point(0.5f, 0)); }

void Avatar::selfDestroy() {
    stopAllActions();
    setVisible(false);
    hidden = true;
}

void Avatar::reInitialize() {
    hidden = false;
    setVisible(true);
}

void Avatar::greet() {
    greeting = true;
    ++greetings;
}

// The walk, the pictures and the place in the map view come with the walking characters.
void Avatar::initialize(int index, int row, int col) {
    descriptorIndex = index;
    rowId = row;
    colId = col;
    setPosition(MapLayer::getInstance()->getXY(row, col));
}
