#pragma once
// The "GamePlay" scene: the town, the eight mission levels and the free-roam
// area (inactive groups), the four trucks (inactive), the cameras, the
// cut-scenes, the driving screen, its panels and dialogs, the settings panel
// and the music. The level loader picks the truck and the level at start.

#include <vector>

#include "level_data/level_data.h"
#include "level_data/map_data.h"
#include "level_data/truck_data.h"
#include "platform/scene.h"

namespace tanker {

// `levels`: mission levels 1..8 in order, then the free-roam area (at least nine entries); `trucks`:
// truck 1..4. Fewer of either is refused with std::invalid_argument before anything is built.
void buildGamePlayScene(platform::Scene& scene, const level_data::MapData& map,
                        const std::vector<const level_data::LevelData*>& levels,
                        const std::vector<level_data::TruckData>& trucks);

}  // namespace tanker
