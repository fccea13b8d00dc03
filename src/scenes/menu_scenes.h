#pragma once
// The five menu scenes, authored in code. Each builder fills an empty scene;
// register them under the names of scene_names.h. Those that show the trucks
// are given the truck file's four, which must outlive the scene.

#include <vector>

#include "level_data/truck_data.h"
#include "platform/scene.h"

namespace tanker::menu_scenes {

// Home screen with the settings panel, the exit prompt and the consent panel over it.
void buildMainMenuScene(platform::Scene& scene, const std::vector<level_data::TruckData>& trucks);
// Career or free roam.
void buildModeSelectionScene(platform::Scene& scene);
// Eight level buttons with their locks.
void buildLevelSelectionScene(platform::Scene& scene);
// The vehicle shop: four trucks on a turntable.
void buildCharacterSelectionScene(platform::Scene& scene, const std::vector<level_data::TruckData>& trucks);
// The two-vehicle chooser.
void buildVehicleSelectionScene(platform::Scene& scene);

}  // namespace tanker::menu_scenes
