/*
 * Checks the credits: the table of lines, the list that rises by itself and starts over, the
 * finger that holds and drags it, and the closing of the screen. open() prepares the offscreen
 * renderer, makes the request as a dialog layer of type 32 and then adds the screen, and the tests
 * move time on with stepFrames or by calling tick directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"
#include "screens/CreditScreen.h"
#include "screens/CreditsLayer.h"
#include "screens/HudFixture.h"

namespace {

TEST(CreditLines, KindsCountsAndPlaces) {
    const auto& lines = CreditsLayer::lines();
    ASSERT_EQ(lines.size(), 194u);
    std::map<int, int> kinds;
    int spacers = 0;
    for (const auto& line : lines) {
        ++kinds[line.kind];
        // Adds 1 for a line with empty text, so spacers are counted across all kinds.
        spacers += std::string(line.text).empty();
    }
    EXPECT_EQ(kinds, (std::map<int, int>{{0, 129}, {1, 1}, {2, 6}, {3, 57}, {4, 1}}));
    EXPECT_EQ(spacers, 11);
    EXPECT_EQ(lines[1].kind, 1);
    EXPECT_EQ(lines[4].kind, 2);
    EXPECT_EQ(lines[192].kind, 4);
}

class CreditsTest : public HudFixture {
protected:
    CreditScreen* open(int w = 960, int h = 640) {
        // An ASSERT needs a function that returns void, so a failure here is only noted and open()
        // goes on.
        EXPECT_TRUE(engine::Director::getInstance()->initOffscreen(w, h));
        hud = makeHud(static_cast<float>(w), static_cast<float>(h));
        if (!hud->getParent()) game->addChild(hud, 10);
        AlertViewController* layer = AlertViewController::create();
        layer->setTag(7563);
        hud->addChild(layer);
        layer->showAlert(32, engine::Dictionary::create());
        CreditScreen* screen = CreditScreen::create()->createCreditScreen();
        hud->addChild(screen);
        return screen;
    }
    UILayer* hud = nullptr;
};

TEST_F(CreditsTest, ListRisesEveryTickAndStartsOverPastItsEnd) {
    CreditsLayer* list = open()->getCreditsLayer();
    auto* labels = CreditsLayer::getLabels();
    ASSERT_EQ(labels->count(), 194u);
    auto* first = labels->objectAtIndexAs<engine::Label>(0);
    EXPECT_FLOAT_EQ(first->getPosition().y, 0);
    EXPECT_FLOAT_EQ(first->getPosition().x, 480);
    EXPECT_NEAR(labels->objectAtIndexAs<engine::Label>(10)->getPosition().y, -10 * 0.094f * 640, 0.01);
    EXPECT_FLOAT_EQ(list->getPosition().y, 0);
    stepFrames(10, 0.1f);
    EXPECT_NEAR(list->getPosition().y, 102.4f, 0.05f);
    list->setPosition(0, 0);
    // Each tick lifts the list by 10.24 points. After 1168 ticks from 0 it stands at about 11960,
    // past 18.6 * 640 = 11904, and the next tick must put it back to 0.
    for (int i = 0; i < 1168; ++i) list->tick(0.1f);
    EXPECT_GT(list->getPosition().y, 18.6f * 640);
    list->tick(0.1f);
    EXPECT_FLOAT_EQ(list->getPosition().y, 0);
}

TEST_F(CreditsTest, AFingerHoldsAndDragsTheList) {
    CreditsLayer* list = open()->getCreditsLayer();
    stepFrames(2, 0.1f);
    const float start = list->getPosition().y;
    engine::Touch touch;
    touch.setTouchInfo(1, 400, 300);
    engine::TouchSet touches{&touch};
    list->ccTouchesBegan(touches, nullptr);
    stepFrames(5, 0.1f);
    EXPECT_FLOAT_EQ(list->getPosition().y, start);
    touch.setPreviousLocationInView(touch.getLocationInView());
    touch.setTouchInfo(1, 400, 330);  // 30 points down on the screen
    // Set after setTouchInfo, so the previous point is surely y 300. View y grows downward and the
    // list's y upward, so 300 to 330 lowers the list by 30, from about 20.48 to -9.52.
    touch.setPreviousLocationInView(engine::Point(400, 300));
    list->ccTouchesMoved(touches, nullptr);
    EXPECT_NEAR(list->getPosition().y, start - 30, 0.01);
    list->ccTouchesEnded(touches, nullptr);
    stepFrames(1, 0.1f);
    EXPECT_NEAR(list->getPosition().y, start - 30 + 10.24f, 0.05f);
}

TEST_F(CreditsTest, CloseLeavesTheMapAndTheQueue) {
    CreditScreen* screen = open();
    screen->retain();
    screen->closeButtonAction(nullptr);
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_EQ(hud->getChildByTag(7563), nullptr);
    EXPECT_EQ(game->getState(), GameStateCircus);
    EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());
    screen->release();
}

class CreditsScreenshot : public CreditsTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(CreditsScreenshot, LinesShowUnderTheTitleStrip) {
    const auto [w, h] = GetParam();
    open(w, h);
    // The lines begin at the list's bottom and run down from there, so the list must rise before
    // there is much to see: 40 ticks make 409.6 points at a height of 640.
    stepFrames(40, 0.1f);
    engine::Director::getInstance()->drawScene();
    const std::string shot = scratchDir() + "credits.png";
    ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(shot));
    // The test itself only requires that the picture can be saved. Set this variable to a
    // directory to keep a copy for looking at.
    if (const char* keep = std::getenv("TEMBOLARIA_KEEP_SHOTS")) {
        std::filesystem::copy_file(shot, std::string(keep) + "/credits-" + std::to_string(w) + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CreditsScreenshot, ::testing::Values(std::make_pair(480, 320), std::make_pair(960, 640)));

}  // namespace
