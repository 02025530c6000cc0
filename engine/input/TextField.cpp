/*
 * Keeps the typed text and the placeholder apart and lets the label show whichever applies. Input
 * arrives through insertText() and deleteBackward(), which ask the delegate first and change text_
 * only if it does not refuse. Changes to text_ end in updateLook(), which picks the matching
 * colour and rebuilds the texture from displayedText().
 */
#include "engine/input/TextField.h"

#include "engine/input/TextFieldDelegate.h"

namespace engine {

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    return create(placeholder, Size(), TextHAlignment::Left, fontName, fontSize);
}

TextField* TextField::create(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                             const std::string& fontName, float fontSize) {
    auto* f = new TextField();
    if (!f->initWithPlaceHolder(placeholder, dimensions, alignment, fontName, fontSize)) {
        f->release();
        return nullptr;
    }
    f->autorelease();
    return f;
}

bool TextField::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                    TextHAlignment alignment, const std::string& fontName, float fontSize) {
    // Stored before the label is set up, so displayedText() already has it if the setup asks.
    placeholder_ = placeholder;
    if (!initWithString("", fontName, fontSize, dimensions, alignment)) return false;
    updateLook();
    return true;
}

void TextField::updateLook() {
    // The base setter is named explicitly: this class's setColor() would store the placeholder
    // colour as textColor_.
    Label::setColor(text_.empty() ? placeholderColor_ : textColor_);
    updateTexture();
}

void TextField::setString(const std::string& text) {
    text_ = text;
    updateLook();
}

void TextField::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    if (text_.empty()) updateTexture();
}

void TextField::setColorSpaceHolder(const Color3B& color) {
    placeholderColor_ = color;
    if (text_.empty()) Label::setColor(color);
}

void TextField::setColor(const Color3B& color) {
    textColor_ = color;
    if (!text_.empty()) Label::setColor(color);
}

std::size_t TextField::getCharCount() const {
    std::size_t n = 0;
    // Counts bytes that are not UTF-8 continuation bytes (10xxxxxx). "é" is C3 A9: C3 counts, A9
    // does not, giving 1.
    for (unsigned char c : text_) n += (c & 0xC0) != 0x80;
    return n;
}

bool TextField::attachWithIME() { return IMEDelegate::attachWithIME(); }

bool TextField::detachWithIME() { return IMEDelegate::detachWithIME(); }

// The delegate answers true to refuse, hence the negation; without a delegate the answer is yes.
bool TextField::canAttachWithIME() { return !(delegate_ && delegate_->onTextFieldAttachWithIME(this)); }

bool TextField::canDetachWithIME() { return !(delegate_ && delegate_->onTextFieldDetachWithIME(this)); }

// "ab\n" is offered as "ab" and then as "\n". Refusing "ab" also drops the line break, so the
// keyboard stays open.
void TextField::insertText(const char* text, std::size_t length) {
    std::string typed(text, length);
    std::size_t lineBreak = typed.find('\n');
    std::string before = typed.substr(0, lineBreak);
    if (!before.empty()) {
        if (delegate_ && delegate_->onTextFieldInsertText(this, before.data(), before.size())) return;
        text_ += before;
        updateLook();
    }
    if (lineBreak == std::string::npos) return;
    // Return: the delegate may take it (a message field keeps it as text); otherwise it closes
    // the keyboard.
    if (delegate_ && delegate_->onTextFieldInsertText(this, "\n", 1)) return;
    detachWithIME();
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    // Steps back to the lead byte of the last character. For "né" (3 bytes) start goes from 2 to 1
    // and length is 2.
    std::size_t start = text_.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text_[start]) & 0xC0) == 0x80) --start;
    std::size_t length = text_.size() - start;
    if (delegate_ && delegate_->onTextFieldDeleteBackward(this, text_.data() + start, length)) return;
    text_.erase(start);
    updateLook();
}

void TextField::draw(Renderer& renderer) {
    if (delegate_ && delegate_->onDraw(this)) return;
    Label::draw(renderer);
}

}  // namespace engine
