/*
 * Runs the whole game inside a test, drawing offscreen and talking to a devserver child. SetUp
 * clears earlier state, starts the server, points the folders and network at this run and opens
 * the window; the test then launches the game with runToCircus() or startGame() and drives it with
 * frames() and taps. Time moves only through frames(), which advances the manual clock and the
 * director together. TearDown takes the game down before the server and the folders it uses.
 */
#include "support/InGameFixture.h"

#include <cmath>
#include <cstdlib>

#include "alerts/AlertViewController.h"
#include "catalogue/FoodEntity.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/data/FileUtils.h"
#include "engine/data/UserDefault.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "host/java/DesktopJava.h"
#include "map/AvatarController.h"
#include "map/BaseGameLayer.h"
#include "map/FoodGameObject.h"
#include "map/MapLayer.h"
#include "net/Network.h"
#include "progress/LevelsController.h"
#include "progress/QuestsController.h"
#include "screens/TkShip.h"
#include "screens/TkShop.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/GameApplication.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "support/ReturningPlayer.h"
#include "support/StarterLayoutReset.h"

using namespace engine;
namespace fs = std::filesystem;

void InGameFixture::SetUp() {
    std::string pattern = (fs::temp_directory_path() / ("tembolaria-" + folderTag() + "-XXXXXX")).string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    // This destroys the Network singleton, so it must come before the server address is set below;
    // the address would be lost otherwise.
    resetProcessState();
    std::vector<std::string> arguments = {"--content", TEMBOLARIA_BINARY_DIR "/package", "--data",
                                          (root / "server").string()};
    for (const std::string& more : extraServerArguments()) arguments.push_back(more);
    ASSERT_TRUE(server.start(arguments));
    Director::getInstance()->reset();
    DesktopJava& java = DesktopJava::getInstance();
    java.setCacheFolder(cache());
    java.setCloudFolder((root / "cloud").string());
    java.setPackageFolder(TEMBOLARIA_BINARY_DIR "/package");
    FileUtils* files = FileUtils::getInstance();
    files->setPackagePath(java.getPackageFolder());
    files->setWritablePath(java.getCacheFolder());
    // The system picks the port, so the address is known only after start() has returned.
    Network::sharedInstance()->setServerAddress(server.url());
    ASSERT_TRUE(java.install());
    const auto [width, height] = windowSize();
    ASSERT_TRUE(Director::getInstance()->initOffscreen(width, height));
    Clock::setManual(Clock::kDefaultManualMicros);
    if (returningPlayer()) {
        // The clock is already manual, so the save gets the same time in every run, turned from
        // microseconds into milliseconds.
        ASSERT_TRUE(ReturningPlayer::writeSave(cache(), Clock::nowMicros() / 1000));
    }
}

void InGameFixture::TearDown() {
    // The root scene is destroyed here because resetProcessState() does not do it; it goes first,
    // while the screens and map it uses still exist.
    GameController::destroyInstance();
    resetProcessState();
    Director::getInstance()->reset();
    DesktopJava::getInstance().uninstall();
    AutoreleasePool::shared().drain();
    server.stop();
    // The server's data lies under this folder, so it is removed only after the server has ended.
    fs::remove_all(root);
}

// Runs at both ends of a test: before, to clear what other tests left in the process, and after,
// to leave nothing behind.
void InGameFixture::resetProcessState() {
    isResourceLoadingCompletd = false;  // the loader's own mark, from an earlier run
    TkShop::destroyInstance();
    UILayer::destroyInstance();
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
    // The ship itself is kept and only its list is emptied, which may be null.
    if (Array* parts = TkShip::getInstance()->getShipItemsEntitiesArray()) parts->removeAllObjects();
}

void InGameFixture::frames(int n, double seconds) {
    for (int i = 0; i < n; ++i) {
        // The clock moves before the step, so code run in the frame sees the new time. The default
        // 1/30 of a second adds 33333 microseconds.
        Clock::advanceMicros(static_cast<int64_t>(std::llround(seconds * 1e6)));
        Director::getInstance()->step(static_cast<float>(seconds));
    }
}

void InGameFixture::runToCircus(GameApplication& app) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    GameController* game = GameController::getInstance();
    // At the default interval 900 frames are 30 seconds of game time. The loop stops as soon as
    // the circus is reached, and the check after it reports a launch that never got there.
    for (int i = 0; i < 900 && game->getState() != GameStateCircus; ++i) frames(1);
    ASSERT_EQ(game->getState(), GameStateCircus);
    clearStarterLayout();
    frames(30);
}

void InGameFixture::startGame(GameApplication& app) {
    // A fatal assertion returns only from the function it stands in, so the wrapper is needed to
    // stop here too when the launch failed.
    ASSERT_NO_FATAL_FAILURE(runToCircus(app));
    MapLayer::getInstance()->setTutorialController(nullptr);
    MapLayer::getInstance()->tutorialFlag = false;
}

FoodGameObject* InGameFixture::placeCart() {
    // The cast gives null for an object of another type as well as for none, so callers must check
    // the result.
    auto* entity = dynamic_cast<FoodEntity*>(GameController::getInstance()->getFoodObject("o9"));
    if (!entity) return nullptr;
    auto* cart = new FoodGameObject(2, 2, "o9", entity->getLinkId());
    cart->loadProducts();
    cart->setStoreObject(entity);
    cart->setObjectState(2);
    cart->setPosition(3, 14);
    cart->render();
    // The order among the layer's children comes from the position set above: 14 * 40 + 3 + 6 is
    // 569.
    BaseGameLayer::getLayer()->addChild(cart, 14 * 40 + 3 + 6);
    MapLayer::getInstance()->objectList->addObject(cart);
    // Gives up the reference from new. The caller gets a borrowed pointer, which it must not
    // release.
    cart->release();
    return cart;
}

void InGameFixture::tapWindow(const Point& gl) {
    // The dispatcher is given UI coordinates, so the bottom-left based point is converted first.
    // Both calls use touch 0 at one point, which makes a tap without movement.
    const Point ui = Director::getInstance()->convertToUI(gl);
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    touches->touchesBegan({0}, {ui});
    touches->touchesEnded({0}, {ui});
}

void InGameFixture::tapNode(const Node* node) {
    const Size s = node->getContentSize();
    // The centre is taken in the node's own space, (50, 20) for a size of 100 x 40, and then
    // converted, so the positions and scales of its parents count.
    tapWindow(node->convertToWorldSpace(Point(s.width / 2, s.height / 2)));
}

std::string InGameFixture::shotPath(const std::string& file) const {
    const char* keep = std::getenv("TEMBOLARIA_SHOT_DIR");
    // Without the variable the picture lands in the fixture's folder and disappears with it in
    // TearDown.
    return keep ? std::string(keep) + "/" + file : (root / file).string();
}

std::string InGameFixture::saveShot(const std::string& file) const {
    const std::string path = shotPath(file);
    // Fatal assertions need a void function, so a failed save is recorded here and the path is
    // returned all the same.
    EXPECT_TRUE(Director::getInstance()->getRenderer()->savePNG(path));
    return path;
}
