// Why a frame's engine step costs several times more in the window than headless. Each iteration takes
// the same level under way three ways, in turn: the step of a window frame that follows a drawn frame
// (the software renderer has just been through the scene); a step straight after another step; and a
// step after 64 MB of other memory have been touched. The time column is the window's step; `back_to_back_us` and
// `after_64mb_us` are the other two. Needs a display (Xvfb will do).

#include <benchmark/benchmark.h>

#include <vector>

#include "backend/sdl_gl/window_runner.h"
#include "backend/sdl_gl/window_session.h"
#include "gameplay_bench_support.h"

namespace {

using bench_support::Clock;

constexpr double kFrame = 1.0 / 60.0;

void BM_WindowStep(benchmark::State& state) {
    if (!platform::sdl_gl::displayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    platform::Engine engine;
    bench_support::enterLevel(engine, bench_support::shippedWorld(), 1);
    platform::sdl_gl::WindowOptions options;
    options.hidden = true;
    options.mute = true;
    options.vsync = false;
    platform::sdl_gl::WindowSession session(engine, options);
    for (int i = 0; i < 30; ++i) session.frame(kFrame);
    bench_support::driveOff(engine, kFrame, 30);

    std::vector<char> other(64u << 20);
    double window = 0.0;
    double backToBack = 0.0;
    double afterOther = 0.0;
    for (auto _ : state) {
        // A frame drawn, then the next frame's step.
        session.frame(kFrame);
        session.frame(kFrame);
        window += session.stats().step;
        state.SetIterationTime(session.stats().step);

        engine.step(kFrame);
        auto start = Clock::now();
        engine.step(kFrame);
        backToBack += bench_support::secondsSince(start);

        for (std::size_t k = 0; k < other.size(); k += 64) other[k] = static_cast<char>(other[k] + 1);
        start = Clock::now();
        engine.step(kFrame);
        afterOther += bench_support::secondsSince(start);
    }
    benchmark::DoNotOptimize(other.data());
    const double n = static_cast<double>(state.iterations());
    state.counters["window_us"] = window / n * 1e6;
    state.counters["back_to_back_us"] = backToBack / n * 1e6;
    state.counters["after_64mb_us"] = afterOther / n * 1e6;
    state.SetLabel("level 1");
}
BENCHMARK(BM_WindowStep)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
