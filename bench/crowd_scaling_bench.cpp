// What traffic and people cost: level 8 with 1, 2 and 4 times the map's traffic cars and
// pedestrians, one physics step per frame. The time column is the whole frame; `step_us` is the
// physics world's step. The cost per car or person is the difference between two rows over the
// difference of their `actors`; it should stay the same from 1x to 2x and from 2x to 4x.

#include <benchmark/benchmark.h>

#include "gameplay_bench_support.h"

namespace {

using bench_support::Clock;

constexpr double kStep = 0.02;

void BM_CrowdedLevelFrame(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    const tanker::level_data::GameWorldData world = bench_support::crowdedWorld(factor);
    int cars = 0;
    int people = 0;
    for (const auto& route : world.map.traffic) cars += route.cars;
    for (const auto& route : world.map.pedestrians) people += static_cast<int>(route.people.size());

    platform::Engine engine;
    bench_support::PhysicsStepClock clock(engine);
    bench_support::enterLevel(engine, world, 8);
    bench_support::driveOff(engine, kStep, 50);
    clock.take();
    double frameTotal = 0.0;
    double stepTotal = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        engine.step(kStep);
        const double f = bench_support::secondsSince(start);
        frameTotal += f;
        stepTotal += clock.take();
        state.SetIterationTime(f);
    }
    if (engine.time().timeScale() != 1.0f) state.SkipWithError("the level stopped while measuring");
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = frameTotal / n * 1e6;
    state.counters["step_us"] = stepTotal / n * 1e6;
    state.counters["cars"] = cars;
    state.counters["people"] = people;
    state.counters["actors"] = cars + people;
    state.SetLabel(std::to_string(factor) + "x");
}
BENCHMARK(BM_CrowdedLevelFrame)
    ->ArgName("factor")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
