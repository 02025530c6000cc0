/*
 * Ties a delegate's lifetime to its registration with the shared dispatcher, and moves the
 * keyboard only after the dispatcher has agreed to the attach or detach.
 */
#include "engine/input/IMEDelegate.h"

#include "engine/input/IMEDispatcher.h"

namespace engine {

IMEDelegate::IMEDelegate() { IMEDispatcher::shared().addDelegate(this); }

IMEDelegate::~IMEDelegate() { IMEDispatcher::shared().removeDelegate(this); }

// An already attached delegate gets true again, which brings back a hidden keyboard.
bool IMEDelegate::attachWithIME() {
    if (!IMEDispatcher::shared().attachDelegate(this)) return false;
    IMEDispatcher::shared().setKeyboardVisible(true);
    return true;
}

bool IMEDelegate::detachWithIME() {
    if (!IMEDispatcher::shared().detachDelegate(this)) return false;
    IMEDispatcher::shared().setKeyboardVisible(false);
    return true;
}

bool IMEDelegate::isAttachedWithIME() const { return IMEDispatcher::shared().attachedDelegate() == this; }

}  // namespace engine
