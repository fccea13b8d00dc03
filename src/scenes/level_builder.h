#pragma once
// One level's object group from its level file: the checkpoint chain (only the
// first link active), the fuel zones it switches on, its own obstacles, props,
// traffic and pedestrians, and its fires with the truck's water cannon for
// them (the driving screen wires the cannon's button). The group is made
// inactive; the level loader activates it.

#include "level_data/level_data.h"
#include "level_data/map_data.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace tanker {

class GamePlayManager;

platform::GameObject& buildLevelGroup(platform::Scene& scene, GamePlayManager& gpm,
                                      const level_data::MapData& map, const level_data::LevelData& level,
                                      const std::string& name);

}  // namespace tanker
