#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/ProductsController.h"
#include "engine/base/Array.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"
#include "map/MapLayer.h"
#include "progress/LevelsController.h"
#include "progress/Quest.h"
#include "progress/QuestsController.h"
#include "root/RootSceneFixture.h"
#include "screens/UILayer.h"
#include "shell/GameScoreDetails.h"

using Codes = std::vector<std::string>;

namespace {

// The loader's server handing out the sample catalogue.
class SampleCatalogueServer : public FakeServer {
  public:
    explicit SampleCatalogueServer(const std::string& cache) : FakeServer(cache), cache_(cache) {}
    bool downloadGameInfo(const std::string&) override {
        ++downloads;
        std::filesystem::create_directories(cache_ + "GameData");
        std::filesystem::copy_file(TEMBOLARIA_SOURCE_DIR "/content/server/GameInfo.json",
                                   cache_ + "GameData/GameInfo.json",
                                   std::filesystem::copy_options::overwrite_existing);
        return true;
    }

  private:
    std::string cache_;
};

// The game's root scene with the real map and HUD, loaded to the circus from the sample catalogue.
class QuestInGame : public RootSceneFixture {
  protected:
    void SetUp() override {
        RootSceneFixture::SetUp();
        isResourceLoadingCompletd = false;  // the loader's own mark, from an earlier run
        ASSERT_TRUE(engine::Director::getInstance()->initOffscreen(960, 640));
        server = std::make_unique<SampleCatalogueServer>(cacheDir());
        // The stand-in quest icon, which the Java side copies from the package at first start.
        std::filesystem::create_directories(cacheDir() + "Images");
        std::filesystem::copy_file(TEMBOLARIA_BINARY_DIR "/package/DefaultResources/Images/e3_1.png",
                                   cacheDir() + "Images/e3_1.png");
    }
    void TearDown() override {
        RootSceneFixture::TearDown();
        GameController::destroyInstance();
        MapLayer::destroyInstance();
        // The catalogue's level table and products live for the process.
        LevelsController::destroyInstance();
        ProductsController::getInstance()->getProductsArray()->removeAllObjects();
    }
    static Codes inProgress() {
        Codes out;
        for (engine::Ref* q : *QuestsController::getInstance()->getInPrograssQuests()) {
            out.push_back(static_cast<Quest*>(q)->getCode());
        }
        return out;
    }
    static engine::Color4B pixelAt(const engine::Point& world) {
        return engine::Director::getInstance()->getRenderer()->readPixel(static_cast<int>(world.x),
                                                                         static_cast<int>(639 - world.y));
    }
    void saveFrame(const std::string& name) {
        const char* folder = std::getenv("TEMBOLARIA_SCREENSHOTS");
        const std::string path = (folder ? std::string(folder) + "/" : scratchDir()) + name;
        EXPECT_TRUE(engine::Director::getInstance()->getRenderer()->savePNG(path)) << path;
    }
};

}  // namespace

TEST_F(QuestInGame, TwoSnacksCompleteTheFirstQuestWithItsArrowDialogAndFollowUp) {
    makeGame(false);
    loadToCircus();
    // Whatever tutorial a new player gets, the arrows show only without one.
    MapLayer::getInstance()->setTutorialController(nullptr);
    EXPECT_EQ(GameScoreDetails::getInstance()->getCurrentLevel(), 1);
    EXPECT_EQ(inProgress(), (Codes{"o953", "o950", "o951", "o954"}));
    EXPECT_TRUE(logContains("in progress [o953 o950 o951 o954]"));

    QuestsController* quests = QuestsController::getInstance();
    quests->updateQuests(4, "o100");
    quests->updateQuests(4, "o100");
    EXPECT_EQ(inProgress(), (Codes{"o953", "o951", "o954"}));
    EXPECT_TRUE(quests->isQuestCompleted("o950"));
    ASSERT_EQ(java->countOf("apsalarQuestsCompletedEvent"), 1);
    EXPECT_EQ(java->lastCall("apsalarQuestsCompletedEvent")->text(0), "Snack Time");
    EXPECT_EQ(java->lastCall("apsalarQuestsCompletedEvent")->integer(1), 1);

    // The rendered frame shows the arrow beside the quest's icon: its gold picture with
    // the black "Thank You" across its middle.
    stepFrames(1, 0.05f);
    saveFrame("quest-thank-you-960x640.png");
    engine::Sprite* arrow = game->hud->getQuestArrow();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->isVisible());
    const engine::Size size = arrow->getContentSize();
    const engine::Color4B edge = pixelAt(arrow->convertToWorldSpace(engine::Point(8, 8)));
    EXPECT_GT(edge.r, 200);
    EXPECT_LT(edge.b, 100);
    int dark = 0;
    for (float x = size.width * 0.25f; x < size.width * 0.75f; x += 1) {
        const engine::Color4B c = pixelAt(arrow->convertToWorldSpace(engine::Point(x, size.height / 2)));
        dark += c.r + c.g + c.b < 150;
    }
    EXPECT_GT(dark, 5);
    auto* label = dynamic_cast<engine::Label*>(arrow->getChildren().front());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Thank You");

    // At the arrow's end the quest-completed dialog is requested for the quest.
    EXPECT_TRUE(AlertViewController::isAlertQueueEmpty());
    stepFrames(26, 0.05f);
    EXPECT_EQ(game->hud->getQuestArrow(), nullptr);
    ASSERT_EQ(AlertViewController::alertQueueSize(), 1u);
    EXPECT_EQ(game->getState(), GameStateAlert);
    AlertViewController* dialog = nullptr;
    for (engine::Node* child : game->hud->getChildren()) {
        if (auto* d = dynamic_cast<AlertViewController*>(child); d && d->getShownType() >= 0) dialog = d;
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getShownType(), 16);
    ASSERT_NE(dynamic_cast<Quest*>(dialog->getShownData()), nullptr);
    EXPECT_EQ(static_cast<Quest*>(dialog->getShownData())->getCode(), "o950");

    // The next level pass (the dialog's OK button runs one) releases the follow-up quest.
    quests->updateQuests();
    EXPECT_EQ(inProgress(), (Codes{"o953", "o951", "o954", "o952"}));
    dialog->alertOkAction();
}

TEST_F(QuestInGame, LitterPickupShowsTheProgressArrowByItsQuest) {
    makeGame(false);
    loadToCircus();
    MapLayer::getInstance()->setTutorialController(nullptr);
    QuestsController::getInstance()->updateQuests(0, "o251");  // o951: 1 of 3
    stepFrames(1, 0.05f);
    saveFrame("quest-progress-960x640.png");
    engine::Sprite* arrow = game->hud->getQuestArrow();
    ASSERT_NE(arrow, nullptr);
    Codes texts;
    for (engine::Node* child : arrow->getChildren())
        texts.push_back(static_cast<engine::Label*>(child)->getString());
    EXPECT_EQ(texts, (Codes{"Progress", "33%"}));
    EXPECT_FLOAT_EQ(arrow->getPositionY(), game->hud->getQuestIconPositionForQuestIndex(2).y);
}
