#pragma once

#include <string>

#include "engine/text/Label.h"

// The texts of a shop card. The shop is drawn at half size 480 wide, where the cards' 20-point texts
// came out about 6 px high: there they start larger and step down only as far as their box needs.
class ShopCardText {
public:
    // The size a card's texts start at in this window.
    static float fontSize();
    // A text in its box at the largest size from fontSize() down to 3/4 of it that lays it out on
    // at most `lines` lines inside the box.
    static engine::Label* create(const std::string& text, const std::string& font, const engine::Size& box,
                                 engine::TextHAlignment align, int lines = 0);
    // A box's height at least as tall as a line of fontSize() needs.
    static engine::Size lineBox(const engine::Size& box);
    static void fit(engine::Label* label, int lines = 0);
    // The price row on its button: the currency icon (when there is one), then the amount beside it,
    // the two centred together so that a long amount never runs over the icon.
    static void placePriceRow(engine::Node* button, engine::Node* row, engine::Node* icon, engine::Label* amount);
};
