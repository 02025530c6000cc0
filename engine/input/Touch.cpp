/*
 * Tracks one finger's current and previous view positions, converting them to GL coordinates
 * through the Director only when asked.
 */
#include "engine/input/Touch.h"

#include "engine/app/Director.h"

namespace engine {

Touch* Touch::create(int id, float x, float y) {
    auto* t = new Touch();
    t->setTouchInfo(id, x, y);
    t->autorelease();
    return t;
}

void Touch::setTouchInfo(int id, float x, float y) {
    id_ = id;
    point_ = Point(x, y);
    previous_ = point_;
}

void Touch::moveTo(float x, float y) {
    // Saved before point_ is overwritten, otherwise getDelta() would be zero after every move.
    previous_ = point_;
    point_ = Point(x, y);
}

Point Touch::getLocation() const { return Director::getInstance()->convertToGL(point_); }

Point Touch::getPreviousLocation() const { return Director::getInstance()->convertToGL(previous_); }

}  // namespace engine
