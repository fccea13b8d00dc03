/*
 * Registers a builder function with the engine for each scene name. The menu scenes can be
 * registered alone; the full game adds the frame-rate display and the gameplay scene to them.
 * Scene data is not copied here: the builders keep pointers to the caller's data.
 */
#include "scenes/game_scenes.h"

#include <vector>

#include "level_data/game_world_data.h"
#include "platform/ads/ad_service.h"
#include "scenes/frame_rate_toggle.h"
#include "scenes/gameplay_scene.h"
#include "scenes/menu_scenes.h"
#include "scenes/scene_names.h"

namespace tanker {

namespace {

// Mission levels 1..8 in order, then the free-roam area.
std::vector<const level_data::LevelData*> levelsOf(const level_data::GameWorldData& world) {
    // Pointers into world, valid only as long as it lives. The order carries the level number, so
    // the free-roam area must stay last.
    std::vector<const level_data::LevelData*> levels;
    for (const level_data::LevelData& level : world.missions) levels.push_back(&level);
    levels.push_back(&world.freeRoam);
    return levels;
}

}  // namespace

void registerMenuScenes(platform::Engine& engine, const std::vector<level_data::TruckData>& trucks) {
    namespace n = scene_names;
    // The ad service's one instance exists from the first scene on.
    engine.service<platform::AdService>();
    // The lambdas outlive this call, so they capture a pointer to the caller's vector by value.
    const std::vector<level_data::TruckData>* shown = &trucks;
    engine.registerScene(n::kMainMenu,
                         [shown](platform::Scene& scene) { menu_scenes::buildMainMenuScene(scene, *shown); });
    engine.registerScene(n::kModeSelection, menu_scenes::buildModeSelectionScene);
    engine.registerScene(n::kLevelSelection, menu_scenes::buildLevelSelectionScene);
    engine.registerScene(n::kCharacterSelection, [shown](platform::Scene& scene) {
        menu_scenes::buildCharacterSelectionScene(scene, *shown);
    });
    engine.registerScene(n::kVehicleSelection, menu_scenes::buildVehicleSelectionScene);
}

void registerGameScenes(platform::Engine& engine, const level_data::GameWorldData& world) {
    registerMenuScenes(engine, world.trucks);
    addFrameRateToggle(engine);
    const level_data::GameWorldData* data = &world;
    // The level list is put together afresh each time this builder runs; just the pointer to the
    // world data is kept between runs.
    engine.registerScene(scene_names::kGamePlay, [data](platform::Scene& scene) {
        buildGamePlayScene(scene, data->map, levelsOf(*data), data->trucks);
    });
}

}  // namespace tanker
