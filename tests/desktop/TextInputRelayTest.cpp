/*
 * Sends hand-made SDL events through TextInputRelay and checks which ones change a text field. The
 * relay's return value tells whether it took the event, and the field's content shows the effect.
 * The field must be attached through attachWithIME first, which also shows the keyboard in the
 * shared IMEDispatcher; the fixture puts that shared state back after the test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/input/IMEDispatcher.h"
#include "engine/input/TextField.h"
#include "host/desktop/TextInputRelay.h"
#include "support/EngineFixture.h"

namespace {

class TextInputRelayTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // An empty hook stands in for the host's keyboard, so showing and hiding it changes only
        // the dispatcher's state.
        engine::IMEDispatcher::shared().setKeyboardHook([](bool) {});
        field = engine::TextField::create("name", "Thonburi", 28);
        // The test's own hold on the field, given back in TearDown.
        field->retain();
    }
    void TearDown() override {
        // Detach while the field is still held, then release it; the dispatcher outlives the test
        // and must not keep a released field.
        field->detachWithIME();
        field->release();
        engine::IMEDispatcher::shared().setKeyboardVisible(false);
        engine::IMEDispatcher::shared().setKeyboardHook(nullptr);
        EngineFixture::TearDown();
    }
    static SDL_Event typed(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event is zeroed above and one byte is left over, so the text stays terminated; a
        // longer text would be cut.
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        return e;
    }
    static SDL_Event key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        return e;
    }
    engine::TextField* field = nullptr;
};

TEST_F(TextInputRelayTest, TypingReachesTheAttachedFieldOnlyWhileTheKeyboardShows) {
    // Nothing is attached yet, so the relay refuses both text and Backspace.
    EXPECT_FALSE(TextInputRelay::relay(typed("x")));
    EXPECT_FALSE(TextInputRelay::relay(key(SDLK_BACKSPACE)));
    EXPECT_EQ(field->getContentText(), "");

    ASSERT_TRUE(field->attachWithIME());
    ASSERT_TRUE(engine::IMEDispatcher::shared().isKeyboardVisible());
    EXPECT_TRUE(TextInputRelay::relay(typed("Zoë")));
    EXPECT_TRUE(TextInputRelay::relay(typed("!")));
    EXPECT_EQ(field->getContentText(), "Zoë!");
    // The first Backspace takes the "!", the second the whole "ë", which is two bytes in UTF-8;
    // removing single bytes would leave a broken character behind "Zo".
    EXPECT_TRUE(TextInputRelay::relay(key(SDLK_BACKSPACE)));
    EXPECT_TRUE(TextInputRelay::relay(key(SDLK_BACKSPACE)));
    EXPECT_EQ(field->getContentText(), "Zo");
    EXPECT_FALSE(TextInputRelay::relay(key(SDLK_ESCAPE)));
    // A letter's key press is not taken, because its text comes in a separate SDL_TEXTINPUT event.
    EXPECT_FALSE(TextInputRelay::relay(key(SDLK_a)));
    // Return is a line break: the field gives the keyboard back.
    EXPECT_TRUE(TextInputRelay::relay(key(SDLK_RETURN)));
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_FALSE(TextInputRelay::relay(typed("y")));
    EXPECT_EQ(field->getContentText(), "Zo");
}

}  // namespace
