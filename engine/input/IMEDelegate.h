#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Rect.h"

namespace engine {

// Where the on-screen keyboard is, in GL points, and how long it takes to move there.
struct KeyboardNotificationInfo {
    Rect begin;
    Rect end;
    float duration = 0.25f;
};

// Something that takes typed text: at most one delegate is attached to the input method at a
// time and receives the window's text; every delegate hears the keyboard come and go.
// Delegates register themselves while they exist.
class IMEDelegate {
public:
    virtual ~IMEDelegate();
    IMEDelegate(const IMEDelegate&) = delete;
    IMEDelegate& operator=(const IMEDelegate&) = delete;

    // Takes the input method (and shows the keyboard); false when refused.
    virtual bool attachWithIME();
    // Gives it back (and hides the keyboard); false when refused or not attached.
    virtual bool detachWithIME();
    bool isAttachedWithIME() const;

    // The text the delegate holds, for the input method.
    virtual std::string getContentText() const { return {}; }

    // Keyboard notifications, sent to every delegate.
    virtual void keyboardWillShow(KeyboardNotificationInfo& /*info*/) {}
    virtual void keyboardDidShow(KeyboardNotificationInfo& /*info*/) {}
    virtual void keyboardWillHide(KeyboardNotificationInfo& /*info*/) {}
    virtual void keyboardDidHide(KeyboardNotificationInfo& /*info*/) {}

protected:
    IMEDelegate();

    friend class IMEDispatcher;
    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}
    // UTF-8 text typed while attached; "\n" for the Return key.
    virtual void insertText(const char* /*text*/, std::size_t /*length*/) {}
    virtual void deleteBackward() {}
};

}  // namespace engine
