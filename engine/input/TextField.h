#pragma once

#include <string>

#include "engine/input/IMEDelegate.h"
#include "engine/text/Label.h"

namespace engine {

class TextFieldDelegate;

// A label that takes typed text from the input method. While it is empty it shows its
// placeholder in the placeholder colour. attachWithIME() opens the keyboard for it and
// detachWithIME() closes it; a line break typed into it closes the keyboard too.
class TextField : public Label, public IMEDelegate {
public:
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    static TextField* create(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                             const std::string& fontName, float fontSize);

    TextField() = default;

    bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                             const std::string& fontName, float fontSize);

    // The typed text (never the placeholder).
    void setString(const std::string& text) override;
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setColorSpaceHolder(const Color3B& color);
    const Color3B& getColorSpaceHolder() const { return placeholderColor_; }
    // The typed text's colour (the placeholder keeps its own).
    void setColor(const Color3B& color) override;
    // Characters typed, counting a multi-byte character once.
    std::size_t getCharCount() const;

    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    TextFieldDelegate* getDelegate() const { return delegate_; }

    bool attachWithIME() override;
    bool detachWithIME() override;
    std::string getContentText() const override { return text_; }

    void draw(Renderer& renderer) override;

protected:
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void insertText(const char* text, std::size_t length) override;
    void deleteBackward() override;
    const std::string& displayedText() const override { return text_.empty() ? placeholder_ : text_; }

private:
    void updateLook();

    std::string placeholder_;
    Color3B textColor_ = Color3B::white();
    Color3B placeholderColor_{127, 127, 127};
    TextFieldDelegate* delegate_ = nullptr;
};

}  // namespace engine
