// The game's own scene under way: how long the gameplay scene takes to build
// from the level data, and what one frame of it costs while the truck drives
// a level (traffic, people, physics, HUD and all), against a 16.7 ms frame.

#include <benchmark/benchmark.h>

#include "game/state/game_constants.h"
#include "level_data/assets_dir.h"
#include "level_data/game_world_data.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_input_feed.h"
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

// Mode 1 with a level number, or mode 2 (free roam).
void enter(platform::Engine& engine, int mode, int level) {
    tanker::GameConstants::resetToInitialValues();
    tanker::GameConstants::activeMode = mode;
    tanker::GameConstants::activeLevel = level;
    tanker::GameConstants::activeCharacter = 1;
    tanker::registerGameScenes(engine, world());
    engine.loadSceneNow(tanker::scene_names::kGamePlay);
}

void BM_BuildGamePlayScene(benchmark::State& state) {
    world();
    platform::Engine engine;
    for (auto _ : state) {
        enter(engine, 1, 8);
        engine.step(kFrame);
    }
    state.SetLabel("level 8, first frame included");
}
BENCHMARK(BM_BuildGamePlayScene)->Unit(benchmark::kMillisecond);

// Driving on, full throttle and a little steering so the truck keeps meeting traffic.
void BM_GamePlayFrame(benchmark::State& state) {
    const int mode = state.range(0) == 0 ? 2 : 1;
    const int level = static_cast<int>(state.range(0));
    platform::Engine engine;
    enter(engine, mode, level);
    for (int i = 0; i < 30; ++i) engine.step(kFrame);
    if (platform::GameObject* close = engine.activeScene().findByName(tanker::gameplay_names::kDialogClose)) {
        if (auto* button = close->getComponent<platform::Button>())
            engine.service<platform::UiSystem>().click(*button);
    }
    auto& feed = engine.service<platform::VehicleInputFeed>();
    feed.setThrottle(0.6f);
    feed.setSteer(0.05f);
    for (int i = 0; i < 60; ++i) engine.step(kFrame);
    for (auto _ : state) engine.step(kFrame);
    // A truck that crashed or ran dry would leave the game stopped and the frames cheap.
    if (engine.time().timeScale() != 1.0f) state.SkipWithError("the level stopped while measuring");
    state.SetLabel(mode == 2 ? "free roam" : "level " + std::to_string(level));
}
// A fixed 50 s of driving: left to choose its own count, the library drove on for minutes of game
// time, and by the end every level (and free roam) had stopped, so no figure came out.
BENCHMARK(BM_GamePlayFrame)->Arg(1)->Arg(8)->Arg(0)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
