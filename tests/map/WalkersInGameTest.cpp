#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/render/Renderer.h"
#include "map/Avatar.h"
#include "map/BaseGameLayer.h"
#include "map/CustomMenu.h"
#include "map/GarbageCollector.h"
#include "map/MapLayer.h"
#include "shell/GameApplication.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "support/InGameFixture.h"
#include "support/StarterLayoutReset.h"
#include "support/RecordingSound.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// The real game in this process, headless at 960 x 640, against the local game server: its
// characters come with their packs, and litter lies on the map.
class WalkersInGame : public InGameFixture {
  protected:
    WalkersInGame() { frameSeconds = 1.0 / 20.0; }
    std::string folderTag() const override { return "walkers"; }
    std::vector<std::string> extraServerArguments() const override {
        return {"--log", (root / "requests.log").string()};
    }
    void SetUp() override {
        InGameFixture::SetUp();
        if (HasFatalFailure()) return;
        sound = &useRecordingSound();
        // The draws of earlier tests in this process would move everyone elsewhere.
        srand48(19);
    }
    int packRequests(const std::string& code) {
        std::ifstream in(root / "requests.log");
        int n = 0;
        for (std::string line; std::getline(in, line);)
            n += line.find("/sprites/get.plist") != std::string::npos &&
                 line.find("code=" + code + "&quality=hd") != std::string::npos;
        return n;
    }

    RecordingSoundBackend* sound = nullptr;
};

TEST_F(WalkersInGame, CharactersWalkTheSquareAndAPickedUpLeafPaysAtTheCounters) {
    GameApplication app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    GameController* game = GameController::getInstance();
    for (int i = 0; i < 900 && game->getState() != GameStateCircus; ++i) frames(1, 1.0 / 30.0);
    ASSERT_EQ(game->getState(), GameStateCircus);
    clearStarterLayout();

    // The catalogue's level-1 characters: eight visitors and the first performer, one pack each.
    BaseGameLayer* view = BaseGameLayer::getLayer();
    MapLayer* model = MapLayer::getInstance();
    ASSERT_EQ(view->avatarDescriptorCount, 9);
    ASSERT_EQ(view->avatarCount, 9);
    for (const char* code : {"o254", "o267", "o273", "o311", "o312", "o313", "o320", "o325", "o326"})
        EXPECT_EQ(packRequests(code), 1) << code;
    ASSERT_NE(model->garbageCollector, nullptr);

    // Six seconds on: everyone walked, and the fifth tick left a leaf on a free tile.
    frames(120);
    const Point extent = model->getCurrentExpansion();
    for (int i = 0; i < view->avatarCount; ++i) {
        Avatar* avatar = view->avatars[i];
        EXPECT_TRUE(avatar->isVisible());
        const Point cell = avatar->getCurrentCell();
        EXPECT_LT(cell.x, extent.x);
        EXPECT_LT(cell.y, extent.y);
        EXPECT_FALSE(avatar->getStartCell() == avatar->getNextCell() &&
                     avatar->getCurrentCell() == avatar->getNextCell());
    }
    Array* litter = model->garbageCollector->getItems();
    ASSERT_EQ(litter->count(), 2u);  // the first one lies at the map's origin
    auto* leaf = litter->objectAtIndexAs<CustomMenu>(1);
    leaf->retain();  // looked at after it has gone
    ASSERT_TRUE(fs::exists(TEMBOLARIA_BINARY_DIR "/package/dryLeaf.png"));
    ASSERT_TRUE(Director::getInstance()->getRenderer()->savePNG(shotPath("walkers-and-leaf.png")));

    // A player past the tutorial taps the leaf: a ticket flies to the tickets counter, a star to the points.
    model->setTutorialController(nullptr);
    model->tutorialFlag = false;
    GameScoreDetails* wallet = GameScoreDetails::getInstance();
    const int tickets = wallet->getTicketStubs();
    const int points = wallet->getPoints();
    const Size s = leaf->getContentSize();
    tapWindow(leaf->convertToWorldSpace(Point(s.width / 2, s.height / 2)));
    EXPECT_EQ(leaf->getZOrder(), GarbageCollector::kFlightZ);
    frames(6);
    ASSERT_TRUE(Director::getInstance()->getRenderer()->savePNG(shotPath("leaf-in-flight.png")));
    frames(80);
    EXPECT_EQ(wallet->getTicketStubs(), tickets + 3);
    EXPECT_EQ(wallet->getPoints(), points + 1);
    EXPECT_FALSE(litter->containsObject(leaf));
    EXPECT_EQ(leaf->getParent(), nullptr);
    leaf->release();

    // A tap on the feet of a visitor that stands apart: it greets with its sound, then walks on.
    auto apart = [&](Avatar* a) {
        for (int i = 0; i < view->avatarCount; ++i) {
            const Avatar* other = view->avatars[i];
            if (other != a && other->getPosition().distance(a->getPosition()) < 100) return false;
        }
        for (Ref* ref : *model->litterList)
            if (static_cast<Node*>(ref)->getPosition().distance(a->getPosition()) < 200) return false;
        return true;
    };
    Avatar* visitor = nullptr;
    for (int i = 0; i < view->avatarCount && !visitor; ++i)
        if (view->avatars[i]->getCharacterCode().empty() && apart(view->avatars[i]))
            visitor = view->avatars[i];
    ASSERT_NE(visitor, nullptr);
    const std::size_t effects = sound->calls().size();
    tapWindow(view->convertToWorldSpace(visitor->getPosition() + Point(0, 5)));
    EXPECT_NE(visitor->getActionByTag(Avatar::kGreetTag), nullptr);
    EXPECT_GT(sound->calls().size(), effects);
    frames(31);
    EXPECT_EQ(visitor->getActionByTag(Avatar::kGreetTag), nullptr);
    EXPECT_FALSE(visitor->isGreeting());
}

}  // namespace
