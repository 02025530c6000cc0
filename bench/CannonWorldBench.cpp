#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "MiniGames/CannonGame/Classes/FlashFile.h"
#include "MiniGames/CannonGame/Classes/GameWorld.h"
#include "MiniGames/CannonGame/Classes/ScoreAndLevel.h"
#include "engine/app/Director.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

namespace {

// The generated package beside the benchmark program (build/bench/benchmarks -> build/package).
std::string packageFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "package").string() + "/";
}

}  // namespace

// One frame of the act's physics and play (GameWorld::tick at 1/60 s) on the densest packaged level,
// 960 x 640, with the performer in flight among the balloons. "share_of_frame" is the tick's time
// as a share of the 1/60 s frame it runs in.
static void BM_CannonWorldTickDensestLevel(benchmark::State& state) {
    setLogSink([](const std::string&) {});
    FileUtils::getInstance()->setPackagePath(packageFolder());
    Director* d = Director::getInstance();
    d->reset();
    if (!d->initOffscreen(960, 640)) {
        state.SkipWithError("no offscreen target");
        return;
    }
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    d->step(0);
    FlashFile* root = FlashFile::create();
    scene->addChild(root);
    root->loadSpriteSheets();
    GameWorld* world = root->getWorld();
    if (!world) {
        state.SkipWithError("no world");
        return;
    }
    world->unscheduleAllSelectors();
    world->showOver = false;
    world->levelNumber = 10;
    world->changeLevel(10);
    const std::size_t balloons = world->getBalloonRow(0)->count() + world->getBalloonRow(1)->count();
    if (balloons < 100) {
        state.SkipWithError("level 10 is not the densest level");
        return;
    }
    world->addNewSpriteWithCoords(Point(80, 119));
    world->resetTime();
    b2Body* body = world->getPerformerBody();
    // In flight over the middle of the level, rising, clear of the walls.
    const b2Vec2 at(15.0f, 18.0f), velocity(4.0f, 6.0f);
    std::chrono::duration<double> ticked{0};
    for (auto _ : state) {
        state.PauseTiming();
        body->SetTransform(at, 0);
        body->SetLinearVelocity(velocity);
        body->SetAwake(true);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        world->tick(1.0f / 60.0f);
        ticked += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(world->getPerformerBody());
        body = world->getPerformerBody();
        if (!body) {
            state.SkipWithError("the flight ended");
            break;
        }
    }
    state.counters["balloons"] = static_cast<double>(balloons);
    if (state.iterations() > 0) {
        state.counters["share_of_frame"] = ticked.count() / static_cast<double>(state.iterations()) * 60.0;
    }
    scene->removeAllChildrenWithCleanup(true);
    AutoreleasePool::shared().drain();
    d->reset();
    AutoreleasePool::shared().drain();
    ScoreAndLevel::destroyInstance();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    setLogSink(nullptr);
}
BENCHMARK(BM_CannonWorldTickDensestLevel)->Unit(benchmark::kMicrosecond);
