/*
 * Keeps the settings of a text and turns them into the texture and size of a sprite. The create()
 * overloads lead to initWithString(), which stores all settings first and then rasterises once.
 * Each setter ignores an unchanged value; otherwise it stores the new one and calls
 * updateTexture(), which fills a TextRequest, renders it and hands picture and measured size to
 * the sprite.
 */
#include "engine/text/Label.h"

#include <utility>

#include "engine/render/Texture2D.h"

namespace engine {

namespace {

template <class F>
Label* build(F&& init) {
    return autoreleasedIfInit(new Label(), std::forward<F>(init));
}

}  // namespace

Label* Label::create() {
    return build([](Label* l) { return l->init(); });
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return build([&](Label* l) { return l->initWithString(text, fontName, fontSize); });
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                     TextHAlignment hAlignment) {
    return build([&](Label* l) { return l->initWithString(text, fontName, fontSize, dimensions, hAlignment); });
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return build([&](Label* l) {
        return l->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    });
}

bool Label::init() { return initWithString("", "Arial", 12); }

bool Label::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Sprite::initWithTexture(nullptr, Rect())) return false;
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    // Called directly and not through the setters: those would rasterise once per changed field,
    // and would skip values equal to the defaults, such as an empty text.
    updateTexture();
    return true;
}

void Label::setString(const std::string& text) {
    // Compares the stored string, not displayedText(). A subclass whose shown text depends on
    // anything else has to call updateTexture() itself when that changes.
    if (text == text_) return;
    text_ = text;
    updateTexture();
}

void Label::setFontName(const std::string& fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    updateTexture();
}

void Label::setFontSize(float fontSize) {
    if (fontSize == fontSize_) return;
    fontSize_ = fontSize;
    updateTexture();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    updateTexture();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == hAlignment_) return;
    hAlignment_ = alignment;
    updateTexture();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == vAlignment_) return;
    vAlignment_ = alignment;
    updateTexture();
}

void Label::updateTexture() {
    TextRequest request;
    // The text size and line count set below therefore describe what is shown, which in a subclass
    // may differ from text_.
    request.text = displayedText();
    request.fontName = fontName_;
    request.fontSize = fontSize_;
    request.boxWidth = dimensions_.width;
    request.boxHeight = dimensions_.height;
    request.hAlignment = hAlignment_;
    request.vAlignment = vAlignment_;
    TextImage image = TextRasterizer::render(request);
    textSize_ = Size(image.textWidth, image.textHeight);
    lineCount_ = image.lineCount;
    const Size measured(image.width, image.height);

    Texture2D* texture = nullptr;
    // The size is tested too, because empty text without a box measures 0 by 0 while render()
    // still makes a 1 by 1 surface.
    if (image.surface() && measured.width > 0 && measured.height > 0) {
        texture = Texture2D::createWithSurface(image.surface());
    }
    setTexture(texture);
    if (!texture) {
        // The measured size is passed on even without a picture, so a boxed label whose font
        // cannot be opened still reports its box.
        setTextureRect(Rect(), false, measured);
        return;
    }
    // The picture is whole pixels; a fractional box keeps its exact size and the picture sits
    // centred in it.
    setTextureRect(Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                        static_cast<float>(texture->getPixelsHigh())),
                   false, measured);
}

}  // namespace engine
