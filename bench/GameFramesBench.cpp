// Whole frames of the running game (Director::step: timers, actions, drawing, the pool) on the
// screens players see, each laid out for the window it is measured in. "ratio" is the CPU time of
// a frame over the frame interval the screen runs at (1/20 s on the map, 1/60 s in the act).
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchGame.h"
#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/data/FileUtils.h"
#include "engine/nodes/Node.h"
#include "MiniGames/CannonGame/Classes/LevelSelection.h"
#include "engine/render/Renderer.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessProduct.h"
#include "map/GameObject.h"
#include "map/MapLayer.h"
#include "map/StallGameObject.h"
#include "save/SessionData.h"
#include "save/SessionFiles.h"
#include "screens/UILayer.h"
#include "shell/GameController.h"

#include <box2d/box2d.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Player = BenchGame::Player;

// TEMBOLARIA_SHOT_DIR keeps a picture of what was measured.
void keepShot(const std::string& name, const BenchGame& game) {
    if (const char* dir = std::getenv("TEMBOLARIA_SHOT_DIR"))
        Director::getInstance()->getRenderer()->savePNG(std::string(dir) + "/" + name + "-" +
                                                        std::to_string(game.width()) + ".png");
}

// Frames of the screen as it stands, at its own interval.
void measureFrames(benchmark::State& state, const BenchGame& game, const std::string& shot) {
    const double interval = BenchGame::interval();
    for (auto _ : state) BenchGame::frame(interval);
    keepShot(shot, game);
    state.counters["draws"] = Director::getInstance()->getRenderer()->drawCalls();
    state.counters["ratio"] = BenchGame::ratio(state, interval);
}

// A new player's first screen: the map under the first-city tutorial's card.
void tutorialCard(benchmark::State& state, int width, int height) {
    BenchGame* game = BenchGame::open(width, height, Player::New);
    if (!BenchGame::ready(game, state)) return;
    GameController* root = GameController::getInstance();
    for (int i = 0; i < 200 && (root->getState() != GameStateAlert || !MapLayer::getInstance()->getTutorialController()); ++i)
        BenchGame::frame(BenchGame::interval());
    if (root->getState() != GameStateAlert) {
        state.SkipWithError("the tutorial's card did not show");
        return;
    }
    BenchGame::run(1);  // the card's entrance is over
    measureFrames(state, *game, "tutorial-card");
}

// The full circus at the zoom it first shows at, or zoomed in on the tent.
void fullCircus(benchmark::State& state, int width, int height, float zoom) {
    BenchGame* game = BenchGame::open(width, height, Player::FullCircus);
    if (!BenchGame::ready(game, state)) return;
    BaseGameLayer* view = BaseGameLayer::getLayer();
    const float shown = view->getScale();
    const Point at = view->getPosition();
    if (zoom > 0) {
        view->setScale(zoom);
        if (GameObject* tent = MapLayer::getInstance()->getTentObject()) {
            const Point p = tent->getPosition();
            view->setPosition(Point(static_cast<float>(width) * 0.5f - (p.x + tent->getContentSize().width * 0.5f) * zoom,
                                    static_cast<float>(height) / 3.0f - p.y * zoom));
        }
    }
    BenchGame::run(0.2);  // a steady zoom: what is kept between frames is made
    measureFrames(state, *game, zoom > 0 ? "full-circus-zoomed" : "full-circus");
    MapLayer* model = MapLayer::getInstance();
    state.counters["saved"] = game->savedObjects();
    state.counters["objects"] = game->loadedObjects();
    state.counters["walkers"] = view->avatarCount;
    state.counters["litter"] = static_cast<double>(model->litterList->count());
    state.counters["tokens"] = static_cast<double>(model->tokenList->count());
    if (game->loadedObjects() != game->savedObjects()) state.SkipWithError("the game left objects of the save out");
    view->setScale(shown);
    view->setPosition(at);
}

// A dialog over the full circus, raised the way the game raises it on its next tick.
enum class Dialog { DailyReward, WelcomeBack };
void dialogOverCircus(benchmark::State& state, int width, int height, Dialog which) {
    BenchGame* game = BenchGame::open(width, height, Player::FullCircus);
    if (!BenchGame::ready(game, state)) return;
    GameController* root = GameController::getInstance();
    if (which == Dialog::DailyReward) {
        root->dailyRewardDay = 1;
        root->dailyRewardPending = true;
    } else {
        root->offlineTickets = 1250;
        root->offlineEarningsPending = true;
    }
    for (int i = 0; i < 40 && BenchGame::openDialogs() == 0; ++i) BenchGame::frame(BenchGame::interval());
    if (BenchGame::openDialogs() == 0) {
        state.SkipWithError("no dialog opened");
        return;
    }
    BenchGame::run(1);
    measureFrames(state, *game, which == Dialog::DailyReward ? "daily-reward" : "welcome-back");
    BenchGame::closeDialogs();
    root->dailyRewardPending = false;
    root->offlineEarningsPending = false;
}

