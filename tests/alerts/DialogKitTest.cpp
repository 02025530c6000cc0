/*
 * Checks the parts a dialog is built from, one at a time: panel scale, text slots, number
 * pictures, the spinner, the loading text and the moving figures. Tests that need a layer get it
 * from layerAt, which sets the design width and hangs a bare layer on the HUD without calling
 * showAlert, so the request queue plays no part. Results are read back from the nodes themselves:
 * scale, position, size and texture rectangle. Animations move only when a test steps frames, so
 * the time that has passed is known exactly.
 */
#include <cmath>

#include "DialogFixture.h"
#include "engine/app/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "layout/PlexaCustomSprite.h"

namespace {

class DialogKit : public DialogFixture {
  protected:
    // The base set-up has to run first: it destroys the singletons, and startOnCircusMap then
    // makes the game whose HUD layerAt uses.
    void SetUp() override {
        DialogFixture::SetUp();
        startOnCircusMap();
    }
    // A dialog layer made at window width W (height in the 3:2 of the game's windows).
    AlertViewController* layerAt(float width) {
        // The design size is set before the layer is created, so the layer is made at the new
        // width. The height is rounded to a whole number: 854 * 2 / 3 = 569.33 gives 569.
        engine::Director::getInstance()->setDesignResolutionSize(width, std::round(width * 2 / 3));
        AlertViewController* dialog = AlertViewController::create();
        game->hud->addChild(dialog);
        return dialog;
    }
    // The dialog layer's pictures other than the backdrop, in the order they were added.
    static std::vector<engine::Sprite*> pictures(AlertViewController* dialog) {
        std::vector<engine::Sprite*> found;
        // Looks at direct children only, so a sprite inside a holder node is not counted. The
        // backdrop is told apart by its tag, not by its place among the children.
        for (engine::Node* child : dialog->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
                sprite && sprite->getTag() != AlertViewController::kBackdropTag)
                found.push_back(sprite);
        return found;
    }
};

}  // namespace

// The plain panel scales by width / 960 and stops growing at 1, while the quest panel grows on: at
// 1024 they are 1 and 1024 / 960 = 1.067. Below 960 the two agree, as at 800 with 0.833. The
// device values follow no such formula and scale x and y apart.
TEST_F(DialogKit, PanelsScaleByWindowWidth) {
    struct Case {
        float width;
        float panel, questPanel;
        float deviceX, deviceY;
    } cases[] = {
        {480, 0.5f, 0.5f, 0.5f, 0.5f},
        {800, 800 / 960.f, 800 / 960.f, 0.84f, 0.75f},
        {854, 854 / 960.f, 854 / 960.f, 0.88f, 0.75f},
        {960, 1, 1, 1, 0.845f},
        {1024, 1, 1024 / 960.f, 1.0667f, 0.907f},
        {1280, 1, 1280 / 960.f, 1.335f, 1.25f},
        {700, 700 / 960.f, 700 / 960.f, 1, 1},  // a width the device table does not know
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        AlertViewController* dialog = layerAt(c.width);
        // The last two arguments choose the scaling: both false gives the width rule, the first
        // true the device table, the second true a fixed scale.
        PlexaCustomSprite* panel = dialog->createAlertBG("Alerts/questAlerts_optim", 6, false, false);
        EXPECT_FLOAT_EQ(panel->getScale(), c.panel);
        EXPECT_EQ(panel->getParent(), dialog);
        // Centred by its unscaled size; the layer scales it about its centre.
        EXPECT_FLOAT_EQ(panel->getPositionX() + panel->getContentSize().width / 2, c.width / 2);
        EXPECT_FLOAT_EQ(
            dialog->createAlertBGForQuest("Alerts/questAlerts_optim", 2, false, false)->getScale(),
            c.questPanel);
        PlexaCustomSprite* device = dialog->createAlertBG("Alerts/questAlerts_optim", 6, true, false);
        EXPECT_FLOAT_EQ(device->getScaleX(), c.deviceX);
        EXPECT_FLOAT_EQ(device->getScaleY(), c.deviceY);
        // With the last flag set the scale stays 1 at each width in the table, even at 480 where
        // the plain panel is halved.
        EXPECT_FLOAT_EQ(dialog->createAlertBG("Alerts/questAlerts_optim", 6, false, true)->getScale(), 1);
        // Takes this width's layer and its four panels off the HUD before the next width is set.
        dialog->removeFromParentAndCleanup(true);
    }
}

