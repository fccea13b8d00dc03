// The engine core under load: delayed calls in bulk, and a frame of many components.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace {

// Appended rather than "T" + to_string(i): GCC 12 warns falsely (-Wrestrict) on the latter at -O2.
std::string numbered(const char* prefix, int i) {
    std::string name(prefix);
    name.append(std::to_string(i));
    return name;
}

class Ticker : public platform::Component {
public:
    Ticker() {
        defineOperation("tick", [this] { ++ticks; });
    }
    long long ticks = 0;
};

// Schedules `state.range(0)` delayed calls spread over 0.1 s of game time across 100
// components, then runs the one frame in which they all come due.
void BM_ScheduleAndFireDelayedCalls(benchmark::State& state) {
    const int calls = static_cast<int>(state.range(0));
    platform::Engine engine;
    platform::Scene& scene = engine.beginScene("Bench");
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 100; ++i)
        tickers.push_back(&scene.createObject(numbered("T", i)).addComponent<Ticker>());
    engine.startBuiltScene();
    engine.step(1.0 / 60.0);
    for (auto _ : state) {
        for (int i = 0; i < calls; ++i)
            tickers[static_cast<std::size_t>(i % 100)]->invoke("tick", (i % 97) * 0.001);
        engine.step(0.1);
    }
    long long total = 0;
    for (Ticker* t : tickers) total += t->ticks;
    if (total != static_cast<long long>(calls) * static_cast<long long>(state.iterations())) {
        state.SkipWithError("not every call ran");
    }
    state.SetItemsProcessed(state.iterations() * calls);
}
BENCHMARK(BM_ScheduleAndFireDelayedCalls)->Arg(100'000)->Unit(benchmark::kMillisecond);

class Idle : public platform::Component {
public:
    void onFixedUpdate() override {}
    void onUpdate() override {}
    void onLateUpdate() override {}
};

// One 1/60 s frame (physics step included when the accumulator allows) of `state.range(0)`
// components with empty hooks, one per object, in groups of ten under a parent.
void BM_FrameOfIdleComponents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    platform::Engine engine;
    platform::Scene& scene = engine.beginScene("Bench");
    platform::GameObject* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0) group = &scene.createObject(numbered("G", i / 10));
        group->createChild(numbered("C", i)).addComponent<Idle>();
    }
    engine.startBuiltScene();
    engine.step(1.0 / 60.0);  // starts
    for (auto _ : state) engine.step(1.0 / 60.0);
    // Against the 16.7 ms of a 60 Hz frame: the time per iteration is what the engine's own walk
    // takes from it before any game code runs.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfIdleComponents)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
