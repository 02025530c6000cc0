#pragma once

#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/text/TextRasterizer.h"

namespace engine {

// A TrueType text node. Its content size is the measured size: the box where a side of it is
// given, else the text's own extent. The text is rasterised into a texture again whenever the
// string, font, size, box or alignment changes, so sizes are right at once after a change.
// Colour and opacity tint the white glyphs like any sprite.
class Label : public Sprite {
public:
    static Label* create();
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions, TextHAlignment hAlignment);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    Label() = default;

    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Center,
                        TextVAlignment vAlignment = TextVAlignment::Top);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    // The box; 0 on a side leaves it to the text (and a zero width never wraps).
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // The laid-out lines' extent, which may exceed a box that is too small.
    const Size& getTextSize() const { return textSize_; }
    int getLineCount() const { return lineCount_; }

protected:
    // What is drawn: the string, or whatever a subclass shows in its place.
    virtual const std::string& displayedText() const { return text_; }
    void updateTexture();

    std::string text_;
    std::string fontName_ = "Arial";
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Center;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Size textSize_;
    int lineCount_ = 0;
};

}  // namespace engine
