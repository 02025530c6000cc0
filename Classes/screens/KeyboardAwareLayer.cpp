/*
 * Remembers where a touch began and, when it ends close by, looks for the form field under it. The
 * derived form creates the fields and reacts in `onClickTrackNode`.
 */
#include "screens/KeyboardAwareLayer.h"

#include <cmath>

#include "engine/app/Director.h"
#include "engine/input/TextField.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

using namespace engine;

namespace {

// Treats the field's position as its centre, edges included. The point must be in the same space
// as that position.
bool hits(const TextField* field, const Point& point) {
    if (!field) return false;
    Size size = field->getContentSize();
    Point centre = field->getPosition();
    return std::fabs(point.x - centre.x) <= size.width / 2 && std::fabs(point.y - centre.y) <= size.height / 2;
}

}  // namespace

bool KeyboardAwareLayer::init() {
    if (!Layer::init()) return false;
    nameField = emailField = messageField = trackNode = nullptr;
    setTouchEnabled(true);
    return true;
}

void KeyboardAwareLayer::registerWithTouchDispatcher() {
    // Priority 0 and not swallowing: the form's buttons still get their taps.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

bool KeyboardAwareLayer::ccTouchBegan(Touch* touch, Event*) {
    beginPos = touch->getLocation();
    // Accepting the touch is what brings its end to `ccTouchEnded`.
    return true;
}

void KeyboardAwareLayer::ccTouchEnded(Touch* touch, Event*) {
    if (!nameField && !emailField) return;
    Point end = touch->getLocation();
    // A move of exactly 5 still counts as a tap.
    if (std::fabs(end.x - beginPos.x) > kTapSlop || std::fabs(end.y - beginPos.y) > kTapSlop) {
        beginPos = Point(-1, -1);
        return;
    }
    Point point = convertToNodeSpace(end);
    for (TextField* field : {nameField, emailField, messageField}) {
        if (hits(field, point)) {
            // Set before the call, because the form acts on the tracked field. A miss leaves the
            // previous field tracked, so the form can still detach it.
            trackNode = field;
            onClickTrackNode(true);
            return;
        }
    }
    onClickTrackNode(false);
}

void KeyboardAwareLayer::keyboardWillShow(KeyboardNotificationInfo&) {}

void KeyboardAwareLayer::onClickTrackNode(bool) {}
