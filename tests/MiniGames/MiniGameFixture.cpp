/*
 * Builds and takes down the surroundings of the cannon act for its tests. SetUp puts the recording
 * sound and Java side in place, resets the singletons and opens the window. A test then takes one
 * of two ways: makeRoot and makeWorld hang the act in a scene of its own with the world's timers
 * stopped, to be driven by step, while makeLiveWorld hangs it under the game controller with its
 * timers on, to be driven by run. TearDown handles both and can be called by a test between
 * rounds, followed by SetUp.
 */
#include "MiniGameFixture.h"

#include <cstdlib>
#include <fstream>

#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "MiniGames/CannonGame/Classes/QzMiniGameEntity.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "shell/GameController.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "progress/LevelsController.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/GameScoreDetails.h"
#include "support/RecordingSound.h"

namespace {

// Run before and after each test, so no score, stamp holder, sprite sheet or texture passes from
// one to the next.
void resetSingletons() {
    if (GameController::hasInstance()) GameController::destroyInstance();
    ScoreAndLevel::destroyInstance();
    MiniGameController::destroyInstance();
    UILayer::destroyInstance();
    LevelsController::destroyInstance();
    GameScoreDetails::destroyInstance();
    DeviceHandler::destroyInstance();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
}

}  // namespace

// The body goes in as it stands, so it must be well-formed XML with its special characters already
// escaped.
std::string plistDocument(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

void MiniGameFixture::SetUp() {
    EngineFixture::SetUp();
    // A fixed seed makes the draws from std::rand repeat from run to run.
    std::srand(7);
    sound = &useRecordingSound();
    java = RecordingJava::install();
    // Points the external path at the cache folder, the one writeCachedLevels writes to.
    java->setAnswer("getExternalPath", cacheDir());
    resetSingletons();
    useWindow(480, 320);
}

void MiniGameFixture::TearDown() {
    // Set by makeRoot only. After makeLiveWorld it is null, because there the root hangs under the
    // game controller, which resetSingletons destroys below.
    if (scene) {
        scene->removeAllChildrenWithCleanup(true);
        scene->release();
        scene = nullptr;
    }
    // The root goes at the first drain; the world it lets go of, at the second.
    engine::AutoreleasePool::shared().drain();
    engine::AutoreleasePool::shared().drain();
    // Nulled so that a following round starts over: makeWorld builds a root only when this is
    // null, and step ticks the world only when there is one.
    root = nullptr;
    world = nullptr;
    // A test may end with the pause menu open, which leaves the shared director paused.
    engine::Director::getInstance()->resume();
    resetSingletons();
    java->uninstall();
    EngineFixture::TearDown();
}

void MiniGameFixture::useWindow(int width, int height) {
    ASSERT_TRUE(engine::Director::getInstance()->initOffscreen(width, height));
}

FlashFile* MiniGameFixture::makeRoot() {
    scene = engine::Scene::create();
    // The fixture's own reference, given back in TearDown; it keeps the scene valid whatever the
    // director does with it.
    scene->retain();
    engine::Director::getInstance()->runWithScene(scene);
    stepFrames(1, 0);  // the scene is running from here on
    root = FlashFile::create();
    scene->addChild(root);
    return root;
}

GameWorld* MiniGameFixture::makeWorld() {
    // A test may call makeRoot first to look at the splash; that root is then reused.
    if (!root) makeRoot();
    root->loadSpriteSheets();
    world = root->getWorld();
    root->removeSplash();  // touches are not taken while it shows
    world->showOver = false;
    world->unscheduleAllSelectors();  // the show cycle's timers are not under test here
    return world;
}

void MiniGameFixture::writeCachedLevels(const std::string& plistBody) {
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be read at once. An earlier copy is overwritten.
    std::ofstream(cacheDir() + "levelEditor.plist") << plistDocument(plistBody);
}

void MiniGameFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // makeWorld has stopped the world's timers, so the tick is given by hand, before the
        // engine's frame.
        if (world) world->tick(1.0f / 60.0f);
        stepFrames(1, 1.0f / 60.0f);
    }
}

void MiniGameFixture::installRecord(const Record& r) {
    // Numbers are stored as text, and level lists as one comma-separated string, which the entity
    // parses in setTheEntityValues.
    engine::Dictionary* entry = engine::Dictionary::create();
    entry->setString(std::to_string(r.performanceCost), "performanceCost");
    entry->setString(std::to_string(r.practiseRewards), "practiseRewards");
    entry->setString(std::to_string(r.practiseTimer), "practiseTimer");
    entry->setString(std::to_string(r.performanceTimer), "performanceTimer");
    entry->setString(r.practiseLevels, "practiseLevels");
    entry->setString(r.performanceLevels, "performanceLevels");
    engine::Array* cost = engine::Array::create();
    engine::Dictionary* table = engine::Dictionary::create();
    const char* steps[] = {"cost", "cheat", "resale", "income", "recurring", "recurringIncome", "unlock"};
    // Step i stands at 100 * (i + 1) points and pays 10 * (i + 1) tickets, so the third, "resale",
    // pays 30 at 300.
    for (int i = 0; i < 7; ++i) {
        engine::Dictionary* step = engine::Dictionary::create();
        step->setString(std::to_string(100 * (i + 1)), "points");
        step->setString(std::to_string(10 * (i + 1)), "ticketStubs");
        table->setObject(step, steps[i]);
    }
    cost->addObject(table);
    entry->setObject(cost, "cost");
    QzMiniGameEntity* record = new QzMiniGameEntity();
    record->setTheEntityValues(entry);
    MiniGameController::getInstance()->setMiniGameEntity(record);
    record->release();
}

GameWorld* MiniGameFixture::makeLiveWorld() {
    // The root scene runs the act, as in the game: the root layer is its mini-game layer.
    GameController* game = GameController::getInstance();
    // In the act already: the root scene's tick does nothing, so no loader lays out a circus.
    game->state = GameStateMiniGame;
    stepFrames(1, 0);
    root = FlashFile::create();
    game->addChild(root);
    game->miniGameLayer = root;
    root->loadSpriteSheets();
    world = root->getWorld();
    // 183 frames, just past the opening at 3 seconds.
    run(3.05f);
    return world;
}

void MiniGameFixture::run(float seconds) {
    // Adding a half rounds to the nearest frame; plain truncation could drop one when the product
    // falls just under a whole number.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) stepFrames(1, 1.0f / 60.0f);
}

void MiniGameFixture::tapAt(float x, float y) {
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    const float h = engine::Director::getInstance()->getWinSize().height;
    // Callers give y from the bottom, as nodes do, and the dispatcher is handed it from the top: y
    // = 30 in a window 320 high becomes 290. The press and the lift share the id 1, which makes
    // them one touch.
    touches->touchesBegan({1}, {engine::Point(x, h - y)});
    touches->touchesEnded({1}, {engine::Point(x, h - y)});
}
