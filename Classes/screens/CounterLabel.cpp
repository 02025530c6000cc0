/*
 * Each text is laid out at full size first, then shrunk point by point until it fits.
 */
#include "screens/CounterLabel.h"

CounterLabel* CounterLabel::create(float fontSize, const engine::Size& box, const std::string& font) {
    auto* label = new CounterLabel();
    if (!label->initWithString("", font, fontSize, box, engine::TextHAlignment::Center,
                               engine::TextVAlignment::Center)) {
        delete label;
        return nullptr;
    }
    label->fullSize_ = fontSize;
    label->setColor(engine::Color3B(255, 255, 255));
    label->autorelease();
    return label;
}

void CounterLabel::setString(const std::string& text) {
    setFontSize(fullSize_);
    Label::setString(text);
    // With a full size of 20 the floor is 12: the loop ends there even if the text is still too
    // wide.
    const float least = fullSize_ * 3 / 5;
    while ((getLineCount() > 1 || getTextSize().width > getDimensions().width) && getFontSize() - 1 >= least)
        setFontSize(getFontSize() - 1);
}
