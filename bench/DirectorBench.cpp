#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/app/Director.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

using namespace engine;

namespace {

struct BenchTarget : Ref {};

// One director step with 2,000 running actions: repeating sequences and spawns with a call at the
// end of each run, spread over `targets` targets, with a staggered phase so calls fire every frame.
void DirectorStepWith2000Actions(benchmark::State& state) {
    const int kActions = 2000;
    const int targets = static_cast<int>(state.range(0));
    Director* director = Director::getInstance();
    director->reset();
    ActionManager* manager = director->getActionManager();
    std::vector<BenchTarget*> owners;
    for (int i = 0; i < targets; ++i) owners.push_back(new BenchTarget());
    long calls = 0;
    for (int i = 0; i < kActions; ++i) {
        const float length = 0.25f + 0.01f * static_cast<float>(i % 50);
        FiniteTimeAction* body =
            Sequence::create(DelayTime::create(length), CallFunc::create([&calls] { ++calls; }));
        if (i % 2) body = Spawn::create(body, DelayTime::create(length * 0.5f));
        manager->addAction(RepeatForever::create(static_cast<ActionInterval*>(body)), owners[i % targets]);
    }
    director->step(0);
    for (auto _ : state) director->step(1.0f / 60.0f);
    state.counters["calls/step"] =
        benchmark::Counter(static_cast<double>(calls) / static_cast<double>(state.iterations()));
    director->reset();
    for (BenchTarget* t : owners) t->release();
}

}  // namespace

BENCHMARK(DirectorStepWith2000Actions)->Arg(2000)->Arg(1)->Unit(benchmark::kMicrosecond);