// The shop or the ship screen, entered from the full circus.
void screenOverCircus(benchmark::State& state, int width, int height, int screen) {
    BenchGame* game = BenchGame::open(width, height, Player::FullCircus);
    if (!BenchGame::ready(game, state)) return;
    GameController* root = GameController::getInstance();
    root->setState(screen);
    BenchGame::run(1);
    if (root->getState() != screen) {
        state.SkipWithError("the screen did not stay open");
        return;
    }
    measureFrames(state, *game, screen == GameStateShop ? "shop" : "ship");
    root->setState(GameStateCircus);
    BenchGame::run(0.5);
}

// The act entered from the tent's offer, its splash over: the world, its level selection up (or a
// level already playing, on a later round); null when it did not get there.
GameWorld* enterAct(benchmark::State& state, int width, int height) {
    BenchGame* game = BenchGame::open(width, height, Player::FullCircus);
    if (!BenchGame::ready(game, state)) return nullptr;
    GameController* root = GameController::getInstance();
    if (root->getState() == GameStateCircus) {
        root->setState(GameStateAlert);
        root->setState(GameStateMiniGameSplash);
    }
    for (int i = 0; i < 900 && root->getState() != GameStateMiniGame; ++i) BenchGame::frame(BenchGame::interval());
    GameWorld* world = root->miniGameLayer ? root->miniGameLayer->getWorld() : nullptr;
    if (root->getState() != GameStateMiniGame || !world) {
        state.SkipWithError("the act did not start");
        return nullptr;
    }
    if (!world->levelChosen || !world->getPerformerBody()) {
        for (int i = 0; i < 600 && (!world->levelSelection || root->miniGameLayer->getSplash()); ++i) {
            BenchGame::frame(BenchGame::interval());
            world = root->miniGameLayer->getWorld();
        }
        BenchGame::run(1);
        if (!world->levelSelection) {
            state.SkipWithError("no level selection");
            return nullptr;
        }
    }
    return world;
}

// The act's first screen after its splash, "THE AUDIENCE IS WAITING!" on black over the act's
// world (the level selection lies on the same black), at the act's 1/60 s. The game is left
// there, so this comes just before the act in flight for its window size.
void modeSelection(benchmark::State& state, int width, int height) {
    GameWorld* world = enterAct(state, width, height);
    if (!world) return;
    if (world->getPerformerBody()) {
        state.SkipWithError("a level is already playing");
        return;
    }
    measureFrames(state, *BenchGame::open(width, height, Player::FullCircus), "mode-selection");
}

// The act: entered from the tent's offer, its splash over, level 10 (the densest) playing with
// the performer in flight among the balloons, every frame whole at the act's 1/60 s. The game is
// left in the act, so this comes last for its window size.
void cannonAct(benchmark::State& state, int width, int height) {
    GameWorld* world = enterAct(state, width, height);
    if (!world) return;
    BenchGame* game = BenchGame::open(width, height, Player::FullCircus);
    // The benchmark's later rounds find the act already playing.
    if (!world->levelChosen || !world->getPerformerBody()) {
        // Level 10 chosen on the level selection, as its button does.
        Node* button = Node::create();
        button->setTag(10);
        world->levelSelection->levelValue(button);
        BenchGame::run(0.5);
        // Its card read (a first visit's level shows one), the countdown over, the performer fired.
        world->dismissTutorial();
        BenchGame::run(4.5);
        world->addNewSpriteWithCoords(Point(80, 119));
        world->resetTime();
        BenchGame::run(0.1);
    }
    const double interval = BenchGame::interval();
    const b2Vec2 from(15.0f, 18.0f), velocity(4.0f, 6.0f);
    int flights = 0;
    for (auto _ : state) {
        // Over the middle of the level, rising, clear of the walls: the flight never ends.
        if (b2Body* body = world->getPerformerBody(); body && ++flights % 30 == 1) {
            body->SetTransform(from, 0);
            body->SetLinearVelocity(velocity);
            body->SetAwake(true);
        }
        BenchGame::frame(interval);
    }
    if (!world->getPerformerBody()) state.SkipWithError("the flight ended");
    keepShot("act", *game);
    state.counters["draws"] = Director::getInstance()->getRenderer()->drawCalls();
    state.counters["ratio"] = BenchGame::ratio(state, interval);
}

