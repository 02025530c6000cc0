/*
 * Routes typed text to the one attached delegate and announces the keyboard to all registered
 * ones. Delegates are held as plain pointers that their own constructor and destructor add and
 * remove. Attaching and detaching ask for consent first, then change attached_, then notify; the
 * keyboard's visibility is a separate state that callers switch afterwards.
 */
#include "engine/input/IMEDispatcher.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/Director.h"

namespace engine {

IMEDispatcher& IMEDispatcher::shared() {
    // Never destroyed: delegates may outlive static destruction order.
    static IMEDispatcher* instance = new IMEDispatcher();
    return *instance;
}

void IMEDispatcher::addDelegate(IMEDelegate* delegate) {
    if (delegate && !isRegistered(delegate)) delegates_.push_back(delegate);
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate) {
    // Unregister first: the hide below notifies delegates, and this one is being destroyed.
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), delegate), delegates_.end());
    if (attached_ == delegate) {
        // A field that goes away takes the keyboard with it.
        attached_ = nullptr;
        setKeyboardVisible(false);
    }
}

bool IMEDispatcher::isRegistered(const IMEDelegate* delegate) const {
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

bool IMEDispatcher::attachDelegate(IMEDelegate* delegate) {
    if (!delegate || !isRegistered(delegate)) return false;
    if (attached_ == delegate) return true;
    // Both sides are asked before anything changes, so a refusal leaves the old delegate attached.
    if (attached_ && !attached_->canDetachWithIME()) return false;
    if (!delegate->canAttachWithIME()) return false;
    if (IMEDelegate* old = attached_) {
        // Cleared before the call, so the old delegate already finds itself detached in its
        // callback.
        attached_ = nullptr;
        old->didDetachWithIME();
    }
    attached_ = delegate;
    delegate->didAttachWithIME();
    return true;
}

bool IMEDispatcher::detachDelegate(IMEDelegate* delegate) {
    if (!delegate || attached_ != delegate) return false;
    if (!delegate->canDetachWithIME()) return false;
    attached_ = nullptr;
    delegate->didDetachWithIME();
    return true;
}

void IMEDispatcher::dispatchInsertText(const char* text, std::size_t length) {
    if (attached_ && text && length) attached_->insertText(text, length);
}

void IMEDispatcher::dispatchDeleteBackward() {
    if (attached_) attached_->deleteBackward();
}

std::string IMEDispatcher::getContentText() const { return attached_ ? attached_->getContentText() : std::string(); }

void IMEDispatcher::setKeyboardVisible(bool visible) {
    if (visible == keyboardVisible_) return;
    // Set before the hook and the delegates run, so a nested call with the same value returns at
    // once.
    keyboardVisible_ = visible;
    if (hook_) {
        hook_(visible);
    } else if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (visible) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }

    // The keyboard slides up from below the window's bottom edge, or back down.
    Size win = Director::getInstance()->getWinSize();
    Rect shown(0, 0, win.width, keyboardHeight_);
    // With the default height of 216, the keyboard moves between y = -216, just out of view, and y
    // = 0.
    Rect hidden(0, -keyboardHeight_, win.width, keyboardHeight_);
    KeyboardNotificationInfo info;
    info.begin = visible ? hidden : shown;
    info.end = visible ? shown : hidden;

    // A delegate may go away while it is told; only those still registered hear the rest.
    std::vector<IMEDelegate*> listeners = delegates_;
    // Two full rounds, so the "will" calls go round the listeners before the first "did" call.
    for (int phase = 0; phase < 2; ++phase) {
        for (IMEDelegate* d : listeners) {
            // The copy may hold pointers to destroyed delegates; this compares addresses only and
            // does not dereference them.
            if (!isRegistered(d)) continue;
            if (visible) {
                phase == 0 ? d->keyboardWillShow(info) : d->keyboardDidShow(info);
            } else {
                phase == 0 ? d->keyboardWillHide(info) : d->keyboardDidHide(info);
            }
        }
    }
}

}  // namespace engine
