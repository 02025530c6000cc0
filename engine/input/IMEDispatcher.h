#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/IMEDelegate.h"

namespace engine {

// The input method: the window feeds typed text in, the attached delegate gets it. There is no
// on-screen keyboard on the desktop; showing it means starting the window's text input (through
// the keyboard hook) and telling every delegate, as a phone's keyboard would.
class IMEDispatcher {
public:
    using KeyboardHook = std::function<void(bool visible)>;

    static IMEDispatcher& shared();

    // The window's side.
    void dispatchInsertText(const char* text, std::size_t length);
    void dispatchInsertText(const std::string& text) { dispatchInsertText(text.data(), text.size()); }
    void dispatchDeleteBackward();
    std::string getContentText() const;

    IMEDelegate* attachedDelegate() const { return attached_; }
    bool isKeyboardVisible() const { return keyboardVisible_; }
    // Shows or hides the stand-in keyboard: the hook runs, then every delegate hears
    // will-show and did-show (or will-hide and did-hide). Nothing happens when already so.
    void setKeyboardVisible(bool visible);
    // Called with true when the keyboard shows and false when it hides. Without a hook the
    // window's text input is started and stopped.
    void setKeyboardHook(KeyboardHook hook) { hook_ = std::move(hook); }
    // The keyboard's height in points (its width is the window's).
    void setKeyboardHeight(float height) { keyboardHeight_ = height; }

private:
    friend class IMEDelegate;
    IMEDispatcher() = default;

    void addDelegate(IMEDelegate* delegate);
    void removeDelegate(IMEDelegate* delegate);
    bool attachDelegate(IMEDelegate* delegate);
    bool detachDelegate(IMEDelegate* delegate);
    bool isRegistered(const IMEDelegate* delegate) const;

    std::vector<IMEDelegate*> delegates_;
    IMEDelegate* attached_ = nullptr;
    bool keyboardVisible_ = false;
    KeyboardHook hook_;
    float keyboardHeight_ = 216;
};

}  // namespace engine
