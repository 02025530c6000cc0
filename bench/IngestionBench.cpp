#include <benchmark/benchmark.h>
#include <json/json.h>

#include <fstream>
#include <sstream>

#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "shell/CustomDictionary.h"
#include "shell/GameController.h"

namespace {

const std::string kCatalogue = std::string(TEMBOLARIA_SOURCE_DIR) + "/content/server/GameInfo.json";

// The bare parse of the sample catalogue by the JSON library: what ingestion is measured against.
void BM_CatalogueBareJsonParse(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(kCatalogue, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Json::Value root;
        Json::CharReaderBuilder builder;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        const std::string s = text.str();
        bool ok = reader->parse(s.data(), s.data() + s.size(), &root, &errors);
        benchmark::DoNotOptimize(ok);
    }
}

// Reading the sample catalogue into the game's records, lists and lookups.
void BM_CatalogueIngestion(benchmark::State& state) {
    engine::Director::getInstance()->reset();
    GameController* game = GameController::getInstance();
    for (auto _ : state) {
        game->refineGameInfoFromFile(kCatalogue);
        engine::AutoreleasePool::shared().drain();
    }
    if (!game->isGameInfoLoaded()) state.SkipWithError("the sample catalogue did not load");
}

}  // namespace

BENCHMARK(BM_CatalogueBareJsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueIngestion)->Unit(benchmark::kMillisecond);

namespace {
// The catalogue read into the data tree alone, without building records.
void BM_CatalogueDataTree(benchmark::State& state) {
    for (auto _ : state) {
        CustomDictionary* tree = CustomDictionary::dictionaryWithContentsOfJsonFileThreadSafe(kCatalogue);
        benchmark::DoNotOptimize(tree);
        if (tree) tree->release();
    }
}
}  // namespace
BENCHMARK(BM_CatalogueDataTree)->Unit(benchmark::kMillisecond);
