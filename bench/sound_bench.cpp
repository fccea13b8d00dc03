// What sound costs while a level is under way (OpenAL Soft on its loopback
// device, so the mixing is measured too): the once-a-frame handing over of
// the sources, the mixing of one 60 Hz frame of sound, and a whole frame of
// the game with its sound against the same frame without, all against the
// 16.7 ms of a frame.

#include <benchmark/benchmark.h>

#ifdef TANKER_HAS_WINDOW

#include "backend/sdl_gl/audio_output.h"
#include "game/state/game_constants.h"
#include "level_data/assets_dir.h"
#include "level_data/game_world_data.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_input_feed.h"
#include "scenes/game_scenes.h"
#include "scenes/gameplay_names.h"
#include "scenes/scene_names.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSoundFrame = 48000 / 60;

const tanker::level_data::GameWorldData& world() {
    static const tanker::level_data::GameWorldData w =
        tanker::level_data::loadWorld(tanker::level_data::levelsDir());
    return w;
}

// A level under way: the truck driving with the town's traffic around it.
struct Drive {
    platform::Engine engine;
    platform::sdl_gl::AudioOutput output{platform::sdl_gl::AudioOutput::Mode::Loopback};

    explicit Drive(int level) {
        tanker::GameConstants::resetToInitialValues();
        tanker::GameConstants::activeMode = 1;
        tanker::GameConstants::activeLevel = level;
        tanker::GameConstants::activeCharacter = 1;
        tanker::registerGameScenes(engine, world());
        engine.loadSceneNow(tanker::scene_names::kGamePlay);
        for (int i = 0; i < 30; ++i) step();
        if (platform::GameObject* close =
                engine.activeScene().findByName(tanker::gameplay_names::kDialogClose)) {
            if (auto* button = close->getComponent<platform::Button>())
                engine.service<platform::UiSystem>().click(*button);
        }
        auto& feed = engine.service<platform::VehicleInputFeed>();
        feed.setThrottle(0.6f);
        feed.setSteer(0.05f);
        for (int i = 0; i < 120; ++i) step();
    }
    void step() {
        engine.step(kFrame);
        output.sync(engine);
        output.render(kSoundFrame);
    }
    std::string label() const { return std::to_string(output.voiceCount()) + " voices"; }
};

void BM_SoundSync(benchmark::State& state) {
    Drive d(static_cast<int>(state.range(0)));
    if (!d.output.deviceOpen()) return state.SkipWithError(d.output.problem().c_str());
    for (auto _ : state) d.output.sync(d.engine);
    state.SetLabel("level " + std::to_string(state.range(0)) + ", " + d.label());
}
BENCHMARK(BM_SoundSync)->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);

void BM_SoundMixOneFrame(benchmark::State& state) {
    Drive d(static_cast<int>(state.range(0)));
    if (!d.output.deviceOpen()) return state.SkipWithError(d.output.problem().c_str());
    for (auto _ : state) benchmark::DoNotOptimize(d.output.render(kSoundFrame));
    state.SetLabel("level " + std::to_string(state.range(0)) + ", " + d.label());
}
BENCHMARK(BM_SoundMixOneFrame)->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);

void BM_GamePlayFrameWithSound(benchmark::State& state) {
    Drive d(1);
    const bool sound = state.range(0) != 0;
    for (auto _ : state) {
        if (sound) {
            d.step();
        } else {
            d.engine.step(kFrame);
        }
    }
    if (d.engine.time().timeScale() != 1.0f) state.SkipWithError("the level stopped while measuring");
    state.SetLabel(sound ? "level 1 with its sound" : "level 1, no sound");
}
// Thirty seconds of driving, the same stretch of road for both.
BENCHMARK(BM_GamePlayFrameWithSound)->Arg(0)->Arg(1)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace

#endif
