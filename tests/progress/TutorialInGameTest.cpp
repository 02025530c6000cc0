#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "alerts/AlertViewController.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/menus/MenuItem.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"
#include "layout/PlexaCustomSprite.h"
#include "map/BaseGameLayer.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "progress/TutorialController.h"
#include "screens/UILayer.h"
#include "shell/GameApplication.h"
#include "shell/GameController.h"
#include "support/InGameFixture.h"
#include "support/ReturningPlayer.h"

using namespace engine;

namespace {

// The real game in this process, headless at 960 x 640, against the local game server, with the
// tutorial content the package ships.
class TutorialInGame : public InGameFixture {
  protected:
    std::string folderTag() const override { return "tutorial"; }
    bool returningPlayer() const override { return false; }
    std::string progressFile() const { return cache() + "/OwnerSession/TutorialQuest_Rome.json"; }
    // Runs the start-up until the map model holds a tutorial (or the frames run out).
    static TutorialController* tutorial() { return MapLayer::getInstance()->getTutorialController(); }
    void framesUntilTutorial() {
        for (int i = 0; i < 900 && !tutorial(); ++i) frames(1);
        frames(2);
    }
    static std::string bubbleText() {
        TutorialController* t = tutorial();
        return t && t->getTextLabel() ? t->getTextLabel()->getString() : "";
    }
    static Node* mask() { return BaseGameLayer::getLayer()->getChildByTag(BaseGameLayer::kTutorialMaskTag); }
    // A node is on screen when it and its parents are visible and its box lies inside the window.
    static bool onScreen(Node* node) {
        for (Node* n = node; n; n = n->getParent())
            if (!n->isVisible()) return false;
        const Size s = node->getContentSize();
        const Point low = node->convertToWorldSpace(Point(0, 0));
        const Point high = node->convertToWorldSpace(Point(s.width, s.height));
        return s.width > 0 && low.x >= 0 && low.y >= 0 && high.x <= 960 && high.y <= 640;
    }
};

TEST_F(TutorialInGame, AFreshStartDimsTheMapAndAsksForTheWelcomeOfRomesTutorial) {
    GameApplication app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    framesUntilTutorial();
    ASSERT_NE(tutorial(), nullptr) << "a new player's first visit runs the tutorial";
    EXPECT_TRUE(MapLayer::getInstance()->tutorialFlag);
    EXPECT_EQ(tutorial()->getcurrentStep(), -1);
    ASSERT_NE(mask(), nullptr);
    EXPECT_TRUE(mask()->isVisible());
    EXPECT_TRUE(std::ifstream(progressFile()).good());
    // The map opens on the tent: across the middle, its foot a third of the way up.
    GameObject* tent = MapLayer::getInstance()->getTentObject();
    ASSERT_NE(tent, nullptr);
    const Point foot = tent->convertToWorldSpace(Point(tent->getContentSize().width / 2, 0));
    EXPECT_NEAR(foot.x, 480, 1);
    EXPECT_NEAR(foot.y, 640 / 3.0f, 1);

    // The welcome step asks the dialog queue for its dialog over the dimmed map.
    EXPECT_EQ(GameController::getInstance()->getState(), GameStateAlert);
    AlertViewController* shown = nullptr;
    for (Node* child : UILayer::getLayer()->getChildren())
        if (auto* alert = dynamic_cast<AlertViewController*>(child); alert && alert->getShownType() >= 0)
            shown = alert;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getShownType(), 34);
}

TEST_F(TutorialInGame, ARestartResumesWithTheBubbleAndNextLeadsToTheEnd) {
    // A player who left during the tutorial: a saved game beside the progress file at step 1.
    ASSERT_TRUE(ReturningPlayer::writeSave(cache(), Clock::nowMicros() / 1000));
    std::ofstream(progressFile())
        << R"({"quests":[{"entities":[)"
        << R"({"code":"1","description":"Hi, I'm your ringmaster.","isTaskFinished":"NO"},)"
        << R"({"code":"3","description":"Visitors pay tickets.","isTaskFinished":"NO"}]}]})";

    GameApplication app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    framesUntilTutorial();
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_EQ(GameController::getInstance()->getState(), GameStateCircus);
    EXPECT_EQ(bubbleText(), "Hi, I'm your ringmaster.");
    ASSERT_NE(tutorial()->getBubble(), nullptr);
    EXPECT_TRUE(onScreen(tutorial()->getBubble()));
    EXPECT_TRUE(onScreen(tutorial()->getCharacter()));
    ASSERT_NE(mask(), nullptr);
    EXPECT_TRUE(mask()->isVisible());
    const char* keep = std::getenv("TEMBOLARIA_SHOT_DIR");
    ASSERT_TRUE(Director::getInstance()->getRenderer()->savePNG(
        keep ? std::string(keep) + "/tutorial-resumed.png" : (root / "tutorial-resumed.png").string()));

    // Next, tapped in the window: the next step on the third one-second tick.
    ASSERT_TRUE(onScreen(tutorial()->getNextButton()));
    tapNode(tutorial()->getNextButton());
    frames(1);
    EXPECT_FALSE(mask()->isVisible());
    frames(3, 1.0);
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_EQ(bubbleText(), "Visitors pay tickets.");
    EXPECT_TRUE(mask()->isVisible());

    // The last Next ends it: no controller, no mask, no progress file, so the next start is plain.
    ASSERT_TRUE(onScreen(tutorial()->getNextButton()));
    tapNode(tutorial()->getNextButton());
    frames(4, 1.0);
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_FALSE(MapLayer::getInstance()->tutorialFlag);
    EXPECT_EQ(mask(), nullptr);
    EXPECT_FALSE(std::ifstream(progressFile()).good());
}

TEST_F(TutorialInGame, ARestartAtTheCookingStepBringsBackTheCartsStockPanelAndTheStepAfterIt) {
    // Left while the cart's cooking panel of step 6 showed: that panel is gone on the restart, so
    // the cart is picked again and its fourth product's stock panel stands in, under step 7.
    ASSERT_TRUE(ReturningPlayer::writeSave(cache(), Clock::nowMicros() / 1000));
    ASSERT_TRUE(ReturningPlayer::writeRome(
        cache(), Clock::nowMicros() / 1000,
        R"({"objId":"o9","objRowId":"3","objColId":"14","objCatCode":"6","linkid":"","objState":"2",)"
        R"("isRotated":"0","pendingTickets":"0","pendingPoints":"0","pendingBananas":"0"})"));
    std::ofstream(progressFile())
        << R"({"quests":[{"entities":[)"
        << R"({"code":"6","description":"Tap Hurry.","isTaskFinished":"NO"},)"
        << R"({"code":"7","description":"Your cart is stocked.","isTaskFinished":"NO"}]}]})";

    GameApplication app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    framesUntilTutorial();
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_EQ(tutorial()->getcurrentStep(), 7);
    EXPECT_EQ(bubbleText(), "Your cart is stocked.");
    GameObject* cart = MapLayer::getInstance()->getCurrentObject();
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->getObjectId(), "o9");
    Node* panel = UILayer::getLayer()->getObjectPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTag(), UILayer::kStockPanelTag);
    bool namesTheFourthProduct = false;
    for (Node* child : panel->getChildren())
        if (auto* label = dynamic_cast<Label*>(child); label && label->getString() == "Kettle Corn")
            namesTheFourthProduct = true;
    EXPECT_TRUE(namesTheFourthProduct) << "the stock panel of the cart's fourth product";
}

}  // namespace
