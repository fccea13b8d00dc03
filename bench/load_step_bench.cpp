// What the liquid load costs the physics step of a level under way: two copies of the same level, one
// with the tanker full (the load's weight up in the tank, and its surge) and one with the tank empty
// (no load to work out), stepped in turn in one run so that both see the same machine. The time
// column is the full tanker's step with its hooks (the truck's own step is where the load is worked
// out); `empty_us` is the empty one's; `ratio` is full over empty, and `world_ratio` the same for the
// physics world's step alone. Frames last exactly one step (0.02 s).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "gameplay_bench_support.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"

namespace {

using bench_support::Clock;

constexpr double kStep = 0.02;

struct Copy {
    explicit Copy(int level, float load) : clock(engine) {
        bench_support::enterLevel(engine, bench_support::shippedWorld(), level);
        bench_support::driveOff(engine, kStep, 10);
        truck = platform::activePlayerVehicle(engine);
        if (truck) truck->setLoad(load);
        bench_support::driveOff(engine, kStep, 50);
        clock.take();
    }
    double step() {
        const auto start = Clock::now();
        engine.step(kStep);
        return bench_support::secondsSince(start);
    }
    platform::Engine engine;
    bench_support::PhysicsStepClock clock;
    platform::VehicleController* truck = nullptr;
};

void BM_PhysicsStepWithTheLoad(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    auto full = std::make_unique<Copy>(level, 1.0f);
    auto empty = std::make_unique<Copy>(level, 0.0f);
    if (!full->truck || !empty->truck) {
        state.SkipWithError("no truck in the scene");
        return;
    }
    double fullTotal = 0.0, emptyTotal = 0.0;
    for (auto _ : state) {
        const double f = full->step();
        emptyTotal += empty->step();
        fullTotal += f;
        state.SetIterationTime(f);
    }
    if (full->engine.time().timeScale() != 1.0f || empty->engine.time().timeScale() != 1.0f)
        state.SkipWithError("a level stopped while measuring");
    if (!(full->truck->loadMass() > 0.0f)) state.SkipWithError("the full tanker lost its load");
    const double n = static_cast<double>(state.iterations());
    const double fullWorld = full->clock.take(), emptyWorld = empty->clock.take();
    state.counters["full_us"] = fullTotal / n * 1e6;
    state.counters["empty_us"] = emptyTotal / n * 1e6;
    state.counters["ratio"] = emptyTotal > 0.0 ? fullTotal / emptyTotal : 0.0;
    state.counters["world_ratio"] = emptyWorld > 0.0 ? fullWorld / emptyWorld : 0.0;
    state.SetLabel(bench_support::levelLabel(level));
}

BENCHMARK(BM_PhysicsStepWithTheLoad)
    ->Arg(2)
    ->Arg(7)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
