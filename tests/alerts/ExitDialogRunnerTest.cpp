#include <SDL_image.h>

#include <filesystem>

#include "DialogFixture.h"
#include "engine/app/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "layout/PlexaSpriteCache.h"
#include "shell/GameApplication.h"

namespace {

// The real game (its own map, HUD and dialogs) in the 960 x 640 window, run in this process.
class ExitDialogRunner : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        PlexaSpriteCache::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        ASSERT_TRUE(engine::Director::getInstance()->initOffscreen(960, 640));
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        makeGame(false);
        for (int i = 0; i < 40 && game->getState() != GameStateCircus; ++i) {
            tick();
            // Whatever the start shows (a daily reward, say) is closed as a player would.
            if (AlertViewController* dialog = shown(); dialog && game->getState() == GameStateAlert)
                dialog->alertOkAction();
        }
        ASSERT_EQ(game->getState(), GameStateCircus);
        // A new player's ship tutorial has no steps yet: it ends here, as it will on its first step.
        if (MapViewLink* map = game->getMapViewLink(); map && map->getTutorialController()) {
            map->setTutorialController(nullptr);
            map->setTutorialRunning(false);
        }
    }
    void escape() {
        engine::Director::getInstance()->getKeypadDispatcher()->keyBack();
        frame();
    }
    GameApplication app;
};

}  // namespace

TEST_F(ExitDialogRunner, EscapeOverTheCircusMapAsksAndYesSavesAndEnds) {
    escape();
    AlertViewController* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_alertType, AlertTypeConfirmExit);
    EXPECT_EQ(game->getState(), GameStateAlert);
    EXPECT_EQ(labelText(dialog, 0), "Exit");
    EXPECT_EQ(labelText(dialog, 1), "Do you want to exit the game?");
    const std::string shot = std::string(TEMBOLARIA_BINARY_DIR) + "/dialog-shots/escape-960.png";
    std::filesystem::create_directories(std::filesystem::path(shot).parent_path());
    ASSERT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(shot));
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 960);
    SDL_FreeSurface(picture);

    // No: back to the map, nothing left on the HUD.
    press(buttons(dialog).at(1));
    frame();
    EXPECT_EQ(game->getState(), GameStateCircus);
    EXPECT_TRUE(layers().empty());
    EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());

    // Yes: saved, Java told, the program ends.
    escape();
    dialog = shown();
    ASSERT_NE(dialog, nullptr);
    const int savesBefore = countLog("session saved");
    press(buttons(dialog).at(0));
    EXPECT_EQ(countLog("session saved"), savesBefore + 1);
    EXPECT_EQ(java->countOf("enableExitFlagJNI"), 1);
    EXPECT_EQ(java->countOf("forceStopProcessJNI"), 1);
    EXPECT_FALSE(GameController::hasInstance());
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    game = nullptr;
}
