/*
 * Starts the real game offscreen against a local server, brings it to the circus map and steps it
 * frame by frame for benchmarks. open() keeps one game and replaces it when the size or player
 * differs; start() prepares a temporary folder, the server and a manual clock, and launch() runs
 * the game past its loader. A full circus takes two launches: the first loads the catalogue needed
 * to write the save, the second loads that save. The game's singletons are shared by the whole
 * process, so they are torn down between launches and in close().
 */
#include "BenchGame.h"

#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "FullCircusSave.h"
#include "alerts/AlertViewController.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/UserDefault.h"
#include "engine/render/SpriteFrameCache.h"
#include "host/java/DesktopJava.h"
#include "map/AvatarController.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessProduct.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "map/StallGameObject.h"
#include "net/Network.h"
#include "progress/LevelsController.h"
#include "progress/QuestsController.h"
#include "screens/TkShip.h"
#include "screens/TkShop.h"
#include "screens/UILayer.h"
#include "shell/DeviceHandler.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"
#include "support/ReturningPlayer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Returned by reference so that open() and the exit handler can replace or clear the one pointer.
BenchGame*& current() {
    static BenchGame* game = nullptr;
    return game;
}
}  // namespace

BenchGame* BenchGame::open(int width, int height, Player player) {
    BenchGame*& game = current();
    if (game && game->width_ == width && game->height_ == height && game->player_ == player) return game;
    // The old game must go before the new one starts: its destructor tears down the singletons
    // that the new one would be using.
    delete game;
    game = new BenchGame();
    game->width_ = width;
    game->height_ = height;
    game->player_ = player;
    if (!game->start()) {
        // The destructor also cleans up a start that failed halfway, as close() acts whenever the
        // temporary folder was made.
        delete game;
        game = nullptr;
        return nullptr;
    }
    static bool registered = false;
    if (!registered) {
        registered = true;
        // Registered after the first successful start, so at exit the game closes before the
        // static objects already built by then are destroyed.
        std::atexit([] {
            delete current();
            current() = nullptr;
        });
    }
    return game;
}

bool BenchGame::ready(BenchGame* game, benchmark::State& state) {
    if (!game) state.SkipWithError("the game did not reach the circus map");
    return game != nullptr;
}

BenchGame::~BenchGame() { close(); }

void BenchGame::resetProcessState() {
    // A process-wide flag, which the next game would otherwise inherit.
    isResourceLoadingCompletd = false;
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
    // Built again by the next game at its own window size (built here, it had none: an empty screen).
    TkShip::destroyInstance();
}

