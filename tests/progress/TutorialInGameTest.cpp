#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "alerts/AlertViewController.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/data/FileUtils.h"
#include "engine/data/UserDefault.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menus/MenuItem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "host/java/DesktopJava.h"
#include "layout/PlexaCustomSprite.h"
#include "map/AvatarController.h"
#include "map/BaseGameLayer.h"
#include "map/MapLayer.h"
#include "net/Network.h"
#include "progress/LevelsController.h"
#include "progress/QuestsController.h"
#include "progress/TutorialController.h"
#include "screens/TkShip.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/GameApplication.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "support/DevServerProcess.h"
#include "support/ReturningPlayer.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// The real game in this process, headless at 960 x 640, against the local game server, with the
// tutorial content the package ships.
class TutorialInGame : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tembolaria-tutorial-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        resetProcessState();
        ASSERT_TRUE(server.start(
            {"--content", TEMBOLARIA_BINARY_DIR "/package", "--data", (root / "server").string()}));
        Director::getInstance()->reset();
        DesktopJava& java = DesktopJava::getInstance();
        java.setCacheFolder(cache());
        java.setCloudFolder((root / "cloud").string());
        java.setPackageFolder(TEMBOLARIA_BINARY_DIR "/package");
        FileUtils* files = FileUtils::getInstance();
        files->setPackagePath(java.getPackageFolder());
        files->setWritablePath(java.getCacheFolder());
        Network::sharedInstance()->setServerAddress(server.url());
        ASSERT_TRUE(java.install());
        ASSERT_TRUE(Director::getInstance()->initOffscreen(960, 640));
        Clock::setManual(Clock::kDefaultManualMicros);
    }
    void TearDown() override {
        GameController::destroyInstance();
        resetProcessState();
        Director::getInstance()->reset();
        DesktopJava::getInstance().uninstall();
        AutoreleasePool::shared().drain();
        server.stop();
        fs::remove_all(root);
    }
    static void resetProcessState() {
        isResourceLoadingCompletd = false;
        MapLayer::destroyInstance();
        BaseGameLayer::destroyInstance();
        AvatarController::destroyInstance();
        LevelsController::destroyInstance();
        QuestsController::destroyInstance();
        GameScoreDetails::destroyInstance();
        DeviceHandler::destroyInstance();
        Network::destroyInstance();
        AlertViewController::clearQueue();
        SpriteFrameCache::destroyInstance();
        UserDefault::purgeSharedUserDefault();
        if (Array* parts = TkShip::getInstance()->getShipItemsEntitiesArray()) parts->removeAllObjects();
    }
    std::string cache() const { return (root / "cache").string(); }
    std::string progressFile() const { return cache() + "/OwnerSession/TutorialQuest_Rome.json"; }
    void frames(int n, double seconds = 1.0 / 30.0) {
        for (int i = 0; i < n; ++i) {
            Clock::advanceMicros(static_cast<int64_t>(std::llround(seconds * 1e6)));
            Director::getInstance()->step(static_cast<float>(seconds));
        }
    }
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
    void tapNode(Node* node) {
        const Size s = node->getContentSize();
        const Point ui = Director::getInstance()->convertToUI(node->convertToWorldSpace(Point(s.width / 2, s.height / 2)));
        TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
        touches->touchesBegan({0}, {ui});
        touches->touchesEnded({0}, {ui});
    }

    fs::path root;
    DevServerProcess server;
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

}  // namespace