// The width is passed in, so no layer or design size is needed here. The size goes up in steps and
// not in proportion: 800 and 854 share 18, and from 960 on it stays at 20. Slot -26 gets a smaller
// size than slot -14 at each width, such as 8 against 10 at 480.
TEST_F(DialogKit, LabelSizesByWidthAndSlot) {
    struct Case {
        float width;
        int plain, slot26;
    } cases[] = {{480, 10, 8}, {800, 18, 14}, {854, 18, 14}, {960, 20, 16}, {1024, 20, 16}, {1280, 20, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(AlertViewController::labelSizeOnPlexaSp(-14, c.width), c.plain);
        EXPECT_EQ(AlertViewController::labelSizeOnPlexaSp(-26, c.width), c.slot26);
    }
}

TEST_F(DialogKit, LabelsSitInTheirSlots) {
    // Width 480 gives the panel a scale of 0.5, which the check on the half label's scale below
    // depends on.
    AlertViewController* dialog = layerAt(480);
    PlexaCustomSprite* panel = dialog->createAlertBG("Alerts/questAlerts_optim", 6, false, false);
    const auto slot = dialog->slotRect(panel, -14, 6);
    // The slot is optional and is dereferenced below, so the test has to stop here if it is
    // missing.
    ASSERT_TRUE(slot);
    const float height = panel->getContentSize().height;
    // Slots measure y downwards from the panel's top, nodes upwards from its bottom, so y is
    // flipped. In a panel 200 high, a slot at y 30 with height 40 has its centre at 200 - 30 - 20
    // = 150.
    const engine::Point centre(slot->x + slot->width / 2.0f, height - slot->y - slot->height / 2.0f);
    EXPECT_EQ(dialog->getCenterPositionForPlexaSp(panel, -14, 6), centre);

    engine::Label* fitted =
        dialog->showLabel("Fitted", panel, engine::Color3B(255, 255, 255), *slot,
                          engine::TextHAlignment::Center, "Fonts/MyriadPro_Regular.ttf", 30);
    EXPECT_EQ(fitted->getDimensions(), engine::Size(slot->width, slot->height));
    EXPECT_EQ(fitted->getZOrder(), AlertViewController::kLabelZOrder);
    // Half a unit of slack, because moving the corner to a whole pixel can shift the label off the
    // exact centre by that much.
    EXPECT_NEAR(fitted->getPositionX(), centre.x, 0.5f);
    EXPECT_NEAR(fitted->getPositionY(), centre.y, 0.5f);
    // Its lower-left corner on a whole device pixel.
    const float left = fitted->getPositionX() - fitted->getContentSize().width / 2;
    EXPECT_FLOAT_EQ(left, std::round(left));

    engine::Label* half =
        dialog->showLabelForQuestDescription("Half", panel, engine::Color3B(255, 255, 0), *slot,
                                             engine::TextHAlignment::Center, "Fonts/FOO.ttf", 18);
    // The box is half the slot because the label is then scaled by 2: for a slot 200 wide, a box
    // of 100 covers 200 in the panel's units.
    EXPECT_EQ(half->getDimensions(), engine::Size(slot->width / 2.0f, slot->height / 2.0f));
    EXPECT_FLOAT_EQ(half->getFontSize(), 18);
    EXPECT_FLOAT_EQ(half->getScale(), 2);  // 1 / the panel's 0.5: the text keeps its size on screen
    EXPECT_NEAR(half->getPositionX(), centre.x, 0.5f);
}

TEST_F(DialogKit, MissingSlotIsSkippedWithALogLine) {
    AlertViewController* dialog = layerAt(960);
    PlexaCustomSprite* panel = dialog->createAlertBG("Alerts/questAlerts_optim", 6, false, false);
    EXPECT_FALSE(dialog->slotRect(panel, -99, 6));
    EXPECT_TRUE(logContains("no slot -99 in frame 6"));
    // Each helper reports a missing slot in its own way: slotRect is empty, the label is null, and
    // the centre is the origin. The last looks like a real position, so a caller that must know
    // has to ask slotRect.
    EXPECT_EQ(dialog->createLabelOnPlexaSp(panel, -99, 6, "x", engine::Color3B(255, 255, 255),
                                           engine::TextHAlignment::Center, "Fonts/FOO.ttf"),
              nullptr);
    EXPECT_EQ(dialog->getCenterPositionForPlexaSp(panel, -99, 6), engine::Point());
    // A missing file has no decoder at all.
    PlexaCustomSprite* missing = dialog->createAlertBG("Alerts/noSuchLayout", 6, false, false);
    // createAlertBG still returns a panel when the layout file is missing; it is the slot lookup
    // that comes back empty.
    EXPECT_FALSE(dialog->slotRect(missing, -14, 6));
}

// Digits are laid out from the last one leftwards. With 40-wide digits and x 500, 45 gives 500 and
// 460; 12 steps by 0.8 * 40 = 32 to 468; 100 starts at 500 + 20 = 520. A single digit ignores the
// given x and stands at 960 / 2 = 480.
TEST_F(DialogKit, NumberViewStepsByTheNumber) {
    struct Case {
        int number;
        std::vector<float> xs;  // of the digits, last digit first
    } cases[] = {
        {45, {500, 460}},        // 40 to 49: the full step of a 40-wide digit
        {50, {500, 460}},        // a multiple of ten
        {100, {520, 480, 440}},  // three digits: half a digit to the right
        {12, {500, 468}},        // 0.8 of the step
        {7, {480}},              // one digit: centred in the layer
        {0, {}},                 // nothing below 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // A new layer for each number, since pictures() would also return the digits of the case
        // before.
        AlertViewController* dialog = layerAt(960);
        dialog->showNumberView(c.number, engine::Point(500, 300));
        const auto digits = pictures(dialog);
        ASSERT_EQ(digits.size(), c.xs.size());
        for (std::size_t i = 0; i < digits.size(); ++i) {
            EXPECT_FLOAT_EQ(digits[i]->getPositionX(), c.xs[i]);
            EXPECT_FLOAT_EQ(digits[i]->getPositionY(), 300);
        }
        dialog->removeFromParentAndCleanup(true);
    }
    // Zero has no digits by this count, which matches the empty row for 0 above. For -12 the count
    // is 3, one more than its digits.
    EXPECT_EQ(AlertViewController::getNumberOfDigitsInNumber(0), 0);
    EXPECT_EQ(AlertViewController::getNumberOfDigitsInNumber(7), 1);
    EXPECT_EQ(AlertViewController::getNumberOfDigitsInNumber(100), 3);
    EXPECT_EQ(AlertViewController::getNumberOfDigitsInNumber(-12), 3);
}

TEST_F(DialogKit, SpinnerStandsAtItsCornerAndTurns) {
    AlertViewController* dialog = layerAt(960);
    engine::Node* holder = engine::Node::create();
    dialog->addChild(holder);
    engine::Sprite* spinner = dialog->showActivityIndicator(holder, engine::Point(10, 20));
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getParent(), holder);
    EXPECT_EQ(spinner->getZOrder(), 2600);
    // The point passed in is the lower-left corner while the sprite is placed by its centre, so
    // half its size is added: a spinner 40 wide stands at x 10 + 20 = 30.
    EXPECT_FLOAT_EQ(spinner->getPositionX(), 10 + spinner->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(spinner->getPositionY(), 20 + spinner->getContentSize().height / 2);
    const engine::Rect first = spinner->getTextureRect();
    stepFrames(1, 0.06f);
    EXPECT_NE(spinner->getTextureRect(), first);  // frame 2 now
}

TEST_F(DialogKit, LoadingTextCyclesWhateverACharacterSetLast) {
    AlertViewController* dialog = layerAt(960);
    dialog->loadingLabel = engine::Label::create("", "Fonts/FOO.ttf", 20);
    dialog->addChild(dialog->loadingLabel);
    const char* expected[] = {"Loading...", "Loading.", "Loading..", "Loading..."};
    for (const char* text : expected) {
        // The label is overwritten before each call, so the right text can only come from the
        // counter. The fixture resets that counter before the test; the first and fourth calls
        // give the same text, a cycle of three.
        dialog->loadingLabel->setString("Loading.");  // as a character animation might
        dialog->startLoadingTextAnimation();
        EXPECT_EQ(dialog->loadingLabel->getString(), text);
    }
    EXPECT_EQ(AlertViewController::getLoadingTextCounter(), 4);
}

TEST_F(DialogKit, CitySwitchCharactersRideTheTrain) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("CityChangePics/cityswitching.plist");
    AlertViewController* dialog = layerAt(960);
    engine::Node* train = engine::Node::create();
    // A plain node stands in for the train, with a width and height above the ground that make the
    // expected places easy to work out: 800 * 2 / 5 = 320 for the group, 800 * 7 / 11 = 509.1 for
    // the sea lion.
    train->setContentSize(engine::Size(800, 100));
    train->setPositionY(50);
    dialog->addChild(train);
    dialog->loadingLabel = engine::Label::create("", "Fonts/FOO.ttf", 20);
    dialog->addChild(dialog->loadingLabel);

    dialog->startGroupCharacAnimation(train);
    dialog->startPenguinesAnimation(train);
    dialog->startSmokeAnimation(train);
    dialog->startLumaroAnimation(train);
    // The riders write to loadingLabel too, so the label has to exist before they start, and their
    // order decides which text is read here.
    EXPECT_EQ(dialog->loadingLabel->getString(), "Loading.");
    dialog->startGruskoAnimation(train);
    EXPECT_EQ(dialog->loadingLabel->getString(), "Loading..");
    ASSERT_EQ(train->getChildren().size(), 5u);
    // Each rider placed by its own frame's size (w, h).
    auto w = [](engine::Sprite* s) { return s->getContentSize().width; };
    auto h = [](engine::Sprite* s) { return s->getContentSize().height; };
    EXPECT_GT(h(dialog->groupSprite), 0);
    EXPECT_EQ(dialog->groupSprite->getPosition(), engine::Point(800 * 2 / 5.0f, 50 + h(dialog->groupSprite) / 2));
    EXPECT_EQ(dialog->penguinSprite->getPosition(), engine::Point(200, 50 + h(dialog->penguinSprite)));
    EXPECT_EQ(dialog->smokeSprite->getPosition(),
              engine::Point(800 - w(dialog->smokeSprite) / 2, 50 + h(dialog->smokeSprite) / 4));
    EXPECT_EQ(dialog->seaLionSprite->getPosition(), engine::Point(800 * 7 / 11.0f, 50 + h(dialog->seaLionSprite) / 2));
    EXPECT_EQ(dialog->tigerSprite->getPosition(), engine::Point(50 - w(dialog->tigerSprite) / 2, 50));

    // Copied to a local because stopAllAnimation clears the member, and the sprite's frame is read
    // again afterwards.
    engine::Sprite* group = dialog->groupSprite;
    const engine::Rect first = group->getTextureRect();
    stepFrames(1, 0.11f);
    EXPECT_NE(group->getTextureRect(), first);
    dialog->stopAllAnimation(nullptr);
    EXPECT_EQ(dialog->groupSprite, nullptr);
    EXPECT_EQ(dialog->train, nullptr);
    const engine::Rect stopped = group->getTextureRect();
    // The same 0.11 s that changed the frame before must change nothing now.
    stepFrames(1, 0.11f);
    EXPECT_EQ(group->getTextureRect(), stopped);
}

