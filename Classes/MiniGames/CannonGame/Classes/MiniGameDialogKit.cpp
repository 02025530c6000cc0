/*
 * Builds the dimmed backdrop layers, question panels and text menus that make up the screens. A
 * caller first gets a layer from screenLayer, hangs its menus on it, and calls showDialog to ask a
 * question; setMenusEnabled silences the menus below while the question is up. The Dialog record
 * holds plain pointers to nodes that belong to the layer, so it must be blanked through
 * closeDialog when the panel goes. What a button means is left to the caller's action, which reads
 * the sender's tag.
 */
#include "MiniGames/CannonGame/Classes/MiniGameDialogKit.h"

#include "MiniGames/CannonGame/Classes/MiniGameKit.h"
#include "MiniGames/CannonGame/Classes/MiniGameScreenLayer.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "shell/DeviceHandler.h"

namespace minigame {

const char* const kYesPicture = "Cannon_images/AlertBG/minigame_alert_yes.png";
const char* const kCancelPicture = "Cannon_images/AlertBG/minigame_alert_cancel.png";
const char* const kBananaPicture = "Cannon_images/AlertBG/minigame_alert_bananapurchase.png";
// Panel points between the two buttons of a question.
constexpr float kPairGap = 24;

namespace {

constexpr engine::Color3B kYellow{255, 255, 0};

}  // namespace

engine::LayerColor* screenLayer(unsigned char opacity) {
    const engine::Size win = winSize();
    engine::LayerColor* layer = MiniGameScreenLayer::create(engine::Color4B{0, 0, 0, opacity}, win.width, win.height);
    layer->setPosition(0, 0);
    layer->setTouchEnabled(true);
    // A window of exactly 480 x 320 shows the small picture unscaled. Any other size stretches the
    // -hd one to the window on each axis separately, so its proportions may change.
    const bool small = win.width == 480 && win.height == 320;
    engine::Sprite* back = engine::Sprite::create(small ? "Cannon_images/BG/tr.png" : "Cannon_images/BG/tr-hd.png");
    const engine::Size size = back->getContentSize();
    // A picture without a size is left unscaled, as the divisions below would otherwise be by
    // zero.
    if (!small && size.width > 0 && size.height > 0) {
        back->setScaleX(win.width / size.width);
        back->setScaleY(win.height / size.height);
    }
    back->setPosition(win.width / 2, win.height / 2);
    layer->addChild(back);
    engine::Sprite* picture = frameSprite("img.png");
    // The picture stands right of the middle: in a window 960 wide its x is 704. Wider than 480,
    // its scale follows the height alone, so a height of 768 gives 1.2.
    picture->setPosition(11.0f / 15.0f * win.width, win.height / 2 - 2);
    if (win.width > 480) picture->setScale(win.height / 640.0f);
    layer->addChild(picture);
    return layer;
}

// Everything inside the panel is placed in the panel's own unscaled points, and only the panel is
// scaled to the window. The same offsets therefore serve all window sizes: at a width of 1280 the
// whole dialog is drawn at 1.33.
Dialog showDialog(engine::Node* layer, const DialogText& text, const std::vector<DialogButton>& buttons,
                  const std::function<void(engine::Ref*)>& action) {
    const engine::Size win = winSize();
    Dialog dialog;
    dialog.panel = engine::Sprite::create("Cannon_images/AlertBG/minigameSelection_alertBg.png");
    dialog.panel->setPosition(win.width / 2, win.height / 2);
    dialog.panel->setScale(win.width / 960.0f);
    layer->addChild(dialog.panel, 10);
    const engine::Size p = dialog.panel->getContentSize();

    dialog.title = engine::Label::create(text.title, "Saddlebag", text.titleSize);
    dialog.title->setColor(kYellow);
    dialog.title->setPosition(p.width / 2, p.height - text.titleDrop);
    dialog.panel->addChild(dialog.title);

    dialog.message = engine::Label::create(text.message, "Saddlebag", text.messageSize,
                                           engine::Size(p.width - text.messageMargin, 0),
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    dialog.message->setColor(kYellow);
    dialog.message->setPosition(p.width / 2, p.height - 160);
    dialog.panel->addChild(dialog.message);

    std::vector<engine::MenuItem*> items;
    for (const DialogButton& b : buttons) {
        // Each button gets its own copy of the action, so the caller's function object need not
        // outlive this call. The same picture serves both button states.
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(
            engine::Sprite::create(b.picture), engine::Sprite::create(b.picture), [action](engine::Ref* s) { action(s); });
        item->setTag(b.tag);
        item->setPosition(b.x, 90);
        engine::Label* caption = engine::Label::create(b.caption, "Fonts/MyriadPro_SemiBold.ttf", 25);
        const engine::Size is = item->getContentSize();
        // This compares addresses, not text: a button gets the 25 point caption shift only if it
        // was given kBananaPicture itself, not another string with the same path.
        const float dx = b.picture == kBananaPicture ? 25.0f : 0.0f;
        caption->setPosition(is.width / 2 + dx, is.height / 2);
        item->addChild(caption);
        items.push_back(item);
    }
    // The pairs' points were made for narrower pictures than ours: where two buttons would touch,
    // each moves out from their middle until a gap of kPairGap parts them.
    if (items.size() == 2) {
        // Left and right are decided by x, so the buttons may be listed in either order.
        engine::MenuItem* left = items[0]->getPositionX() < items[1]->getPositionX() ? items[0] : items[1];
        engine::MenuItem* right = left == items[0] ? items[1] : items[0];
        // With buttons at 266 and 461 and pictures 200 wide, need is 224 but the distance is 195.
        // The missing 29 is split, and the buttons move to 251.5 and 475.5.
        const float need = (left->getContentSize().width + right->getContentSize().width) / 2 + kPairGap;
        const float missing = need - (right->getPositionX() - left->getPositionX());
        if (missing > 0) {
            left->setPositionX(left->getPositionX() - missing / 2);
            right->setPositionX(right->getPositionX() + missing / 2);
        }
    }
    // The menu starts at the panel's corner and has its size, which makes the buttons' positions
    // panel points.
    dialog.menu = engine::Menu::createWithItems(items);
    dialog.menu->setPosition(0, 0);
    dialog.menu->setContentSize(p);
    dialog.panel->addChild(dialog.menu, 11);
    return dialog;
}

// A blank record is accepted and stays blank, so this can be called before a dialog was ever
// shown.
void closeDialog(Dialog& dialog) {
    if (dialog.panel) dialog.panel->removeFromParentAndCleanup(true);
    dialog = Dialog{};
}

// Only direct children are looked at. A dialog's own menu hangs under its panel, so it keeps
// working while the screen's menus are off.
void setMenusEnabled(engine::Node* layer, bool enabled) {
    if (!layer) return;
    for (engine::Node* child : layer->getChildren()) {
        if (child->getTag() <= 999) continue;
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) menu->setEnabled(enabled);
    }
}

// The larger size needs an exact width of 1280 or 1024; a width of 2048 still gets 25, and 480 or
// less gets 13.
float buttonFontSize(bool bigWindows) {
    const float w = winSize().width;
    if (bigWindows && (w == 1280 || w == 1024)) return 30;
    return w > 480 ? 25 : 13;
}

engine::Menu* labelMenu(const std::vector<std::pair<std::string, engine::Point>>& entries, float size,
                        const std::function<void(int, engine::Ref*)>& action) {
    std::vector<engine::MenuItem*> items;
    int index = 0;
    for (const auto& [text, at] : entries) {
        engine::Label* label = engine::Label::create(text, "AboutUs/CooperBlackStd.ttf", size);
        // The callback needs its own copy of the number, because index goes on changing as the
        // loop runs. Entries count from 0 in the order given.
        const int i = index++;
        engine::MenuItemLabel* item = engine::MenuItemLabel::create(label, [action, i](engine::Ref* s) { action(i, s); });
        item->setPosition(at);
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithItems(items);
    menu->setPosition(0, 0);
    return menu;
}

void playClick() {
    DeviceHandler* device = DeviceHandler::getInstance();
    device->playEffect(device->getCachePath() + "Images" + "/Ticket_Kalimba_01.wav");
}

}  // namespace minigame
