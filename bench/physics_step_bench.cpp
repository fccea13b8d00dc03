// The physics world's own step in a level under way, beside a plain Bullet world that holds the same
// bodies (see bare_bullet_world.h), the two taken in turn step by step in one run so that both see the
// same machine. The time column is the game's step; `bare_us` is the plain world's step and `ratio`
// the game's over it. Frames last exactly one step (0.02 s); the hooks of the frame are not timed.
//
// Each case is one row of kCases: add a row (a level, or a set-up run on the engine before the
// level loads) to compare another arrangement of the same world.

#include <benchmark/benchmark.h>

#include <functional>

#include "bare_bullet_world.h"
#include "gameplay_bench_support.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"

namespace {

using bench_support::Clock;

constexpr double kStep = 0.02;

struct StepCase {
    const char* name;
    int level;  // 0: free roam
    // Runs on the engine before the gameplay scene is built; may be empty.
    std::function<void(platform::Engine&)> setUp;
};

void BM_PhysicsStepAgainstBareBullet(benchmark::State& state, const StepCase& c) {
    platform::Engine engine;
    bench_support::PhysicsStepClock clock(engine);
    if (c.setUp) c.setUp(engine);
    bench_support::enterLevel(engine, bench_support::shippedWorld(), c.level);
    bench_support::driveOff(engine, kStep, 50);

    platform::VehicleController* truck = platform::activePlayerVehicle(engine);
    platform::Rigidbody* chassis = truck ? truck->gameObject().getComponent<platform::Rigidbody>() : nullptr;
    if (!truck || !chassis) {
        state.SkipWithError("no truck in the scene");
        return;
    }
    auto& game = platform::bullet::dynamicsWorld(platform::PhysicsWorld::of(engine));
    bench_support::BareBulletWorld bare(game, &platform::bullet::rigidBody(*chassis), truck->settings,
                                        chassis->centerOfMass());
    clock.take();

    double gameTotal = 0.0;
    double bareTotal = 0.0;
    long long found = 0;
    for (auto _ : state) {
        engine.step(kStep);
        const double g = clock.take();
        const auto start = Clock::now();
        bare.followGame();
        found += bare.step();
        const double b = bench_support::secondsSince(start);
        gameTotal += g;
        bareTotal += b;
        state.SetIterationTime(g);
    }
    benchmark::DoNotOptimize(found);
    // A crash or an empty tank stops the game, and its steps with it.
    if (engine.time().timeScale() != 1.0f) state.SkipWithError("the level stopped while measuring");
    const double n = static_cast<double>(state.iterations());
    state.counters["game_us"] = gameTotal / n * 1e6;
    state.counters["bare_us"] = bareTotal / n * 1e6;
    state.counters["ratio"] = bareTotal > 0.0 ? gameTotal / bareTotal : 0.0;
    state.counters["bodies"] = bare.bodies();
    state.counters["triggers"] = bare.triggers();
    state.counters["statics"] = bare.statics();
    state.SetLabel(bench_support::levelLabel(c.level));
}

const StepCase kCases[] = {
    {"level1", 1, {}},
    {"level8", 8, {}},
    {"free_roam", 0, {}},
};

const bool registered = [] {
    for (const StepCase& c : kCases) {
        benchmark::RegisterBenchmark((std::string("BM_PhysicsStepAgainstBareBullet/") + c.name).c_str(),
                                     [&c](benchmark::State& s) { BM_PhysicsStepAgainstBareBullet(s, c); })
            ->UseManualTime()
            ->Iterations(3000)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