TEST_F(DialogKit, BalloonsRiseFromBelowTheirPoint) {
    AlertViewController* dialog = layerAt(480);
    dialog->startBallonAnimation(engine::Point(100, 40), "Numbers/ballon_1.png", 1);
    const auto found = pictures(dialog);
    ASSERT_EQ(found.size(), 1u);
    engine::Sprite* balloon = found.front();
    EXPECT_FLOAT_EQ(balloon->getScale(), 0.5f);
    EXPECT_EQ(balloon->getAnchorPoint(), engine::Point(0.5f, 0));
    // The anchor is the bottom middle and the start lies one full unscaled height below the point:
    // a picture 100 high starts at 40 - 100 = -60, although it is drawn at half size.
    EXPECT_EQ(balloon->getPosition(), engine::Point(100, 40 - balloon->getContentSize().height));
    stepFrames(5, 0.2f);  // the delay: still
    EXPECT_FLOAT_EQ(balloon->getPositionX(), 100);
    // The first five steps used up 1 s; these ten add 2 s, enough for the balloon to have risen
    // and tilted.
    stepFrames(10, 0.2f);
    EXPECT_GT(balloon->getPositionY(), 40 - balloon->getContentSize().height);
    EXPECT_NE(balloon->getRotation(), 0);
}
