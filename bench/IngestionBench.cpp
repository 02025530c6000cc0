#include <benchmark/benchmark.h>
#include <json/json.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "MiniGames/CannonGame/Classes/MiniGameController.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "progress/LevelsController.h"
#include "progress/QuestsController.h"
#include "screens/TkShip.h"
#include "shell/CustomDictionary.h"
#include "shell/GameController.h"
#include "shell/GameScoreDetails.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kCatalogue = std::string(TEMBOLARIA_SOURCE_DIR) + "/content/server/GameInfo.json";

// The bare parse of the sample catalogue by the JSON library: what ingestion is measured against.
bool bareJsonParse() {
    std::ifstream in(kCatalogue, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string s = text.str();
    return reader->parse(s.data(), s.data() + s.size(), &root, &errors);
}

void BM_CatalogueBareJsonParse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(bareJsonParse());
}

// Ingestion starts from a game that has read no catalogue, as at start-up.
void forgetCatalogue() {
    GameController::destroyInstance();
    LevelsController::destroyInstance();
    QuestsController::destroyInstance();
    GameScoreDetails::destroyInstance();
    MiniGameController::destroyInstance();
    TkShip::getInstance()->getShipItemsEntitiesArray()->removeAllObjects();
    engine::AutoreleasePool::shared().drain();
}

double secondsOf(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Reading the sample catalogue into the game's records, lists and lookups, each time into a game
// that has none. The bare parse runs beside it in every iteration, so that the ratio (ingestion
// time / bare parse time) compares the two under the same load.
void BM_CatalogueIngestion(benchmark::State& state) {
    engine::Director::getInstance()->reset();
    double ingestion = 0;
    double bare = 0;
    bool loaded = true;
    bool bareFirst = true;
    for (auto _ : state) {
        forgetCatalogue();
        GameController* game = GameController::getInstance();
        // Whichever runs first pays for the heap the teardown left: they take turns.
        bareFirst = !bareFirst;
        Clock::time_point start = Clock::now();
        if (bareFirst) {
            bareJsonParse();
            bare += secondsOf(start);
            start = Clock::now();
        }
        game->refineGameInfoFromFile(kCatalogue);
        const double took = secondsOf(start);
        ingestion += took;
        state.SetIterationTime(took);
        if (!bareFirst) {
            start = Clock::now();
            bareJsonParse();
            bare += secondsOf(start);
        }
        loaded = loaded && game->isGameInfoLoaded();
    }
    forgetCatalogue();
    if (!loaded) state.SkipWithError("the sample catalogue did not load");
    state.counters["bare_ms"] = bare * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = bare > 0 ? ingestion / bare : 0;
}

// The catalogue read into the data tree alone, without building records; ratio as above.
void BM_CatalogueDataTree(benchmark::State& state) {
    double tree = 0;
    double bare = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        bareJsonParse();
        bare += secondsOf(start);
        start = Clock::now();
        CustomDictionary* read = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(kCatalogue);
        benchmark::DoNotOptimize(read);
        if (read) read->release();
        const double took = secondsOf(start);
        tree += took;
        state.SetIterationTime(took);
    }
    state.counters["ratio"] = bare > 0 ? tree / bare : 0;
}

}  // namespace

BENCHMARK(BM_CatalogueBareJsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueIngestion)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_CatalogueDataTree)->Unit(benchmark::kMillisecond)->UseManualTime();