// The first product of every stall, which sells without end.
template <class Each>
void forEachSellingProduct(Each each) {
    for (Ref* ref : *MapLayer::getInstance()->objectList) {
        auto* stall = dynamic_cast<StallGameObject*>(ref);
        Array* products = stall ? stall->getProducts() : nullptr;
        if (products && products->count()) each(products->objectAtIndexAs<BusinessProduct>(0));
    }
}
long unitsSold() {
    long sold = 0;
    forEachSellingProduct([&](BusinessProduct* p) {
        if (p && p->getProductState() == BusinessProduct::kSelling) sold += (1L << 30) - p->getCurrentMakes();
    });
    return sold;
}
std::size_t stallCount() {
    std::size_t count = 0;
    forEachSellingProduct([&](BusinessProduct*) { ++count; });
    return count;
}

// The once-a-second update of the full circus alone: every object's tick (the stalls selling
// among them), the litter, the draw order, the HUD. ratio = time / 1 s.
void BM_FullCircusSecondTick(benchmark::State& state) {
    BenchGame* game = BenchGame::open(960, 640, Player::FullCircus);
    if (!BenchGame::ready(game, state)) return;
    BaseGameLayer* view = BaseGameLayer::getLayer();
    const long before = unitsSold();
    for (auto _ : state) {
        Clock::advanceMicros(1000000);
        view->update();
    }
    state.counters["stalls"] = static_cast<double>(stallCount());
    state.counters["sold"] = static_cast<double>(unitsSold() - before);
    state.counters["ratio"] = BenchGame::ratio(state, 1.0);
}

