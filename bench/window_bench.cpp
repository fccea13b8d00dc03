// What a frame costs to draw in the game's window: a fixed gameplay view of
// level 1's start and of the harbour crane, at each graphics choice a player
// can make (shadows off; shadows and effects on; the high-quality button on
// top), against the 16.7 ms of a 60 Hz frame. The scene stands still while it
// is measured, so every frame draws the same picture. Run it under a virtual
// display with Mesa's software renderer, like the window tests:
//   xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" build/bench/window_bench
// collect_ms, ui_ms and present_ms time the parts of the frame outside the 3D scene apart: gathering the
// scene, the interface drawn over it, and putting the picture in the window. The peak_rss_MB counter is the
// process's peak resident memory so far (MiB); heap_MB is what the allocator has handed out and not had back,
// after the measured frames (the driver's buffers and textures included; its mapped code and the window's
// shared pixels not). The *_ms counters of the passes are the quickest of ten frames for each pass, timed
// apart. On a machine busy with other work, best_ms (the quickest measured frame) and cpu_ms (CPU time of all
// the process's threads per frame, the driver's included) move less than the
// mean.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "backend/sdl_gl/window_options.h"
#include "backend/sdl_gl/window_runner.h"
#include "backend/sdl_gl/window_session.h"
#include "game/gameplay/game_play_manager.h"
#include "game/state/game_constants.h"
#include "level_data/assets_dir.h"
#include "level_data/game_world_data.h"
#include "platform/ads/ad_service.h"
#include "platform/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "scenes/game_scenes.h"
#include "scenes/gameplay_names.h"
#include "scenes/scene_names.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

const tanker::level_data::GameWorldData& world() {
    static const tanker::level_data::GameWorldData w =
        tanker::level_data::loadWorld(tanker::level_data::levelsDir());
    return w;
}

enum class Graphics { ShadowsOff, ShadowsOn, HighQuality };
enum class Place { LevelStart, Harbour };

// CPU time of every thread of the process so far, the driver's drawing threads too.
double cpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double peakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double heapInUseMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Level 1 in a hidden 1280 x 720 window, its dialog closed, the truck at `place` with the chase
// camera settled behind it.
class GameView {
public:
    GameView(Graphics graphics, Place place) {
        tanker::GameConstants::resetToInitialValues();
        tanker::GameConstants::activeMode = 1;
        tanker::GameConstants::activeLevel = 1;
        tanker::GameConstants::activeCharacter = 1;
        platform::EngineConfig config;
        config.dataDir = folder();
        engine_ = std::make_unique<platform::Engine>(config);
        // The settings panel's shadow choice, read at the scene's start.
        engine_->settings().setInt(tanker::GameConstants::isShadowActive,
                                   graphics == Graphics::ShadowsOff ? 1 : 0);
        tanker::registerGameScenes(*engine_, world());
        engine_->loadSceneNow(tanker::scene_names::kGamePlay);
        platform::sdl_gl::WindowOptions options;
        options.hidden = true;
        options.mute = true;
        options.vsync = false;
        session_ = std::make_unique<platform::sdl_gl::WindowSession>(*engine_, options);
        run(180);
        closeAds();
        if (platform::GameObject* close =
                engine_->activeScene().findByName(tanker::gameplay_names::kDialogClose)) {
            if (auto* button = close->getComponent<platform::Button>())
                engine_->service<platform::UiSystem>().click(*button);
        }
        run(2);
        closeAds();
        if (graphics == Graphics::HighQuality) {
            if (auto* gpm = engine_->findObjectOfType<tanker::GamePlayManager>()) gpm->highGraphics();
        }
        if (place == Place::Harbour) {
            // On the quay road, heading east towards the crane.
            if (platform::VehicleController* truck = platform::activePlayerVehicle(*engine_)) {
                auto& body = truck->gameObject().requireComponent<platform::Rigidbody>();
                const float y = truck->transform().position().y;
                body.setPosition({420.0f, y + 0.05f, 652.0f});
                body.setRotation(platform::lookRotation({1.0f, 0.0f, 0.0f}));
                body.setVelocity(platform::Vec3{0.0f});
                body.setAngularVelocity(platform::Vec3{0.0f});
                body.wakeUp();
            }
        }
        run(150);
    }
    ~GameView() {
        engine_->shutdown();
        session_.reset();
        engine_.reset();
    }

