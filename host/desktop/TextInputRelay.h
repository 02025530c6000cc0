#pragma once

#include <SDL.h>

// Hands the window's typing to the attached text field while the stand-in keyboard shows: typed
// text as it comes, Backspace as a deletion and Return (or Enter) as a line break.
class TextInputRelay {
public:
    // True when the event was typing and went to the field.
    static bool relay(const SDL_Event& event);
};
