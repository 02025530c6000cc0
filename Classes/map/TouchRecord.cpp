/*
 * Holds the process-wide followed touch as an owned copy, so it does not depend on how long the
 * engine keeps the original.
 */
#include "map/TouchRecord.h"

#include "engine/input/Touch.h"

engine::Touch* TouchRecord::prevTouch = nullptr;
bool TouchRecord::dragEvent = false;

void TouchRecord::store(const engine::Touch* touch) {
    auto* copy = new engine::Touch();
    copy->setTouchInfo(touch->getID(), touch->getLocationInView().x, touch->getLocationInView().y);
    copy->setPreviousLocationInView(engine::Point());
    // Released only after the new copy is filled. The drag flag is left alone.
    engine::safeRelease(prevTouch);
    prevTouch = copy;
}

void TouchRecord::clear() {
    engine::safeRelease(prevTouch);
    dragEvent = false;
}
