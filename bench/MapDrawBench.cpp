#include <benchmark/benchmark.h>

#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// What the circus map asks of the renderer on every frame, without the game: a tinted one-pixel
// ground stretched under everything, background strips of which some lie off screen, blocks of
// isometric ground and objects in a layer scaled to the map's zoom, and some turned characters.
// ratio = ms per frame / the 50 ms of the map's tick.
void drawMapLikeScene(benchmark::State& state, int width, int height, float zoom) {
    Director* d = Director::getInstance();
    d->reset();
    if (!d->initOffscreen(width, height)) {
        state.SkipWithError("no offscreen target");
        return;
    }
    Scene* scene = Scene::create();
    Layer* map = Layer::create();
    map->setScale(zoom);
    scene->addChild(map);

    // The map's ground: one pixel standing for the whole map, tinted.
    const uint8_t pixel[3] = {135, 175, 55};
    auto* ground = new Texture2D();
    ground->initWithData(pixel, 3, 1, 1, Size(2685, 2280));
    Sprite* g = Sprite::createWithTexture(ground);
    ground->release();
    g->setColor(Color3B(135, 175, 55));
    g->setAnchorPoint(Point(0, 0));
    map->addChild(g, -10);

    Texture2D* strip = Texture2D::createWithColor(Color4B(120, 150, 200, 255), 512, 384);
    for (int i = 0; i < 10; ++i) {
        Sprite* s = Sprite::createWithTexture(strip);
        s->setAnchorPoint(Point(0, 0));
        s->setPosition(static_cast<float>((i % 5) * 1400 - 2000), static_cast<float>(i / 5 * 2400 - 300));
        map->addChild(s, -5);
    }
    Texture2D* block = Texture2D::createWithColor(Color4B(200, 120, 40, 255), 128, 64);
    Texture2D* object = Texture2D::createWithColor(Color4B(40, 90, 200, 200), 192, 160);
    for (int i = 0; i < 400; ++i) {
        int r = i / 20, c = i % 20;
        Sprite* s = Sprite::createWithTexture(i % 3 == 0 ? object : block);
        s->setPosition(static_cast<float>((c - r) * 64 + 1200), static_cast<float>((c + r) * 32 + 100));
        map->addChild(s, i);
    }
    Texture2D* walker = Texture2D::createWithColor(Color4B(230, 200, 180, 255), 48, 64);
    for (int i = 0; i < 20; ++i) {
        Sprite* s = Sprite::createWithTexture(walker);
        s->setPosition(static_cast<float>(400 + i * 90), static_cast<float>(500 + (i % 4) * 70));
        s->setRotation(static_cast<float>(i * 17 % 360));
        map->addChild(s, 500 + i);
    }
    d->runWithScene(scene);
    AutoreleasePool::shared().drain();
    d->drawScene();  // the first frames settle what is kept between frames
    d->drawScene();
    d->drawScene();
    for (auto _ : state) {
        d->drawScene();
        benchmark::DoNotOptimize(d->getRenderer()->drawCalls());
    }
    state.counters["draws"] = d->getRenderer()->drawCalls();
    state.counters["ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.050,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    d->reset();
}

void BM_MapLikeFrame960(benchmark::State& state) { drawMapLikeScene(state, 960, 640, 0.4f); }
void BM_MapLikeFrame1280(benchmark::State& state) { drawMapLikeScene(state, 1280, 800, 0.4f); }
void BM_MapLikeFrameZoomedOut960(benchmark::State& state) { drawMapLikeScene(state, 960, 640, 0.25f); }

}  // namespace

BENCHMARK(BM_MapLikeFrame960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapLikeFrame1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapLikeFrameZoomedOut960)->Unit(benchmark::kMillisecond);
