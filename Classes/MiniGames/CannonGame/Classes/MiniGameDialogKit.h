#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Point.h"

namespace engine {
class Label;
class Layer;
class LayerColor;
class Menu;
class Node;
class Ref;
class Sprite;
}  // namespace engine

// The pieces the act's three screens share: their backdrop and the one dialog layout (the panel at
// the window centre, a yellow title and message, captioned buttons at y = 90 whose tags choose).
namespace minigame {

struct DialogButton {
    std::string caption;
    const char* picture;  // kYesPicture, kCancelPicture or kBananaPicture
    int tag;
    float x;
};

extern const char* const kYesPicture;
extern const char* const kCancelPicture;
extern const char* const kBananaPicture;

struct DialogText {
    std::string title;
    float titleSize;
    float titleDrop;  // the title sits this far below the panel's top
    std::string message;
    float messageSize;
    float messageMargin;  // the message wraps to the panel width less this
};

struct Dialog {
    engine::Sprite* panel = nullptr;
    engine::Menu* menu = nullptr;
    engine::Label* title = nullptr;
    engine::Label* message = nullptr;
};

// A black, window-sized layer of the given opacity with the screens' backdrop; it takes every touch
// it covers, its own menus first.
engine::LayerColor* screenLayer(unsigned char opacity);
// Builds the dialog on `layer` (panel at z 10, its menu at z 11); every button calls `action`.
Dialog showDialog(engine::Node* layer, const DialogText& text, const std::vector<DialogButton>& buttons,
                  const std::function<void(engine::Ref*)>& action);
// Removes the dialog's panel (and its menu with it) and clears the record.
void closeDialog(Dialog& dialog);
// Touch on every menu of the layer whose tag is above 999.
void setMenusEnabled(engine::Node* layer, bool enabled);
// A captioned button of the screens' font (size by window width).
engine::Menu* labelMenu(const std::vector<std::pair<std::string, engine::Point>>& items, float size,
                        const std::function<void(int index, engine::Ref*)>& action);
float buttonFontSize(bool bigWindows);
// The screens' click: the cache folder's kalimba through the device's gate.
void playClick();

}  // namespace minigame
