// Where a gameplay frame goes, against the 16.7 ms of a 60 Hz frame and the 55 us a frame may take
// for the career to run 300 times faster than real time:
//  - BM_GamePlayFrameLogic: the game's own work in a frame of a level under way (hooks, events,
//    paths, timers, the interface model), that is the frame less the physics world's step. The
//    time column is that share; `frame_us` and `physics_us` are the whole frame and the step.
//  - BM_AutoplayBotShare: the career bot's decision before each frame while it drives level 8.
//    The time column is the bot's share; the frame's own shares are counters beside it.

#include <benchmark/benchmark.h>

#include "app/autoplay/autoplay_bot.h"
#include "gameplay_bench_support.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"

namespace {

using bench_support::Clock;

constexpr double kFrame = 1.0 / 60.0;

void report(benchmark::State& state, double frames, double frameTotal, double physicsTotal) {
    state.counters["frame_us"] = frameTotal / frames * 1e6;
    state.counters["physics_us"] = physicsTotal / frames * 1e6;
    state.counters["logic_us"] = (frameTotal - physicsTotal) / frames * 1e6;
    state.counters["share_of_16.7ms"] = (frameTotal - physicsTotal) / frames / kFrame;
}

void BM_GamePlayFrameLogic(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    platform::Engine engine;
    bench_support::PhysicsStepClock clock(engine);
    bench_support::enterLevel(engine, bench_support::shippedWorld(), level);
    bench_support::driveOff(engine, kFrame, 60);
    clock.take();
    double frameTotal = 0.0;
    double physicsTotal = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        engine.step(kFrame);
        const double f = bench_support::secondsSince(start);
        const double p = clock.take();
        frameTotal += f;
        physicsTotal += p;
        state.SetIterationTime(f - p);
    }
    if (engine.time().timeScale() != 1.0f) state.SkipWithError("the level stopped while measuring");
    report(state, static_cast<double>(state.iterations()), frameTotal, physicsTotal);
    state.SetLabel(bench_support::levelLabel(level));
}
BENCHMARK(BM_GamePlayFrameLogic)
    ->Arg(1)
    ->Arg(8)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

void BM_AutoplayBotShare(benchmark::State& state) {
    platform::Engine engine;
    bench_support::PhysicsStepClock clock(engine);
    tanker::GameConstants::resetToInitialValues();
    engine.settings().setInt(tanker::GameConstants::unlockedLevels, 8);
    tanker::registerGameScenes(engine, bench_support::shippedWorld());
    engine.loadSceneNow(tanker::scene_names::kMainMenu);
    tanker::app::AutoplayOptions options;
    options.onlyLevel = 8;
    tanker::app::AutoplayBot bot(engine, bench_support::shippedWorld(), options, {});
    // Through the menus and into the level, until the truck is on its way.
    for (int i = 0; i < 20'000 && !bot.done(); ++i) {
        bot.update();
        engine.step(kFrame);
        const platform::VehicleController* truck = platform::activePlayerVehicle(engine);
        if (engine.activeScene().name() == tanker::scene_names::kGamePlay && truck && truck->speed() > 20.0f)
            break;
    }
    if (engine.activeScene().name() != tanker::scene_names::kGamePlay || bot.done()) {
        state.SkipWithError("the bot did not get into level 8");
        return;
    }
    clock.take();
    double botTotal = 0.0;
    double frameTotal = 0.0;
    double physicsTotal = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        bot.update();
        const auto between = Clock::now();
        engine.step(kFrame);
        const double b = std::chrono::duration<double>(between - start).count();
        frameTotal += bench_support::secondsSince(between);
        physicsTotal += clock.take();
        botTotal += b;
        state.SetIterationTime(b);
    }
    if (engine.activeScene().name() != tanker::scene_names::kGamePlay || bot.done())
        state.SkipWithError("the bot left the level while measuring");
    const double n = static_cast<double>(state.iterations());
    state.counters["bot_us"] = botTotal / n * 1e6;
    report(state, n, frameTotal, physicsTotal);
    state.SetLabel("level 8");
}
BENCHMARK(BM_AutoplayBotShare)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
