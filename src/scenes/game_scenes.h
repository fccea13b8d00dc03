#pragma once
// Registers the game's six scenes under their names; the game opens on "MainMenu".

#include "platform/engine.h"

namespace tanker::level_data {
struct GameWorldData;
}

namespace tanker {

// The five menu scenes only.
void registerMenuScenes(platform::Engine& engine);
// All six; the gameplay scene is built from `world`, which must outlive the engine's scenes.
void registerGameScenes(platform::Engine& engine, const level_data::GameWorldData& world);

}  // namespace tanker
