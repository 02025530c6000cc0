/*
 * Drives the quest dialogs end to end in an offscreen 960 x 640 game, with taps fed to the touch
 * dispatcher instead of direct calls to the dialog. The fixture launches the application, ticks it
 * through the opening dialogs until the circus map is up, and drops the tutorial. The test then
 * taps a quest icon in the HUD, follows the story to the description, saves a picture of it and
 * closes the dialog with OK.
 */
#include <filesystem>

#include "QuestDialogFixture.h"
#include "engine/app/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "layout/PlexaSpriteCache.h"
#include "shell/GameApplication.h"

namespace {

// The real game in the 960 x 640 window: taps reach the HUD through the touch dispatcher.
class QuestDialogRunner : public QuestDialogFixture {
  protected:
    void SetUp() override {
        QuestDialogFixture::SetUp();
        // The cache singletons are dropped before the director starts its offscreen window, so
        // nothing cached by an earlier test is carried into this one.
        PlexaSpriteCache::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        ASSERT_TRUE(engine::Director::getInstance()->initOffscreen(960, 640));
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        // The default quest icon, as the loader copies it from the package on a first start.
        std::filesystem::create_directories(cacheDir() + "Images");
        std::filesystem::copy_file(std::string(TEMBOLARIA_BINARY_DIR) + "/package/DefaultResources/Images/e3_1.png",
                                   cacheDir() + "Images/e3_1.png", std::filesystem::copy_options::overwrite_existing);
        makeGame(false);
        // Start-up may raise dialogs of its own, so each one is confirmed as it comes; the limit
        // of 40 ticks turns a start that never reaches the map into a failed assertion, not an
        // endless loop.
        for (int i = 0; i < 40 && game->getState() != GameStateCircus; ++i) {
            tick();
            if (AlertViewController* dialog = shown(); dialog && game->getState() == GameStateAlert)
                dialog->alertOkAction();
        }
        ASSERT_EQ(game->getState(), GameStateCircus);
        // A tutorial controller left on the map would disable the description's buttons.
        if (MapViewLink* map = game->getMapViewLink(); map && map->getTutorialController()) {
            map->setTutorialController(nullptr);
            map->setTutorialRunning(false);
        }
    }
    // A tap at a node's centre, as the window's mouse gives it.
    void tapOn(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Point gl = node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
        const engine::Point ui = engine::Director::getInstance()->convertToUI(gl);
        engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
        // Begin and end share touch id 0 and one point, which makes them a tap and not a drag.
        touches->touchesBegan({0}, {ui});
        touches->touchesEnded({0}, {ui});
        frame();
    }
    GameApplication app;
};

}  // namespace

TEST_F(QuestDialogRunner, QuestIconOpensTheStoryThenTheDescription) {
    engine::Node* column = game->hud->getQuestColumn();
    ASSERT_NE(column, nullptr);
    engine::Node* icon = column->getChildByTag(100);
    ASSERT_NE(icon, nullptr);
    auto* quest = dynamic_cast<Quest*>(icon->getUserObject());
    ASSERT_NE(quest, nullptr);
    // Taken before the tap, because showing the story marks the quest as read.
    const bool read = quest->getIsUserReadsStory();
    tapOn(icon);
    AlertViewController* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(game->getState(), GameStateAlert);
    EXPECT_EQ(dialog->getShownData(), quest);
    if (!read) {
        EXPECT_EQ(dialog->getShownType(), AlertTypeQuestStory);
        ASSERT_EQ(buttons(dialog).size(), 1u);
        tapOn(buttons(dialog)[0]);
    }
    EXPECT_EQ(dialog->getShownType(), AlertTypeQuestDescription);
    // The description's button 0 is Read Story and button 1 is OK.
    EXPECT_FALSE(rows(dialog).empty());
    const std::string shot = std::string(TEMBOLARIA_BINARY_DIR) + "/dialog-shots/quest-from-icon-960.png";
    std::filesystem::create_directories(std::filesystem::path(shot).parent_path());
    ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(shot));
    // OK: back on the circus map.
    tapOn(buttons(dialog).at(1));
    EXPECT_EQ(game->getState(), GameStateCircus);
    EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());
}
