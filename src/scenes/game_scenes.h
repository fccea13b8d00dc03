#pragma once
// Registers the game's six scenes under their names; the game opens on "MainMenu".

#include <vector>

#include "level_data/truck_data.h"
#include "platform/engine.h"

namespace tanker::level_data {
struct GameWorldData;
}

namespace tanker {

// The five menu scenes only; those that show the trucks build them from `trucks`, which must outlive
// the engine's scenes.
void registerMenuScenes(platform::Engine& engine, const std::vector<level_data::TruckData>& trucks);
// All six; the gameplay scene is built from `world`, which must outlive the engine's scenes. Also the
// frame-rate display that F3 shows in every scene, kept across scene loads.
void registerGameScenes(platform::Engine& engine, const level_data::GameWorldData& world);

}  // namespace tanker
