/*
 * Passes typing on only while the keyboard is visible and a delegate is attached; otherwise, and
 * for other keys, relay() returns false and the event is left to the caller. Return and keypad
 * Enter both insert "\n".
 */
#include "host/desktop/TextInputRelay.h"

#include <cstring>

#include "engine/input/IMEDispatcher.h"

bool TextInputRelay::relay(const SDL_Event& event) {
    engine::IMEDispatcher& ime = engine::IMEDispatcher::shared();
    if (!ime.isKeyboardVisible() || !ime.attachedDelegate()) return false;
    if (event.type == SDL_TEXTINPUT) {
        ime.dispatchInsertText(event.text.text, std::strlen(event.text.text));
        return true;
    }
    if (event.type != SDL_KEYDOWN) return false;
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            ime.dispatchDeleteBackward();
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            ime.dispatchInsertText("\n", 1);
            return true;
        default:
            return false;
    }
}
