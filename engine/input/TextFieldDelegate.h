#pragma once

#include <cstddef>

namespace engine {

class TextField;

// Hears a text field's events. Each answer is "refuse": true stops what was about to happen,
// false (the default) lets it go on.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    virtual bool onTextFieldAttachWithIME(TextField* /*sender*/) { return false; }
    virtual bool onTextFieldDetachWithIME(TextField* /*sender*/) { return false; }
    // Text about to be added; a line break arrives on its own as "\n", and when it is not
    // refused the field gives the keyboard back.
    virtual bool onTextFieldInsertText(TextField* /*sender*/, const char* /*text*/, std::size_t /*length*/) {
        return false;
    }
    // The character about to be removed.
    virtual bool onTextFieldDeleteBackward(TextField* /*sender*/, const char* /*text*/, std::size_t /*length*/) {
        return false;
    }
    // Refusing skips drawing the field this frame.
    virtual bool onDraw(TextField* /*sender*/) { return false; }
};

}  // namespace engine
