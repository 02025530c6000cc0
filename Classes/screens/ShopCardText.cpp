/*
 * Sizes and places the texts of shop cards: a label starts at the window's text size and loses a
 * point at a time until it fits its box, and a price row is centred on its button as one unit.
 */
#include "screens/ShopCardText.h"

#include <algorithm>

#include "engine/app/Director.h"

float ShopCardText::fontSize() { return engine::Director::getInstance()->getWinSize().width == 480 ? 26.0f : 20.0f; }

engine::Label* ShopCardText::create(const std::string& text, const std::string& font, const engine::Size& box,
                                    engine::TextHAlignment align, int lines) {
    engine::Label* label = engine::Label::create(text, font, fontSize(), box, align, engine::TextVAlignment::Center);
    fit(label, lines);
    return label;
}

engine::Size ShopCardText::lineBox(const engine::Size& box) {
    return engine::Size(box.width, std::max(box.height, fontSize() * 1.25f));
}

void ShopCardText::fit(engine::Label* label, int lines) {
    // Starting at 26 the limit is 19.5, so 20 is the last size tried; starting at 20 it is 15. A
    // text still too big then stays so. Zero lines or a zero box side sets no limit.
    const float least = fontSize() * 3 / 4;
    auto overflows = [&] {
        const engine::Size box = label->getDimensions(), text = label->getTextSize();
        return (lines > 0 && label->getLineCount() > lines) || (box.width > 0 && text.width > box.width) ||
               (box.height > 0 && text.height > box.height);
    };
    while (overflows() && label->getFontSize() - 1 >= least) label->setFontSize(label->getFontSize() - 1);
}

void ShopCardText::placePriceRow(engine::Node* button, engine::Node* row, engine::Node* icon, engine::Label* amount) {
    constexpr float gap = 4;
    const float iconWidth = icon ? icon->getContentSize().width : 0;
    const float lead = icon ? iconWidth * 0.5f + gap : 0;
    if (icon) {
        icon->setPosition(engine::Point(0, 0));
        row->addChild(icon);
    }
    amount->setAnchorPoint(engine::Point(0, 0.5f));
    amount->setPosition(engine::Point(lead, 0));
    row->addChild(amount);
    // The row runs from the icon's left edge to the amount's right end.
    const float left = icon ? -iconWidth * 0.5f : 0;
    // With an icon 30 wide and an amount 40 wide, lead is 19, left is -15 and width is 74. The
    // row's origin, the icon's middle, then lies 22 left of the button's centre, and the row
    // reaches 37 to either side.
    const float width = lead - left + amount->getContentSize().width;
    const engine::Size size = button->getContentSize();
    row->setPosition(engine::Point(size.width * 0.5f - width * 0.5f - left, size.height * 0.5f));
    button->addChild(row);
}
