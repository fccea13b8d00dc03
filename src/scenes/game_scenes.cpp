#include "scenes/game_scenes.h"

#include <vector>

#include "platform/ads/ad_service.h"
#include "scenes/gameplay_scene.h"
#include "level_data/game_world_data.h"
#include "scenes/menu_scenes.h"
#include "scenes/scene_names.h"

namespace tanker {

namespace {

// Mission levels 1..8 in order, then the free-roam area.
std::vector<const level_data::LevelData*> levelsOf(const level_data::GameWorldData& world) {
    std::vector<const level_data::LevelData*> levels;
    for (const level_data::LevelData& level : world.missions) levels.push_back(&level);
    levels.push_back(&world.freeRoam);
    return levels;
}

}  // namespace

void registerMenuScenes(platform::Engine& engine) {
    namespace n = scene_names;
    // The ad service's one instance exists from the first scene on.
    engine.service<platform::AdService>();
    engine.registerScene(n::kMainMenu, menu_scenes::buildMainMenuScene);
    engine.registerScene(n::kModeSelection, menu_scenes::buildModeSelectionScene);
    engine.registerScene(n::kLevelSelection, menu_scenes::buildLevelSelectionScene);
    engine.registerScene(n::kCharacterSelection, menu_scenes::buildCharacterSelectionScene);
    engine.registerScene(n::kVehicleSelection, menu_scenes::buildVehicleSelectionScene);
}

void registerGameScenes(platform::Engine& engine, const level_data::GameWorldData& world) {
    registerMenuScenes(engine);
    const level_data::GameWorldData* data = &world;
    engine.registerScene(scene_names::kGamePlay, [data](platform::Scene& scene) {
        buildGamePlayScene(scene, data->map, levelsOf(*data));
    });
}

}  // namespace tanker
