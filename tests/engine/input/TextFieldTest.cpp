/*
 * Feeds text and deletes to the shared IME dispatcher and checks what reaches a text field, its
 * delegate and the on-screen keyboard. Input goes to the one field attached at that moment, which
 * asks the form delegate first and changes its string if the delegate does not refuse. Attaching
 * and detaching drive the keyboard, seen from two sides: the fixture's hook records show and hide
 * requests, and a watcher records the notifications. The dispatcher outlives each test, so the
 * fixture has to take its hook out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/app/Director.h"
#include "engine/text/FontLibrary.h"
#include "engine/input/IMEDispatcher.h"
#include "engine/input/TextField.h"
#include "engine/input/TextFieldDelegate.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Hears the keyboard like a keyboard-aware layer.
class KeyboardWatcher : public IMEDelegate {
public:
    // Nothing in the tests registers a watcher; constructing one is enough for it to hear these
    // calls.
    void keyboardWillShow(KeyboardNotificationInfo& info) override {
        events.push_back("will show");
        shownAt = info.end;
    }
    void keyboardDidShow(KeyboardNotificationInfo&) override { events.push_back("did show"); }
    void keyboardWillHide(KeyboardNotificationInfo&) override { events.push_back("will hide"); }
    void keyboardDidHide(KeyboardNotificationInfo&) override { events.push_back("did hide"); }
    std::vector<std::string> events;
    Rect shownAt;
};

// The contact form's rules: short fields take at most 17 characters; the message field keeps
// line breaks as text.
class FormDelegate : public TextFieldDelegate {
public:
    // In this delegate's answers true means refuse, so the default false lets the field attach.
    bool onTextFieldAttachWithIME(TextField*) override { return refuseAttach; }
    // A line break arrives as a piece of its own, even out of a longer text, which is why
    // comparing with "\n" is enough. The field does not insert the break itself: for tag 3 it is
    // appended here, and for other tags it is dropped.
    bool onTextFieldInsertText(TextField* sender, const char* text, std::size_t length) override {
        std::string typed(text, length);
        if (typed == "\n") {
            if (sender->getTag() == 3) sender->setString(sender->getString() + "\n");
            return refuseReturn;
        }
        // The length is taken before the insert: at 16 the next letter still goes in and makes 17,
        // at 17 it is refused.
        return sender->getTag() != 3 && sender->getString().size() > 16;
    }
    // The text is noted before the answer is given, so refused deletes are counted in the list
    // too.
    bool onTextFieldDeleteBackward(TextField*, const char* text, std::size_t length) override {
        deleted.emplace_back(text, length);
        return refuseDelete;
    }
    bool refuseAttach = false;
    bool refuseReturn = false;
    bool refuseDelete = false;
    std::vector<std::string> deleted;
};

class TextFieldTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Collects true for each request to show the keyboard and false for each request to hide
        // it.
        IMEDispatcher::shared().setKeyboardHook([this](bool visible) { hook.push_back(visible); });
    }
    void TearDown() override {
        // The hook captures this fixture, while the dispatcher lives on; left in place it would
        // write into a destroyed object.
        IMEDispatcher::shared().setKeyboardHook(nullptr);
        FontLibrary::end();
        EngineFixture::TearDown();
    }
    // The field comes back without a reference for the caller; the autorelease pool keeps it
    // alive. Its text is black so that the tests can tell text from placeholder by colour.
    TextField* field(const std::string& placeholder, int tag) {
        TextField* f = TextField::create(placeholder, Size(240, 40), TextHAlignment::Left, "Thonburi", 28);
        f->setTag(tag);
        f->setColor(Color3B(0, 0, 0));
        f->setDelegate(&form);
        return f;
    }
    std::vector<bool> hook;
    FormDelegate form;
};

TEST_F(TextFieldTest, TypedTextReachesOnlyTheAttachedFieldAndThePlaceholderShowsWhenEmpty) {
    TextField* name = field("name", 1);
    TextField* email = field("email", 2);
    EXPECT_EQ(name->getString(), "");
    EXPECT_EQ(name->getPlaceHolder(), "name");
    // While the string is empty, getColor() gives the placeholder's colour, not the black set in
    // field().
    EXPECT_EQ(name->getColor(), name->getColorSpaceHolder()) << "the placeholder has its own colour";
    EXPECT_GT(name->getTextSize().width, 0) << "the placeholder is drawn";

    // No field is attached yet, so the text is dropped and not kept for the next one to attach.
    IMEDispatcher::shared().dispatchInsertText("lost");
    EXPECT_EQ(name->getString(), "");

    ASSERT_TRUE(name->attachWithIME());
    IMEDispatcher::shared().dispatchInsertText("Tavo");
    EXPECT_EQ(name->getString(), "Tavo");
    EXPECT_EQ(name->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(IMEDispatcher::shared().getContentText(), "Tavo");

    // Tapping the next field moves the input there; the keyboard stays up.
    ASSERT_TRUE(email->attachWithIME());
    EXPECT_FALSE(name->isAttachedWithIME());
    IMEDispatcher::shared().dispatchInsertText("t@example.org");
    EXPECT_EQ(email->getString(), "t@example.org");
    EXPECT_EQ(name->getString(), "Tavo");
    // One entry for two attachments: the move from name to email neither hides the keyboard nor
    // asks for it again.
    EXPECT_EQ(hook, (std::vector<bool>{true}));

    email->setString("");
    EXPECT_EQ(email->getColor(), email->getColorSpaceHolder());
}

TEST_F(TextFieldTest, AttachingShowsTheKeyboardToEveryDelegateAndDetachingHidesIt) {
    KeyboardWatcher watcher;
    TextField* message = field("message", 3);
    ASSERT_TRUE(message->attachWithIME());
    EXPECT_TRUE(IMEDispatcher::shared().isKeyboardVisible());
    EXPECT_EQ(watcher.events, (std::vector<std::string>{"will show", "did show"}));
    EXPECT_GT(watcher.shownAt.size.height, 0);
    EXPECT_FLOAT_EQ(watcher.shownAt.size.width, Director::getInstance()->getWinSize().width);

    // Attaching twice succeeds but sends no second pair of notifications, so the count stays at
    // two.
    EXPECT_TRUE(message->attachWithIME()) << "attaching again is harmless";
    EXPECT_EQ(watcher.events.size(), 2u);

    ASSERT_TRUE(message->detachWithIME());
    EXPECT_FALSE(IMEDispatcher::shared().isKeyboardVisible());
    EXPECT_EQ(watcher.events, (std::vector<std::string>{"will show", "did show", "will hide", "did hide"}));
    EXPECT_EQ(hook, (std::vector<bool>{true, false}));
    EXPECT_FALSE(message->detachWithIME()) << "not attached";

    // With the refusal on, attaching fails before the keyboard is brought up.
    form.refuseAttach = true;
    EXPECT_FALSE(message->attachWithIME());
    EXPECT_FALSE(IMEDispatcher::shared().isKeyboardVisible());
}

TEST_F(TextFieldTest, DelegatesRefuseTextAndReturnClosesTheKeyboard) {
    TextField* name = field("name", 1);
    ASSERT_TRUE(name->attachWithIME());
    // Sends 21 letters singly, so the delegate judges each one: a to q make 17, and r to u are
    // refused. A lone char has no terminator, hence the explicit length.
    for (char c : std::string("abcdefghijklmnopqrstu")) IMEDispatcher::shared().dispatchInsertText(&c, 1);
    EXPECT_EQ(name->getString(), "abcdefghijklmnopq") << "the 18th character is refused";

    IMEDispatcher::shared().dispatchInsertText("\n");
    EXPECT_FALSE(name->isAttachedWithIME()) << "Return gives the keyboard back";
    EXPECT_FALSE(IMEDispatcher::shared().isKeyboardVisible());
    EXPECT_EQ(name->getString(), "abcdefghijklmnopq");

    TextField* message = field("message", 3);
    ASSERT_TRUE(message->attachWithIME());
    // "Hello" goes in first, then the break reaches the delegate, which appends it and returns
    // false. That closes the keyboard, and "there" has no field to go to.
    IMEDispatcher::shared().dispatchInsertText("Hello\nthere");
    EXPECT_EQ(message->getString(), "Hello\n") << "the form keeps the break; the rest is not typed";
    EXPECT_FALSE(message->isAttachedWithIME());

    form.refuseReturn = true;
    ASSERT_TRUE(message->attachWithIME());
    IMEDispatcher::shared().dispatchInsertText("\n");
    EXPECT_TRUE(message->isAttachedWithIME()) << "a refused Return keeps the keyboard";
}

TEST_F(TextFieldTest, DeleteBackwardRemovesOneWholeCharacter) {
    TextField* name = field("name", 1);
    ASSERT_TRUE(name->attachWithIME());
    // In UTF-8 the é takes two bytes, so the string holds four bytes but three characters; one
    // delete must remove both bytes together.
    IMEDispatcher::shared().dispatchInsertText("Zoé");
    EXPECT_EQ(name->getCharCount(), 3u);
    IMEDispatcher::shared().dispatchDeleteBackward();
    EXPECT_EQ(name->getString(), "Zo");
    EXPECT_EQ(form.deleted, (std::vector<std::string>{"é"}));

    form.refuseDelete = true;
    IMEDispatcher::shared().dispatchDeleteBackward();
    EXPECT_EQ(name->getString(), "Zo");
    form.refuseDelete = false;
    IMEDispatcher::shared().dispatchDeleteBackward();
    IMEDispatcher::shared().dispatchDeleteBackward();
    IMEDispatcher::shared().dispatchDeleteBackward();  // empty: nothing to ask about
    EXPECT_EQ(name->getString(), "");
    // The four entries are é, the refused o, the same o once allowed, and Z. The fifth delete
    // finds an empty string and never reaches the delegate.
    EXPECT_EQ(form.deleted.size(), 4u);
}

TEST_F(TextFieldTest, AFieldThatGoesAwayTakesTheKeyboardWithIt) {
    KeyboardWatcher watcher;
    TextField* name = field("name", 1);
    // Takes a reference for the test, so that after the pool is drained the release below is the
    // last one and destroys the field while it is still attached.
    name->retain();
    ASSERT_TRUE(name->attachWithIME());
    AutoreleasePool::shared().drain();
    name->release();
    EXPECT_EQ(IMEDispatcher::shared().attachedDelegate(), nullptr);
    EXPECT_FALSE(IMEDispatcher::shared().isKeyboardVisible());
    EXPECT_EQ(watcher.events.back(), "did hide");
    // With no field attached, both calls must simply return; a dispatcher that kept the old
    // pointer would use a destroyed field here.
    IMEDispatcher::shared().dispatchInsertText("nobody hears this");
    IMEDispatcher::shared().dispatchDeleteBackward();
}

}  // namespace