    // With TANKER_BENCH_SHOTS naming a folder, the measured picture is written there for a person to see.
    void keepPicture(const std::string& name) {
        const char* dir = std::getenv("TANKER_BENCH_SHOTS");
        if (!dir || !*dir) return;
        std::string error;
        session_->capture().savePng(std::string(dir) + "/" + name + ".png", error);
    }
    // One frame of the standing scene, drawn to the end.
    void draw() {
        session_->render();
        glFinish();
    }
    std::size_t triangles() { return session_->sceneRenderer().surfaces().triangles(); }
    int draws() { return session_->sceneRenderer().surfaces().drawn(); }
    // What the models uploaded so far take in the driver's buffers.
    double modelMegabytes() {
        return static_cast<double>(session_->sceneRenderer().meshes().modelBytes()) / (1024.0 * 1024.0);
    }
    // The quickest of `frames` frames for each pass of the scene and each stage around it, in milliseconds.
    struct Timings {
        platform::sdl_gl::SceneRenderer::PassTimes passes{1e9, 1e9, 1e9, 1e9};
        platform::sdl_gl::WindowSession::StageTimes stages{1e9, 1e9, 1e9};
    };
    Timings passTimes(int frames) {
        auto& renderer = session_->sceneRenderer();
        renderer.setPassTiming(true);
        session_->setStageTiming(true);
        Timings best;
        for (int i = 0; i < frames; ++i) {
            draw();
            const auto& t = renderer.passTimes();
            auto& b = best.passes;
            b = {std::min(b.shadows, t.shadows), std::min(b.opaque, t.opaque), std::min(b.rest, t.rest),
                 std::min(b.post, t.post)};
            const auto& st = session_->stageTimes();
            auto& bs = best.stages;
            bs = {std::min(bs.collect, st.collect), std::min(bs.interface, st.interface),
                  std::min(bs.present, st.present)};
        }
        renderer.setPassTiming(false);
        session_->setStageTiming(false);
        return best;
    }

private:
    static std::string folder() {
        char pattern[] = "/tmp/tanker-window-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        return made ? made : "/tmp";
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) session_->frame(kFrame);
    }
    void closeAds() {
        auto& ads = engine_->service<platform::AdService>();
        if (ads.interstitialShowing()) ads.closeInterstitial();
        if (ads.rewardedShowing()) ads.closeRewarded();
    }

    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::sdl_gl::WindowSession> session_;
};

const char* graphicsName(Graphics g) {
    switch (g) {
        case Graphics::ShadowsOff:
            return "shadows off";
        case Graphics::ShadowsOn:
            return "shadows and effects on";
        case Graphics::HighQuality:
            return "high quality";
    }
    return "";
}

void BM_WindowFrame(benchmark::State& state) {
    if (!platform::sdl_gl::displayAvailable()) {
        state.SkipWithError("no display; run under Xvfb");
        return;
    }
    const auto place = static_cast<Place>(state.range(0));
    const auto graphics = static_cast<Graphics>(state.range(1));
    GameView view(graphics, place);
    view.draw();
    view.keepPicture("place" + std::to_string(state.range(0)) + "-graphics" + std::to_string(state.range(1)));
    const double cpuBefore = cpuMilliseconds();
    double best = 1e9;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        view.draw();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
        best = std::min(best, took.count());
    }
    state.counters["best_ms"] = best;
    state.counters["cpu_ms"] = (cpuMilliseconds() - cpuBefore) / static_cast<double>(state.iterations());
    const auto timings = view.passTimes(10);
    const auto& passes = timings.passes;
    state.counters["shadows_ms"] = passes.shadows;
    state.counters["opaque_ms"] = passes.opaque;
    state.counters["rest_ms"] = passes.rest;
    state.counters["post_ms"] = passes.post;
    state.counters["collect_ms"] = timings.stages.collect;
    state.counters["ui_ms"] = timings.stages.interface;
    state.counters["present_ms"] = timings.stages.present;
    state.counters["triangles"] = static_cast<double>(view.triangles());
    state.counters["draws"] = static_cast<double>(view.draws());
    state.counters["peak_rss_MB"] = peakRssMegabytes();
    state.counters["heap_MB"] = heapInUseMegabytes();
    state.counters["models_MB"] = view.modelMegabytes();
    state.SetLabel(std::string(place == Place::Harbour ? "harbour, " : "level 1 start, ") +
                   graphicsName(graphics));
}
BENCHMARK(BM_WindowFrame)->ArgsProduct({{0, 1}, {0, 1, 2}})->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
