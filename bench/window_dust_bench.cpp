// What the wheels' dust costs a frame: a six-wheeled truck driven flat out
// over grass, its dust at the truck's cap, stepped one frame per iteration
// with (argument 1) and without (0) the dust moved, thrown and gathered into
// sprites as the window does before it draws. The difference is the dust's
// share of a frame; nothing here draws, so it needs no display.
//   build/bench/window_dust_bench

#include <benchmark/benchmark.h>

#include "backend/headless/headless_runner.h"
#include "backend/sdl_gl/render_frame.h"
#include "backend/sdl_gl/wheel_dust.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/ground_cover.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

void BM_DustyFrame(benchmark::State& state) {
    const bool dusty = state.range(0) != 0;
    platform::Engine engine{platform::EngineConfig{}};
    platform::headless::HeadlessRunner runner(engine);
    engine.beginScene("Field");
    auto& ground = engine.activeScene().createObject("Ground");
    ground.transform().setPosition({0.0f, -1.0f, 0.0f});
    ground.addComponent<platform::BoxCollider>().setSize({8000.0f, 2.0f, 8000.0f});
    auto& cover = ground.addComponent<platform::GroundCover>();
    // A town's worth of streets to look through, none of them under the truck.
    for (int i = 0; i < 120; ++i) {
        const float x = 500.0f + 30.0f * static_cast<float>(i);
        cover.addStrip({x, 0.0f, -3000.0f}, {x, 0.0f, 3000.0f}, 7.7f, platform::SurfaceKind::Asphalt);
    }
    auto& truck = engine.activeScene().createObject("Truck");
    truck.transform().setPosition({0.0f, 1.6f, -3000.0f});
    auto& box = truck.addComponent<platform::BoxCollider>();
    box.setSize({2.5f, 2.6f, 9.0f});
    box.setCenter({0.0f, 0.5f, 0.0f});
    truck.addComponent<platform::Rigidbody>();
    auto& vehicle = truck.addComponent<platform::VehicleController>();
    vehicle.settings.rearAxles = 2;
    engine.startBuiltScene();
    vehicle.input = platform::VehicleInput{1.0f, 0.0f, 0.0f, false};
    runner.runUntil([&] { return vehicle.speed() >= 60.0f; }, 60 * 60);
    platform::sdl_gl::WheelDust dust;
    for (int i = 0; i < 180; ++i) {
        runner.runFrame();
        dust.update(engine);
    }
    std::size_t sprites = 0;
    for (auto _ : state) {
        runner.runFrame();
        if (dusty) {
            platform::sdl_gl::RenderFrame frame;
            dust.update(engine);
            dust.addTo(frame);
            sprites = 0;
            for (const auto& batch : frame.particles) sprites += batch.particles.size();
            benchmark::DoNotOptimize(frame);
        }
    }
    state.counters["puffs"] = static_cast<double>(dust.count());
    state.counters["sprites"] = static_cast<double>(sprites);
    state.SetLabel(dusty ? "frame with its dust" : "frame alone");
}
// Ten seconds of driving on, flat out: the field is long, not endless.
BENCHMARK(BM_DustyFrame)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
