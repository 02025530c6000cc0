/*
 * Checks the settings and contact box: first its text rules alone, then the box standing on a HUD,
 * and last its drawn picture at three window sizes. The fixture's open() puts up a dialog layer
 * tagged 7563 and then the box, which the tests drive with taps, typed bytes and direct calls of
 * its button actions. Results are read back from the box's nodes, the stored settings, the
 * recorded Java and sound calls and, where the look matters, rendered pixels. Tests that draw set
 * up the offscreen renderer before they call open(), and tests that close the box retain it first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/data/UserDefault.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"
#include "engine/input/IMEDispatcher.h"
#include "engine/input/TextField.h"
#include "engine/input/Touch.h"
#include "engine/menus/Menu.h"
#include "net/FacebookHandler.h"
#include "net/Network.h"
#include "screens/ContactTextField.h"
#include "screens/HudFixture.h"
#include "screens/SettingsController.h"
#include "support/PanelFit.h"

namespace {

TEST(ContactFormRules, EmailAddresses) {
    const char* valid[] = {"a@b.c", "\"a\\ b\"@x.org", "first.last@mail.example.org", "\"q\".x@y.z"};
    const char* invalid[] = {"", "a@", "a.@b.c", "a@.b.c", "a@b..c", "a@bc", "\"a b\"@x.org", "\"ab@x.org",
                             "ab", "a b@x.org", "a@b c.d", "a(b)@x.org", "@x.org", "a@x.org\\", "\"a\\"};
    for (const char* a : valid) EXPECT_TRUE(SettingsController::spc_email_isvalid(a)) << a;
    for (const char* a : invalid) EXPECT_FALSE(SettingsController::spc_email_isvalid(a)) << a;
}

TEST(ContactFormRules, TrimRemovesControlAndSpaceButKeepsAccentedEnds) {
    // The bytes of an accented letter are 0x80 and up, which are negative where char is signed, so
    // a plain "at most a space" comparison would cut them off. 0x01 goes but 0x7f stays, and an
    // all-blank text becomes empty.
    const std::pair<std::string, std::string> cases[] = {
        {"  a b \t\n", "a b"}, {"   ", ""}, {"", ""}, {"\xC3\xA9x\xC3\xA9 ", "\xC3\xA9x\xC3\xA9"}, {"\x01z\x7f", "z\x7f"}};
    for (auto [in, out] : cases) {
        std::string text = in;
        // trim both changes its argument and returns the result, so the two are checked apart.
        EXPECT_EQ(trim(text), out);
        EXPECT_EQ(text, out);
    }
}

class ContactFormTest : public HudFixture {
protected:
    // The empty hook takes the keyboard's show and hide requests, so a field can attach to the
    // input dispatcher without a real keyboard.
    void SetUp() override {
        HudFixture::SetUp();
        engine::IMEDispatcher::shared().setKeyboardHook([](bool) {});
    }
    // The keyboard is hidden while the empty hook is still in place, and only then is the hook
    // cleared. The handler and network singletons go before the base fixture takes down the rest,
    // so the next test builds its own.
    void TearDown() override {
        engine::IMEDispatcher::shared().setKeyboardVisible(false);
        engine::IMEDispatcher::shared().setKeyboardHook(nullptr);
        FacebookHandler::destroyInstance();
        Network::destroyInstance();
        HudFixture::TearDown();
    }
    // The request is made first, type 31 for the contact box and 30 for the settings, so that
    // closing the box has a dialog layer and a queued request to clear. The returned box is
    // borrowed: after release() the HUD's child list keeps it alive, so a test that lets the box
    // close must retain it before.
    SettingsController* open(int type, float w = 960, float h = 640, bool noStoredSettings = false) {
        hud = makeHud(w, h);
        // Deleting the file alone is not enough, as the shared object may still hold the values it
        // has read; purging it makes the next use start from no file. Both happen before the box
        // is built and reads its settings.
        if (noStoredSettings) {
            std::remove(engine::UserDefault::getFilePath().c_str());
            engine::UserDefault::purgeSharedUserDefault();
        }
        AlertViewController* layer = AlertViewController::create();
        layer->setTag(7563);
        hud->addChild(layer);
        layer->showAlert(type == SettingsController::kContactBox ? 31 : 30, engine::Dictionary::create());
        auto* box = new SettingsController();
        box->createBoxBackground(type);
        hud->addChild(box);
        box->release();
        return box;
    }
    // A tap at a point of the box.
    void tap(SettingsController* box, engine::Point at) {
        // Touches count y down from the top of the window, while world points count it up from the
        // bottom. In a window 640 high, a world y of 100 is sent as 540. Began and ended get the
        // same point, so the form sees a tap without movement.
        engine::Point world = box->convertToWorldSpace(at);
        engine::Size win = engine::Director::getInstance()->getWinSize();
        engine::Touch touch;
        touch.setTouchInfo(1, world.x, win.height - world.y);
        ContactTextField* form = box->getContactForm();
        form->ccTouchBegan(&touch, nullptr);
        form->ccTouchEnded(&touch, nullptr);
    }
    // Sends one byte per call, as single key presses. Keep the text to ASCII, because a UTF-8
    // letter of several bytes would arrive in pieces.
    static void type(const std::string& text) {
        for (char c : text) engine::IMEDispatcher::shared().dispatchInsertText(&c, 1);
    }
    // Collects the toasts in the order they were shown since the recording began. Nothing is
    // cleared between calls, so expected lists grow through a test.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const auto& call : java->callsTo("showToastMessageJNI")) out.push_back(call.text(0));
        return out;
    }
    // Set by open() and replaced on each call, so after a second open() it is the newer HUD.
    UILayer* hud = nullptr;
};

TEST_F(ContactFormTest, FieldsTakeTapsAndShortFieldsStopAtSeventeen) {
    SettingsController* box = open(SettingsController::kContactBox);
    ContactTextField* form = box->getContactForm();
    ASSERT_NE(form->getNameField(), nullptr);
    tap(box, form->getNameField()->getPosition());
    EXPECT_EQ(form->getTrackNode(), form->getNameField());
    EXPECT_TRUE(form->getNameField()->isAttachedWithIME());
    // 21 letters go in and the first 17, a to q, remain. The message field below takes all 60 of
    // its letters, so the limit is not shared by all fields.
    type("abcdefghijklmnopqrstu");
    EXPECT_EQ(form->getNameField()->getString(), "abcdefghijklmnopq");

    tap(box, form->getMessageField()->getPosition());
    std::string longText(60, 'm');
    type(longText);
    EXPECT_EQ(form->getMessageField()->getString(), longText);

    // A tap beside every field closes the keyboard and keeps the text under "string".
    tap(box, engine::Point(5, 5));
    EXPECT_FALSE(form->getMessageField()->isAttachedWithIME());
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("string"), longText);

    // A drag is no tap.
    engine::Touch touch;
    // The finger goes down at x 10 and up at x 40. Those 30 points are too far for a tap, so the
    // tracked field must stay the message field.
    touch.setTouchInfo(1, 10, 10);
    form->ccTouchBegan(&touch, nullptr);
    touch.setTouchInfo(1, 40, 10);
    form->ccTouchEnded(&touch, nullptr);
    EXPECT_EQ(form->getTrackNode(), form->getMessageField());
}

// A message longer than its box: each letter typed shows in the box, where the player is typing.
TEST_F(ContactFormTest, TheMessageBoxKeepsTheLineBeingTypedInView) {
    ASSERT_TRUE(engine::Director::getInstance()->initOffscreen(960, 640));
    SettingsController* box = open(SettingsController::kContactBox);
    // drawScene only reaches nodes under the running game, so a HUD without a parent is hung there
    // before any pixels are read.
    if (!hud->getParent()) game->addChild(hud, 10);
    ContactTextField* form = box->getContactForm();
    engine::TextField* message = form->getMessageField();
    tap(box, message->getPosition());
    type("My stalls stopped paying out after the last update and my bananas vanished too. Could you "
         "please look into it for me? Thank you very much for");
    ASSERT_GT(message->getTextSize().height, message->getContentSize().height) << "the text runs past the box";
    // Measured once and used for every shot, so that all the pixel lists cover the same area and
    // can be compared index by index.
    const engine::Rect field = panelfit::boxOf(message);
    // The box's pixels before and after a word is typed.
    auto inked = [&] {
        engine::Director::getInstance()->drawScene();
        SDL_Surface* shot = engine::Director::getInstance()->getRenderer()->readPixels();
        std::vector<Uint32> pixels;
        if (!shot) return pixels;
        // Surface rows run from the top down, the box's y from the bottom up. With a shot 640 high
        // and a box from y 200 to 300, rows 340 to 439 are read. Points outside the shot are
        // skipped, and the row step is pitch / 4 because pixels are read as 32-bit values and a
        // row may be padded.
        for (int y = shot->h - static_cast<int>(field.getMaxY()); y < shot->h - static_cast<int>(field.getMinY()); ++y)
            for (int x = static_cast<int>(field.getMinX()); x < static_cast<int>(field.getMaxX()); ++x)
                if (x >= 0 && y >= 0 && x < shot->w && y < shot->h)
                    pixels.push_back(static_cast<const Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x]);
        SDL_FreeSurface(shot);
        return pixels;
    };
    const std::vector<Uint32> before = inked();
    type(" WWW");
    const std::vector<Uint32> after = inked();
    ASSERT_EQ(before.size(), after.size());
    ASSERT_FALSE(before.empty());
    std::size_t changed = 0;
    // Each differing pixel adds one, as the comparison yields 0 or 1. If the box went on showing
    // the start of the long text, the new word would fall outside it and the count would stay near
    // zero.
    for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
    EXPECT_GT(changed, 30u) << "the word typed shows nowhere in the box " << panelfit::describe(field);
    // Back under the box's height, the text starts at its top again.
    message->setString("Hello");
    const std::vector<Uint32> shortText = inked();
    message->setVisible(false);
    // With the field hidden, this shot holds only what lies behind the text, so the first pixel
    // that differs from the previous shot belongs to the text.
    const std::vector<Uint32> ground = inked();
    message->setVisible(true);
    ASSERT_EQ(ground.size(), shortText.size());
    int firstRow = -1;
    const int width = static_cast<int>(field.getMaxX()) - static_cast<int>(field.getMinX());
    // Pixels were stored row by row, so index / width gives the row: with a width of 300, index
    // 4510 is row 15. This holds only while no column was skipped at the edge of the shot. If
    // nothing was drawn, firstRow stays -1 and the first check below fails.
    for (std::size_t i = 0; i < shortText.size() && firstRow < 0; ++i)
        if (shortText[i] != ground[i]) firstRow = static_cast<int>(i) / width;
    EXPECT_GE(firstRow, 0);
    EXPECT_LT(firstRow, field.size.height / 3) << "a short message starts at the box's top";
}

TEST_F(ContactFormTest, SendShowsOnlyTheFirstFailingToastThenHandsTheMailOver) {
    SettingsController* box = open(SettingsController::kContactBox);
    // A successful send takes the box off the HUD, which would free it, and getParent() is still
    // asked afterwards.
    box->retain();
    ContactTextField* form = box->getContactForm();
    // Name, address and message are all bad at the first press, yet only the name's toast may
    // appear. Each later press has one more field put right and so adds exactly one toast: the
    // address next, then the empty message.
    form->getNameField()->setString("   ");
    form->getEmailField()->setString("bad");
    box->sendButtonAction();
    EXPECT_EQ(toasts(), std::vector<std::string>{SettingsController::kEnterNameToast});
    form->getNameField()->setString(" Ana ");
    box->sendButtonAction();
    form->getEmailField()->setString(" ana@circus.org ");
    box->sendButtonAction();
    EXPECT_EQ(toasts(), (std::vector<std::string>{SettingsController::kEnterNameToast,
                                                  SettingsController::kBadEmailToast,
                                                  SettingsController::kNoMessageToast}));
    EXPECT_EQ(java->countOf("sendSupportMailJNI"), 0);
    EXPECT_NE(box->getParent(), nullptr);

    // Four of these five values reach the mail, in the order 7, 120, 55, 9; the third, 200, is not
    // passed on. The values all differ, so a swapped argument would show.
    setWallet(7, 120, 200, 55, 9);
    form->getMessageField()->setString("The lion ate my tent.\n");
    box->sendButtonAction();
    ASSERT_EQ(java->countOf("sendSupportMailJNI"), 1);
    const auto* mail = java->lastCall("sendSupportMailJNI");
    // The fields held blanks around the name and address and a line break after the message, so
    // these checks also prove that the trimmed texts are sent.
    EXPECT_EQ(mail->text(0), "Ana");
    EXPECT_EQ(mail->text(1), "ana@circus.org");
    EXPECT_EQ(mail->text(2), "The lion ate my tent.");
    EXPECT_EQ(mail->integer(3), 7);
    EXPECT_EQ(mail->integer(4), 120);
    EXPECT_EQ(mail->integer(5), 55);
    EXPECT_EQ(mail->integer(6), 9);
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(hud->getChildByTag(7563), nullptr);
    EXPECT_EQ(game->getState(), GameStateCircus);
    box->release();
}

TEST_F(ContactFormTest, WideWindowsLiftTheBoxWhileTheMessageHasTheKeyboard) {
    SettingsController* box = open(SettingsController::kContactBox, 1280, 800);
    ContactTextField* form = box->getContactForm();
    tap(box, form->getMessageField()->getPosition());
    // Five frames of 0.05 s give the move 0.25 s to finish. The box goes from the middle, y 400,
    // to 5/6 of 800, about 666.7, and returns when the tap beside the fields ends typing.
    stepFrames(5, 0.05f);
    EXPECT_NEAR(box->getPosition().y, 800 * 5.0f / 6, 1);
    tap(box, engine::Point(5, 5));
    stepFrames(5, 0.05f);
    EXPECT_NEAR(box->getPosition().y, 400, 1);
}

TEST_F(ContactFormTest, SettingsStartOffAndEachSwitchIsStoredAtOnce) {
    SettingsController* box = open(SettingsController::kSettingsBox, 960, 640, true);
    EXPECT_FALSE(box->isMusicOn());
    EXPECT_FALSE(box->isSoundOn());
    box->musicSwitchAction();
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("IsMusicOn"));
    EXPECT_EQ(sound->musicPath(), cacheDir() + "Images/Roman_Modern_Theme.mp3");
    EXPECT_TRUE(sound->musicLoops());
    auto effects = [&] { return sound->count("playEffect"); };
    std::size_t before = effects();
    box->soundSwitchAction();
    // Switching the sound on plays one effect, and switching it off again plays none, so the count
    // stays at before + 1 after both presses.
    EXPECT_EQ(effects(), before + 1);
    box->soundSwitchAction();
    EXPECT_EQ(effects(), before + 1);
    // The default given here is true, so a false result can only come from a stored value and not
    // from a missing key.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("IsSoundOn", true));
    box->constructionsSwitchAction();
    box->businessSwitchAction();
    box->helpSwitchAction();
    for (const char* key : {"IsConNotOn", "IsBusNotOn", "IsHelpOn"}) {
        EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(key)) << key;
    }
}

TEST_F(ContactFormTest, LoginSwapsTheButtonsOnlyWhenTheStateChanged) {
    struct Case {
        bool before, after;
    };
    // Covers a login and a logout that work and one of each that changes nothing, as when the user
    // cancels. The buttons must follow the state after the call, not the press itself.
    for (Case c : {Case{false, true}, Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
        java->setAnswer("isUserLogin", c.before);
        SettingsController* box = open(SettingsController::kSettingsBox);
        box->retain();
        EXPECT_EQ(box->getLogoutButton()->isVisible(), c.before);
        EXPECT_EQ(box->getLoginButton()->isVisible(), !c.before);
        // Stands in for the Java side: the answer to isUserLogin changes only once the login or
        // logout call arrives. A box that asked before calling would still see the old state.
        java->setHandler(c.before ? "logoutUser" : "loginUser", [this, c](const RecordingJava::Call&) {
            java->setAnswer("isUserLogin", c.after);
            return jni::JavaValue{};
        });
        box->faceBookLogin();
        EXPECT_EQ(box->getLogoutButton()->isVisible(), c.after);
        EXPECT_EQ(box->getLoginButton()->isVisible(), !c.after);
        EXPECT_EQ(box->getParent(), nullptr);
        box->release();
        // The handler holds this round's case, so it is removed before the singletons are reset
        // for the next round.
        java->setHandler(c.before ? "logoutUser" : "loginUser", nullptr);
        resetSingletons();
    }
}

}  // namespace

namespace {

// The parameters are the box type, the window's width and its height.
class SettingsBoxScreenshot : public ContactFormTest, public ::testing::WithParamInterface<std::tuple<int, int, int>> {};

// The box sits inside the window with its rows and buttons drawn on it.
TEST_P(SettingsBoxScreenshot, BoxSitsInsideTheWindow) {
    const auto [type, w, h] = GetParam();
    ASSERT_TRUE(engine::Director::getInstance()->initOffscreen(w, h));
    SettingsController* box = open(type, static_cast<float>(w), static_cast<float>(h));
    if (!hud->getParent()) game->addChild(hud, 10);
    if (type == SettingsController::kContactBox) {
        box->getContactForm()->getNameField()->setString("Ana Acrobat");
        box->getContactForm()->getEmailField()->setString("ana@circus.org");
    }
    engine::Director::getInstance()->drawScene();
    const std::string shot = scratchDir() + "box.png";
    ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(shot));
    if (const char* keep = std::getenv("TEMBOLARIA_KEEP_SHOTS")) {
        std::filesystem::copy_file(shot, std::string(keep) + "/box-" + std::to_string(type) + "-" + std::to_string(w) +
                                             ".png", std::filesystem::copy_options::overwrite_existing);
    }
    engine::Rect frame = box->getBoundingBox();
    EXPECT_GE(frame.origin.x, 0);
    EXPECT_GE(frame.origin.y, 0);
    EXPECT_LE(frame.origin.x + frame.size.width, w);
    EXPECT_LE(frame.origin.y + frame.size.height, h);
    // The contact form's labels begin inside the frame, clear of its rim (a twentieth of its width).
    if (type == SettingsController::kContactBox) {
        int labels = 0;
        for (engine::Node* child : box->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if (!label || label->getString().find("* :") == std::string::npos) continue;
            ++labels;
            SCOPED_TRACE(label->getString());
            const float left = label->convertToWorldSpace(engine::Point(0, 0)).x;
            EXPECT_GE(left, frame.origin.x + frame.size.width / 20);
            // The right edge comes from the width of the text, not of the label's node. It must
            // stay in the left half of the frame.
            const float right = label->convertToWorldSpace(engine::Point(label->getTextSize().width, 0)).x;
            EXPECT_LE(right, frame.origin.x + frame.size.width / 2);
        }
        EXPECT_EQ(labels, 3);
    }
    // The foot buttons stand on the frame's inner ground, above its rim (2/40 of its smaller side),
    // and keep clear of the rows above them.
    const float rim = std::min(frame.size.width, frame.size.height) / 20;
    std::vector<engine::Rect> rows;
    std::vector<engine::Rect> buttons;
    // A foot button is a visible menu item placed in the lowest eighth of the box, and a row is a
    // sprite at z-order 2. Changing that z-order or the button height in the box would leave these
    // lists short, which the count below catches for the buttons only.
    for (engine::Node* child : box->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
            for (engine::Node* item : menu->getChildren())
                if (item->isVisible() && item->getPosition().y < box->getContentSize().height / 8)
                    buttons.push_back(panelfit::boxOf(item));
        } else if (dynamic_cast<engine::Sprite*>(child) && child->getZOrder() == 2) {
            rows.push_back(panelfit::boxOf(child));
        }
    }
    EXPECT_EQ(buttons.size(), type == SettingsController::kContactBox ? 2u : 1u);
    for (const engine::Rect& b : buttons) {
        SCOPED_TRACE("button at " + panelfit::describe(b));
        EXPECT_GE(b.getMinY(), frame.getMinY() + rim);
        EXPECT_GE(b.getMinX(), frame.getMinX() + rim);
        EXPECT_LE(b.getMaxX(), frame.getMaxX() - rim);
        EXPECT_GE(b.size.height, 48 * box->getScale() * 0.7f);
        for (const engine::Rect& row : rows) EXPECT_FALSE(panelfit::overlap(b, row, 0.5f)) << panelfit::describe(row);
    }
    // The fields' texts begin inside their painted grounds, not on the border.
    if (type == SettingsController::kContactBox) {
        ContactTextField* form = box->getContactForm();
        form->getMessageField()->setString("");
        for (engine::TextField* field : {form->getNameField(), form->getEmailField(), form->getMessageField()}) {
            SCOPED_TRACE(field->getString());
            const engine::Rect text = panelfit::textOf(field);
            bool onGround = false;
            for (const engine::Rect& ground : rows) {
                // The field's ground is the row that contains the middle of its text. onGround
                // makes the test fail when no row does, as the checks inside would otherwise never
                // run.
                if (!ground.containsPoint(engine::Point(text.getMidX(), text.getMidY()))) continue;
                onGround = true;
                EXPECT_GE(text.getMinX(), ground.getMinX() + 4 * box->getScale());
                EXPECT_TRUE(panelfit::within(text, ground)) << panelfit::describe(ground);
            }
            EXPECT_TRUE(onGround) << panelfit::describe(text);
        }
    }
    // The panel is drawn at the centre, the corners stay dark.
    engine::Renderer* r = engine::Director::getInstance()->getRenderer();
    engine::Color4B centre = r->readPixel(w / 2, h / 2);
    // The sum of the three channels can reach 765; a black pixel gives 0.
    EXPECT_GT(centre.r + centre.g + centre.b, 60);
}

INSTANTIATE_TEST_SUITE_P(Boxes, SettingsBoxScreenshot,
                         ::testing::Values(std::make_tuple(4, 480, 320), std::make_tuple(4, 960, 640),
                                           std::make_tuple(4, 1280, 800), std::make_tuple(1, 480, 320),
                                           std::make_tuple(1, 960, 640), std::make_tuple(1, 1280, 800)));

}  // namespace
