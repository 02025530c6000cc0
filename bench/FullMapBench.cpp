#include <benchmark/benchmark.h>
#include <json/json.h>
#include <stdlib.h>

#include <cstdlib>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "alerts/AlertViewController.h"
#include "catalogue/ActsEntity.h"
#include "catalogue/DecorEntity.h"
#include "catalogue/FoodEntity.h"
#include "catalogue/FunEntity.h"
#include "catalogue/StoresEntity.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/base/Clock.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Renderer.h"
#include "host/java/DesktopJava.h"
#include "map/ActsGameObject.h"
#include "map/BaseGameLayer.h"
#include "map/BusinessGameObject.h"
#include "map/BusinessProduct.h"
#include "map/DecorGameObject.h"
#include "map/FoodGameObject.h"
#include "map/FunGameObject.h"
#include "map/MapLayer.h"
#include "map/StallGameObject.h"
#include "map/TentGameObject.h"
#include "net/Network.h"
#include "progress/LevelsController.h"
#include "save/SessionData.h"
#include "save/SessionFiles.h"
#include "screens/UILayer.h"
#include "shell/GameApplication.h"
#include "shell/GameController.h"
#include "support/DevServerProcess.h"
#include "support/ReturningPlayer.h"
#include "support/StarterLayoutReset.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The real game in this process, headless, against the local game server, with Rome's whole
// 40 x 40 grid covered by placed objects of the sample catalogue in mixed footprints.
class FullMap {
public:
    bool open(int width, int height) {
        std::string pattern = (fs::temp_directory_path() / "tembolaria-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return false;
        root = pattern;
        if (!server.start({"--content", TEMBOLARIA_BINARY_DIR "/package", "--data", (root / "server").string()}))
            return false;
        Director::getInstance()->reset();
        DesktopJava& java = DesktopJava::getInstance();
        java.setCacheFolder((root / "cache").string());
        java.setCloudFolder((root / "cloud").string());
        java.setPackageFolder(TEMBOLARIA_BINARY_DIR "/package");
        FileUtils::getInstance()->setPackagePath(java.getPackageFolder());
        FileUtils::getInstance()->setWritablePath(java.getCacheFolder());
        Network::sharedInstance()->setServerAddress(server.url());
        if (!java.install() || !Director::getInstance()->initOffscreen(width, height)) return false;
        Clock::setManual(Clock::kDefaultManualMicros);
        // A returning player: the plain circus, with no tutorial over it.
        if (!ReturningPlayer::writeSave((root / "cache").string(), Clock::nowMicros() / 1000)) return false;
        if (!app.applicationDidFinishLaunching()) return false;
        GameController* game = GameController::getInstance();
        for (int i = 0; i < 900 && game->getState() != GameStateCircus; ++i) frame(1.0 / 30);
        if (game->getState() != GameStateCircus) return false;
        MapLayer::getInstance()->setTutorialController(nullptr);
        MapLayer::getInstance()->tutorialFlag = false;
        // The starter layout makes way for the full map, and the player closes the start-up
        // dialogs (the daily reward): what is measured is the map.
        clearStarterLayout();
        game->offlineEarningsPending = false;
        closeDialogs();
        copyPacks();
        fill(game);
        // Walking characters on the free tiles, and some seconds of ticks for the litter to lie.
        LevelsController::getInstance()->updateAvatars();
        for (int i = 0; i < 12; ++i) {
            Clock::advanceMicros(1000000);
            BaseGameLayer::getLayer()->update();
        }
        // Tokens: one object in eight pays, then another eighth; when measuring, the first lot is
        // in flight to the HUD and the second waits where it landed.
        popTokens(0);
        for (int i = 0; i < 60; ++i) frame(1.0 / 20);
        popTokens(4);
        for (int i = 0; i < 66; ++i) frame(1.0 / 20);
        closeDialogs();
        return game->getState() == GameStateCircus;
    }
    void close() {
        GameController::destroyInstance();
        Director::getInstance()->reset();
        DesktopJava::getInstance().uninstall();
        AutoreleasePool::shared().drain();
        server.stop();
        fs::remove_all(root);
    }
    static void frame(double seconds) {
        Clock::advanceMicros(static_cast<int64_t>(std::llround(seconds * 1e6)));
        Director::getInstance()->step(static_cast<float>(seconds));
    }

    static void closeDialogs() {
        std::vector<AlertViewController*> open;
        for (Node* child : UILayer::getLayer()->getChildren())
            if (auto* dialog = dynamic_cast<AlertViewController*>(child)) open.push_back(dialog);
        // OK, as the player taps it: the dialog queue empties and the game is back on the map.
        for (AlertViewController* dialog : open) {
            dialog->retain();
            dialog->okButtonAction(nullptr);
            dialog->release();
        }
        for (int i = 0; i < 4; ++i) frame(1.0 / 20);
    }

private:
    static void popTokens(std::size_t first) {
        Array* objects = MapLayer::getInstance()->objectList;
        for (std::size_t i = first; i < objects->count(); i += 8)
            if (auto* object = objects->objectAtIndexAs<GameObject>(i)) object->addAnimatedIncome(0, 5, 1);
    }
    // Every object's pictures in the cache's "Images", as the loaders leave them.
    void copyPacks() {
        const fs::path packs = fs::path(TEMBOLARIA_BINARY_DIR) / "package/server/packs";
        const fs::path images = root / "cache/Images";
        std::error_code ec;
        fs::create_directories(images, ec);
        for (const auto& pack : fs::directory_iterator(packs, ec)) {
            if (!pack.is_directory()) continue;
            for (const auto& file : fs::directory_iterator(pack.path(), ec))
                fs::copy_file(file.path(), images / file.path().filename(), fs::copy_options::skip_existing, ec);
        }
    }
    template <class Object, class Entity>
    Object* put(Entity* entity, int row, int col, int rows, int cols, int state) {
        auto* object = new Object(rows, cols, entity->getCode(), entity->getLinkId());
        object->setStoreObject(entity);
        object->setObjectState(state);
        object->SetconstructionDuration(0);
        if constexpr (requires { object->setCollectionDuration(0L); }) object->setCollectionDuration(3600000L);
        object->setStartTime(BaseGameLayer::getCurrentTimeinMillis());
        object->setPosition(row, col);
        object->render();
        BaseGameLayer::getLayer()->addChild(object, col * 40 + row + 6);
        MapLayer::getInstance()->objectList->addObject(object);
        object->release();
        return object;
    }
    // A stall selling its first product without end, so that every sale interval sells.
    template <class Stall, class Entity>
    void putStall(Entity* entity, int row, int col, int rows, int cols) {
        Stall* stall = put<Stall>(entity, row, col, rows, cols, 2);
        stall->loadProducts();
        Array* products = stall->getProducts();
        auto* product = products && products->count() ? products->objectAtIndexAs<BusinessProduct>(0) : nullptr;
        if (!product) return;
        product->setProductState(BusinessProduct::kSelling);
        product->setTotalMakes(1 << 30);
        product->setCurrentMakes(1 << 30);
        stall->render();
    }
    // The tent in the middle, then cells of 3 x 3 tiles round it, each with one decoration, fun
    // attraction, act, food stall or business stall of up to that footprint.
    void fill(GameController* game) {
        auto* tent = new TentGameObject(8, 8, "o225", "");
        tent->setObjectState(1);
        tent->SetconstructionDuration(0);
        tent->setStartTime(BaseGameLayer::getCurrentTimeinMillis());
        tent->setPosition(16, 16);
        BaseGameLayer::getLayer()->addChild(tent, 20 * 40 + 20 + 6);
        MapLayer::getInstance()->objectList->addObject(tent);
        tent->release();
        Array* decor = game->getDecorEntityArray();
        Array* fun = game->getFunEntityArray();
        Array* acts = game->getActsEntityArray();
        Array* food = game->getFoodEntityArray();
        Array* stores = game->getStoresEntityArray();
        int n = 0;
        for (int row = 0; row + 3 <= 40; row += 3) {
            for (int col = 0; col + 3 <= 40; col += 3) {
                if (row + 3 > 16 && row < 24 && col + 3 > 16 && col < 24) continue;  // the tent
                const int kind = n++ % 5;
                auto fits = [](BaseEntity* e) { return e->getHeight() <= 3 && e->getWidth() <= 3; };
                Array* lists[] = {decor, fun, acts, food, stores};
                Array* list = lists[kind];
                if (!list || list->count() == 0) continue;
                auto* entity = list->objectAtIndexAs<BaseEntity>(static_cast<std::size_t>(n) % list->count());
                if (!fits(entity)) continue;
                const int rows = std::max(1, static_cast<int>(entity->getHeight()));
                const int cols = std::max(1, static_cast<int>(entity->getWidth()));
                if (kind == 0) put<DecorGameObject>(static_cast<DecorEntity*>(entity), row, col, rows, cols, 2);
                if (kind == 1) put<FunGameObject>(static_cast<FunEntity*>(entity), row, col, rows, cols, 2);
                if (kind == 2) put<ActsGameObject>(static_cast<ActsEntity*>(entity), row, col, rows, cols, 2);
                if (kind == 3) putStall<FoodGameObject>(static_cast<FoodEntity*>(entity), row, col, rows, cols);
                if (kind == 4) putStall<BusinessGameObject>(static_cast<StoresEntity*>(entity), row, col, rows, cols);
            }
        }
    }

    fs::path root;
    DevServerProcess server;
    GameApplication app;
};

// The game's singletons live for the process, so the map is built once and every benchmark
// below shares it; it goes when the program ends.
FullMap* sharedMap() {
    static FullMap* map = [] {
        auto* m = new FullMap();
        if (!m->open(960, 640)) {
            m->close();
            delete m;
            return static_cast<FullMap*>(nullptr);
        }
        std::atexit([] {
            sharedMap()->close();
        });
        return m;
    }();
    return map;
}

// ratio = ms per frame / the 50 ms interval of the map's tick.
void drawFullMap(benchmark::State& state, int width, int height, float zoom) {
    if (!sharedMap()) {
        state.SkipWithError("the game did not reach the circus map");
        return;
    }
    Director* d = Director::getInstance();
    // The map is laid out for 960 x 640; a larger target shows more of it.
    if (d->getRenderer()->pixelWidth() != width) d->initOffscreen(width, height);
    BaseGameLayer* view = BaseGameLayer::getLayer();
    const float shown = view->getScale();
    const Point at = view->getPosition();
    if (zoom > 0) {
        // Zoomed in on the tent, in the thick of the map.
        view->setScale(zoom);
        if (GameObject* tent = MapLayer::getInstance()->getTentObject()) {
            const Point p = tent->getPosition();
            view->setPosition(Point(width * 0.5f - (p.x + tent->getContentSize().width * 0.5f) * zoom,
                                    height / 3.0f - p.y * zoom));
        }
    }
    for (int i = 0; i < 4; ++i) FullMap::frame(1.0 / 20);  // steady zoom: what is kept is made
    for (auto _ : state) d->drawScene();
    // TEMBOLARIA_SHOT_DIR keeps a picture of what was measured.
    if (const char* dir = std::getenv("TEMBOLARIA_SHOT_DIR"))
        d->getRenderer()->savePNG(std::string(dir) + "/full-map-" + std::to_string(width) + "-" + std::to_string(zoom) + ".png");
    state.counters["objects"] = static_cast<double>(MapLayer::getInstance()->objectList->count());
    state.counters["draws"] = d->getRenderer()->drawCalls();
    state.counters["walkers"] = view->avatarCount;
    state.counters["litter"] = static_cast<double>(MapLayer::getInstance()->litterList->count());
    state.counters["tokens"] = static_cast<double>(MapLayer::getInstance()->tokenList->count());
    state.counters["ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.050,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    view->setScale(shown);
    view->setPosition(at);
    if (width != 960) d->initOffscreen(960, 640);
}

// At the zoom the map first shows at, which is also its smallest, and fully zoomed in.
void BM_FullMapFrame960(benchmark::State& state) { drawFullMap(state, 960, 640, 0); }
void BM_FullMapFrame1280(benchmark::State& state) { drawFullMap(state, 1280, 800, 0); }
void BM_FullMapFrameZoomedIn960(benchmark::State& state) { drawFullMap(state, 960, 640, 1.0f); }

// The map at its first zoom with the daily-reward dialog open over it: what a dialog adds to a frame.
void BM_FullMapFrameWithDialog960(benchmark::State& state) {
    if (!sharedMap()) {
        state.SkipWithError("the game did not reach the circus map");
        return;
    }
    Director* d = Director::getInstance();
    GameController* game = GameController::getInstance();
    game->dailyRewardDay = 1;
    game->dailyRewardPending = true;
    for (int i = 0; i < 30 && game->dailyRewardPending; ++i) FullMap::frame(1.0 / 20);
    for (int i = 0; i < 4; ++i) FullMap::frame(1.0 / 20);
    std::size_t dialogs = 0;
    for (Node* child : UILayer::getLayer()->getChildren()) dialogs += dynamic_cast<AlertViewController*>(child) != nullptr;
    if (dialogs == 0) {
        state.SkipWithError("no dialog opened");
        return;
    }
    for (auto _ : state) d->drawScene();
    state.counters["ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.050,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    FullMap::closeDialogs();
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

// The once-a-second update of the full map: every object's tick (the stalls selling among them),
// the litter, the draw order, the HUD.
// ratio = time / 1 s.
void BM_FullMapSecondTick(benchmark::State& state) {
    if (!sharedMap()) {
        state.SkipWithError("the game did not reach the circus map");
        return;
    }
    BaseGameLayer* view = BaseGameLayer::getLayer();
    const long before = unitsSold();
    for (auto _ : state) {
        Clock::advanceMicros(1000000);
        view->update();
    }
    state.counters["stalls"] = static_cast<double>(stallCount());
    state.counters["sold"] = static_cast<double>(unitsSold() - before);
    state.counters["ratio"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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

// Writing the session files of the full map ("SessionInfo.json" and the city's file), from the
// live objects to the files, against the same two trees, made into JSON library values beforehand,
// written as text by the library through the same whole-file write. The two run side by side in
// every iteration; ratio = save time / bare write time.
void BM_FullMapSave(benchmark::State& state) {
    if (!sharedMap()) {
        state.SkipWithError("the game did not reach the circus map");
        return;
    }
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
    double save = 0;
    double bare = 0;
    double plain = 0;
    bool written = true;
    for (auto _ : state) {
        Steady::time_point start = Steady::now();
        SessionData* writer = SessionData::create();
        writer->retain();
        written = writer->creationOfDictionaryWithGameObjects() && written;
        writer->release();
        AutoreleasePool::shared().drain();
        const double took = seconds(start);
        save += took;
        state.SetIterationTime(took);

        start = Steady::now();
        written = FileUtils::writeFileWhole(infoBare, Json::writeString(builder, infoJson)) && written;
        written = FileUtils::writeFileWhole(cityBare, Json::writeString(builder, cityJson)) && written;
        bare += seconds(start);

        // The library's text into plain streams, with nothing made durable: what the whole-file
        // write itself costs shows as the difference.
        start = Steady::now();
        std::ofstream(infoBare, std::ios::binary | std::ios::trunc) << Json::writeString(builder, infoJson);
        std::ofstream(cityBare, std::ios::binary | std::ios::trunc) << Json::writeString(builder, cityJson);
        plain += seconds(start);
    }
    if (!written) state.SkipWithError("a session file was not written");
    state.counters["plain_ms"] = plain * 1000 / static_cast<double>(state.iterations());
    std::error_code ec;
    state.counters["bytes"] = static_cast<double>(fs::file_size(SessionFiles::sessionInfoPath(), ec) + fs::file_size(cityPath, ec));
    state.counters["bare_ms"] = bare * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = bare > 0 ? save / bare : 0;
    fs::remove(infoBare, ec);
    fs::remove(cityBare, ec);
}

}  // namespace

BENCHMARK(BM_FullMapFrame960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullMapFrame1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullMapFrameZoomedIn960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullMapFrameWithDialog960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullMapSecondTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullMapSave)->Unit(benchmark::kMillisecond)->UseManualTime();
