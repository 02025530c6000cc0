#include <benchmark/benchmark.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/app/Director.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

using namespace engine;

// One frame (visit and draw) of 2,000 sprites cut from one sheet, drawn offscreen at 960 x 640.
// A tenth of them are turned and a tenth see-through, as characters, tokens and fading objects
// are on a busy map.
static void BM_DrawTwoThousandSprites(benchmark::State& state) {
    Director* d = Director::getInstance();
    d->reset();
    if (!d->initOffscreen(960, 640)) {
        state.SkipWithError("no offscreen target");
        return;
    }
    Scene* scene = Scene::create();
    Texture2D* sheet = Texture2D::createWithColor(Color4B(200, 120, 40, 255), 256, 256);
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int i = 0; i < 2000; ++i) {
        float fx = static_cast<float>((i % 8) * 32), fy = static_cast<float>((i / 8 % 8) * 32);
        Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(sheet, Rect(fx, fy, 32, 32)));
        s->setPosition(static_cast<float>(next() % 960), static_cast<float>(next() % 640));
        if (i % 10 == 0) s->setRotation(static_cast<float>(next() % 360));
        if (i % 10 == 5) s->setOpacity(static_cast<uint8_t>(128 + next() % 128));
        scene->addChild(s, static_cast<int>(next() % 16));
    }
    d->runWithScene(scene);
    AutoreleasePool::shared().drain();
    for (auto _ : state) {
        d->drawScene();
        benchmark::DoNotOptimize(d->getRenderer()->drawCalls());
    }
    state.counters["draws"] = d->getRenderer()->drawCalls();
    d->reset();
}
BENCHMARK(BM_DrawTwoThousandSprites)->Unit(benchmark::kMillisecond);