// The same tree as a value of the JSON library.
Json::Value toJson(const Ref* node) {
    if (auto* text = dynamic_cast<const engine::String*>(node)) return Json::Value(text->getString());
    if (auto* dictionary = dynamic_cast<const Dictionary*>(node)) {
        Json::Value object(Json::objectValue);
        for (const std::string& key : dictionary->allKeys()) object[key] = toJson(dictionary->objectForKey(key));
        return object;
    }
    Json::Value array(Json::arrayValue);
    if (auto* items = dynamic_cast<const Array*>(node))
        for (const Ref* item : *items) array.append(toJson(item));
    return array;
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Writing the session files of the full circus ("SessionInfo.json" and the city's file), from the
// live objects to the files, beside the same two trees written as text by the JSON library through
// the same whole-file write, and into plain streams with nothing made durable. The time is the
// save's wall time; cpu_ms is the save's own CPU, which leaves out the waits of its two fsyncs
// (sync_ms is the rest). ratio = save wall time / bare write wall time.
void BM_FullCircusSave(benchmark::State& state) {
    BenchGame* game = BenchGame::open(960, 640, Player::FullCircus);
    if (!BenchGame::ready(game, state)) return;
    using Steady = std::chrono::steady_clock;
    auto seconds = [](Steady::time_point from) { return std::chrono::duration<double>(Steady::now() - from).count(); };
    SessionData* data = SessionData::create();
    Dictionary* info = data->buildSessionInfo();
    Dictionary* city = data->buildCitySession();
    const Json::Value infoJson = toJson(info);
    const Json::Value cityJson = toJson(city);
    info->release();
    city->release();
    const std::string cityPath = SessionFiles::cityFilePath(GameController::getInstance()->currentCityId);
    if (cityPath.empty()) {
        state.SkipWithError("no current city to save");
        return;
    }
    const std::string infoBare = SessionFiles::sessionInfoPath() + ".bare";
    const std::string cityBare = cityPath + ".bare";
    Json::StreamWriterBuilder builder;
    double save = 0, cpu = 0, bare = 0, plain = 0;
    bool written = true;
    for (auto _ : state) {
        Steady::time_point start = Steady::now();
        const double cpuStart = threadCpuSeconds();
        SessionData* writer = SessionData::create();
        writer->retain();
        written = writer->creationOfDictionaryWithGameObjects() && written;
        writer->release();
        AutoreleasePool::shared().drain();
        cpu += threadCpuSeconds() - cpuStart;
        const double took = seconds(start);
        save += took;
        state.SetIterationTime(took);

        start = Steady::now();
        written = FileUtils::writeFileWhole(infoBare, Json::writeString(builder, infoJson)) && written;
        written = FileUtils::writeFileWhole(cityBare, Json::writeString(builder, cityJson)) && written;
        bare += seconds(start);

        start = Steady::now();
        std::ofstream(infoBare, std::ios::binary | std::ios::trunc) << Json::writeString(builder, infoJson);
        std::ofstream(cityBare, std::ios::binary | std::ios::trunc) << Json::writeString(builder, cityJson);
        plain += seconds(start);
    }
    if (!written) state.SkipWithError("a session file was not written");
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpu * 1000 / n;
    state.counters["sync_ms"] = (save - cpu) * 1000 / n;
    state.counters["plain_ms"] = plain * 1000 / n;
    state.counters["bare_ms"] = bare * 1000 / n;
    std::error_code ec;
    state.counters["bytes"] = static_cast<double>(fs::file_size(SessionFiles::sessionInfoPath(), ec) + fs::file_size(cityPath, ec));
    state.counters["ratio"] = bare > 0 ? save / bare : 0;
    fs::remove(infoBare, ec);
    fs::remove(cityBare, ec);
}

void BM_TutorialCard960(benchmark::State& state) { tutorialCard(state, 960, 640); }
void BM_FullCircus960(benchmark::State& state) { fullCircus(state, 960, 640, 0); }
void BM_FullCircusZoomedIn960(benchmark::State& state) { fullCircus(state, 960, 640, 1.0f); }
void BM_DailyRewardOverCircus960(benchmark::State& state) { dialogOverCircus(state, 960, 640, Dialog::DailyReward); }
void BM_WelcomeBackOverCircus960(benchmark::State& state) { dialogOverCircus(state, 960, 640, Dialog::WelcomeBack); }
void BM_Shop960(benchmark::State& state) { screenOverCircus(state, 960, 640, GameStateShop); }
void BM_Ship960(benchmark::State& state) { screenOverCircus(state, 960, 640, GameStateShip); }
void BM_ActModeSelection960(benchmark::State& state) { modeSelection(state, 960, 640); }
void BM_CannonAct960(benchmark::State& state) { cannonAct(state, 960, 640); }

void BM_TutorialCard1280(benchmark::State& state) { tutorialCard(state, 1280, 800); }
void BM_FullCircus1280(benchmark::State& state) { fullCircus(state, 1280, 800, 0); }
void BM_DailyRewardOverCircus1280(benchmark::State& state) { dialogOverCircus(state, 1280, 800, Dialog::DailyReward); }
void BM_WelcomeBackOverCircus1280(benchmark::State& state) { dialogOverCircus(state, 1280, 800, Dialog::WelcomeBack); }
void BM_Shop1280(benchmark::State& state) { screenOverCircus(state, 1280, 800, GameStateShop); }
void BM_Ship1280(benchmark::State& state) { screenOverCircus(state, 1280, 800, GameStateShip); }
void BM_ActModeSelection1280(benchmark::State& state) { modeSelection(state, 1280, 800); }
void BM_CannonAct1280(benchmark::State& state) { cannonAct(state, 1280, 800); }

void BM_TutorialCard480(benchmark::State& state) { tutorialCard(state, 480, 320); }
void BM_FullCircus480(benchmark::State& state) { fullCircus(state, 480, 320, 0); }
void BM_Shop480(benchmark::State& state) { screenOverCircus(state, 480, 320, GameStateShop); }
void BM_Ship480(benchmark::State& state) { screenOverCircus(state, 480, 320, GameStateShip); }
void BM_ActModeSelection480(benchmark::State& state) { modeSelection(state, 480, 320); }
void BM_CannonAct480(benchmark::State& state) { cannonAct(state, 480, 320); }

}  // namespace

// Listed by window size and player, so that each start of the game serves a run of benchmarks.
BENCHMARK(BM_TutorialCard960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullCircus960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullCircusZoomedIn960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DailyRewardOverCircus960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WelcomeBackOverCircus960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shop960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ship960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullCircusSecondTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullCircusSave)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ActModeSelection960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CannonAct960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TutorialCard1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullCircus1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DailyRewardOverCircus1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WelcomeBackOverCircus1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shop1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ship1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActModeSelection1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CannonAct1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TutorialCard480)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullCircus480)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shop480)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ship480)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActModeSelection480)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CannonAct480)->Unit(benchmark::kMillisecond);
