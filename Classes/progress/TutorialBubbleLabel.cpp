/*
 * Creates the bubble's label and refits the font size to the box each time the text is set.
 */
#include "progress/TutorialBubbleLabel.h"

#include <algorithm>

TutorialBubbleLabel* TutorialBubbleLabel::create(const std::string& fontName, float fontSize, float leastSize,
                                                 const engine::Size& box) {
    auto* label = new TutorialBubbleLabel();
    if (!label->initWithString("", fontName, fontSize, box, engine::TextHAlignment::Left,
                               engine::TextVAlignment::Center)) {
        delete label;
        return nullptr;
    }
    label->fullSize_ = fontSize;
    label->leastSize_ = std::min(leastSize, fontSize);
    label->autorelease();
    return label;
}

void TutorialBubbleLabel::setString(const std::string& text) {
    // Starts again from full size, so a short text is not left small by a long one before it.
    setFontSize(fullSize_);
    Label::setString(text);
    const engine::Size& box = getDimensions();
    // From 18 with a least size of 14 it tries 17, 16, 15 and 14, then stops even if the text
    // still overflows.
    while ((getTextSize().height > box.height || getTextSize().width > box.width) && getFontSize() - 1 >= leastSize_)
        setFontSize(getFontSize() - 1);
}

void TutorialBubbleLabel::setSizes(float fontSize, float leastSize) {
    fullSize_ = fontSize;
    leastSize_ = std::min(leastSize, fontSize);
}