bool BenchGame::start() {
    std::string pattern = (fs::temp_directory_path() / "tembolaria-bench-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place. root_ is set only once the folder
    // exists, and an empty root_ tells close() that there is nothing to undo.
    if (!::mkdtemp(pattern.data())) return false;
    root_ = pattern;
    if (!std::getenv("TEMBOLARIA_BENCH_LOG")) setLogSink([](const std::string&) {});
    if (!server_.start({"--content", TEMBOLARIA_BINARY_DIR "/package", "--data", (root_ / "server").string()}))
        return false;
    // From here time moves only when frame() advances it, so game time does not depend on how fast
    // the machine runs.
    Clock::setManual(Clock::kDefaultManualMicros);
    const std::string cache = (root_ / "cache").string();
    if (player_ == Player::New) return launch();
    // The catalogue first, from a returning player's start; then the full circus is saved and the
    // game starts again from it, as a player's next start would.
    if (!ReturningPlayer::writeSave(cache, Clock::nowMicros() / 1000) || !launch()) return false;
    // Needs the running GameController from the first launch, so it comes before the teardown
    // below. A negative count means the save failed.
    savedObjects_ = FullCircusSave::write(*GameController::getInstance(), cache, Clock::nowMicros() / 1000);
    if (savedObjects_ < 0) return false;
    copyPacks();
    GameController::destroyInstance();
    resetProcessState();
    Director::getInstance()->reset();
    // Lets go of objects still waiting in the pool from the first launch before the second one
    // begins.
    AutoreleasePool::shared().drain();
    if (!launch()) return false;
    stirTheCircus();
    return GameController::getInstance()->getState() == GameStateCircus;
}

bool BenchGame::launch() {
    resetProcessState();
    Director::getInstance()->reset();
    DesktopJava& java = DesktopJava::getInstance();
    java.setCacheFolder((root_ / "cache").string());
    java.setCloudFolder((root_ / "cloud").string());
    java.setPackageFolder(TEMBOLARIA_BINARY_DIR "/package");
    FileUtils::getInstance()->setPackagePath(java.getPackageFolder());
    FileUtils::getInstance()->setWritablePath(java.getCacheFolder());
    // Set on every launch, because resetProcessState() destroyed the Network instance that held
    // the address.
    Network::sharedInstance()->setServerAddress(server_.url());
    if (!java.install() || !Director::getInstance()->initOffscreen(width_, height_)) return false;
    app_ = std::make_unique<GameApplication>();
    if (!app_->applicationDidFinishLaunching()) return false;
    GameController* game = GameController::getInstance();
    // Past the loader: a new player's tutorial may raise its card in the frame the map comes.
    auto loading = [game] { return game->getState() == GameStateStart || game->getState() == GameStateLoading; };
    // Gives the loader at most 900 frames, which is 15 seconds of game time at 60 frames a second.
    // A game still loading after that counts as a failed launch.
    for (int i = 0; i < 900 && loading(); ++i) frame(interval());
    return !loading();
}

void BenchGame::close() {
    if (root_.empty()) return;
    // Asks first, so that closing does not create a controller just to destroy it.
    if (GameController::hasInstance()) GameController::destroyInstance();
    resetProcessState();
    Director::getInstance()->reset();
    DesktopJava::getInstance().uninstall();
    AutoreleasePool::shared().drain();
    // The server's data lies under root_, so it stops before the folder is removed.
    server_.stop();
    std::error_code ec;
    // The error code form keeps a file that can't be removed from throwing out of the destructor.
    fs::remove_all(root_, ec);
    root_.clear();
    setLogSink(nullptr);
}

// Every object's pictures in the cache's "Images", as the loaders leave them once downloaded.
void BenchGame::copyPacks() {
    // The files of all pack folders land side by side in one folder. When two packs share a file
    // name, the first one copied stays.
    const fs::path packs = fs::path(TEMBOLARIA_BINARY_DIR) / "package/server/packs";
    const fs::path images = root_ / "cache/Images";
    std::error_code ec;
    fs::create_directories(images, ec);
    for (const auto& pack : fs::directory_iterator(packs, ec)) {
        if (!pack.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(pack.path(), ec))
            fs::copy_file(file.path(), images / file.path().filename(), fs::copy_options::skip_existing, ec);
    }
}

// A circus in play: every stall selling without end, walking characters, litter from some seconds
// of ticks, one object in eight with its tokens in flight to the HUD and another eighth with them
// waiting where they landed.
void BenchGame::stirTheCircus() {
    closeDialogs();
    GameController::getInstance()->offlineEarningsPending = false;
    for (Ref* ref : *MapLayer::getInstance()->objectList) {
        auto* stall = dynamic_cast<StallGameObject*>(ref);
        Array* products = stall ? stall->getProducts() : nullptr;
        auto* product = products && products->count() ? products->objectAtIndexAs<BusinessProduct>(0) : nullptr;
        if (!product) continue;
        product->setProductState(BusinessProduct::kSelling);
        // Both counts are set to 1,073,741,824, far more than a benchmark can sell.
        product->setTotalMakes(1 << 30);
        product->setCurrentMakes(1 << 30);
        stall->render();
    }
    LevelsController::getInstance()->updateAvatars();
    run(12);
    Array* objects = MapLayer::getInstance()->objectList;
    // Takes objects 0, 8, 16 and so on; the later pass takes 4, 12, 20, so no object is in both.
    for (std::size_t i = 0; i < objects->count(); i += 8)
        if (auto* object = objects->objectAtIndexAs<GameObject>(i)) object->addAnimatedIncome(0, 5, 1);
    run(3);
    for (std::size_t i = 4; i < objects->count(); i += 8)
        if (auto* object = objects->objectAtIndexAs<GameObject>(i)) object->addAnimatedIncome(0, 5, 1);
    // With the 0.2 seconds from closeDialogs(), the first batch of tokens ends about 6.5 seconds
    // old and the second about 3.5. Changing any of these runs shifts the stage both have reached.
    run(3.3);
    closeDialogs();
}

int BenchGame::loadedObjects() const {
    Array* objects = MapLayer::getInstance()->objectList;
    return objects ? static_cast<int>(objects->count()) : 0;
}

void BenchGame::frame(double seconds) {
    // The clock moves before the step, so code that reads it during the frame sees the new time. A
    // frame of 1/60 s adds 16,667 microseconds.
    Clock::advanceMicros(static_cast<int64_t>(std::llround(seconds * 1e6)));
    Director::getInstance()->step(static_cast<float>(seconds));
}

void BenchGame::run(double seconds) {
    for (double t = 0; t < seconds;) {
        // Read again for each frame, since the game may change its interval while running. The
        // total can pass the time asked for by up to a frame.
        const double dt = interval();
        frame(dt);
        t += dt;
    }
}

double BenchGame::interval() { return Director::getInstance()->getAnimationInterval(); }

benchmark::Counter BenchGame::ratio(benchmark::State& state, double seconds) {
    // CPU time per frame over the frame's interval.
    return benchmark::Counter(static_cast<double>(state.iterations()) * seconds,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

int BenchGame::openDialogs() {
    int open = 0;
    for (Node* child : UILayer::getLayer()->getChildren()) open += dynamic_cast<AlertViewController*>(child) != nullptr;
    return open;
}

void BenchGame::closeDialogs() {
    // Collected first, because pressing OK can change the child list while it is being walked.
    // Dialogs raised in answer to an OK are not in this list.
    std::vector<AlertViewController*> open;
    for (Node* child : UILayer::getLayer()->getChildren())
        if (auto* dialog = dynamic_cast<AlertViewController*>(child)) open.push_back(dialog);
    // OK, as the player taps it: the queue empties and the game is back on the map.
    for (AlertViewController* dialog : open) {
        // Holds the dialog through its own action, which may remove it from the HUD and drop the
        // last other reference.
        dialog->retain();
        dialog->okButtonAction(nullptr);
        dialog->release();
    }
    run(0.2);
}
