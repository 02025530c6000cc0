/*
 * Builds a button face out of pictures, entirely in the constructor. A negative type is one
 * finished picture, type 0 a button with centred text, and types 1 to 6 a button with an icon at
 * its left edge and text beside it. The selected flag changes nothing but the file suffix.
 */
#include "screens/TkStoreCategory.h"

#include <string>

namespace {
const std::string kTexts = "Store/New/Buttons_Icons/Texts/";
const std::string kIcons = "Store/New/Buttons_Icons/Icons/";

struct Face {
    const char* icon;  // null: none
    const char* text;  // base name of the text picture ("_unsel.png" / "_sel.png"), or null
};
// Tabs 1 to 6.
const Face kTabFaces[] = {
    {"Stores_icon.png", "Stores"}, {"Fun_icon.png", "Fun"},   {"Food_icon.png", "Food"},
    {"Decor_icon.png", "Decor"},   {"Acts_icon.png", "Acts"}, {"Banana_icon.png", "Bnanas"},
};
}  // namespace

TkStoreCategory* TkStoreCategory::create(int type, bool selected) {
    auto* face = new TkStoreCategory(type, selected);
    face->autorelease();
    return face;
}

TkStoreCategory::TkStoreCategory(int type, bool selected) : type(type), selected(selected) {
    const std::string suffix = selected ? "_sel.png" : "_unsel.png";
    if (type < 0) {
        // Filters are a face of their own, with no icon or text on it.
        const char* name = type == -1 ? "All" : type == -2 ? "New" : "Featured";
        // The name above falls through to "Featured" for everything below -2, so this check keeps
        // -4 and lower from borrowing that face; they become an empty sprite.
        if (type >= -3)
            initWithFile(kTexts + name + suffix);
        else
            init();
        return;
    }
    initWithFile(kTexts + "Button" + suffix);
    const engine::Size size = getContentSize();
    if (type == 0) {
        engine::Sprite* text = engine::Sprite::create(kTexts + "FreeBananas" + suffix);
        text->setPosition(engine::Point(size.width * 0.5f, size.height * 0.5f));
        addChild(text);
        return;
    }
    // The table has six entries, read at type - 1. A higher type stays a bare button.
    if (type > 6) return;
    const Face& face = kTabFaces[type - 1];
    engine::Sprite* icon = engine::Sprite::create(kIcons + face.icon);
    const float iconWidth = icon->getContentSize().width;
    icon->setPosition(engine::Point(iconWidth * 0.5f, size.height * 0.5f));
    addChild(icon);
    engine::Sprite* text = engine::Sprite::create(kTexts + face.text + suffix);
    // Places the text's left edge at the icon's right edge: icon 40 wide, text 60 wide, centre at
    // 70.
    text->setPosition(engine::Point(iconWidth + text->getContentSize().width * 0.5f, size.height * 0.5f));
    addChild(text);
}
