#include "map/Avatar.h"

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
