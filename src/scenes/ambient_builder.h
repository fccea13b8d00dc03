#pragma once
// The life of the town and the levels' own extras: workers on waypoint
// routes, the police car and the fire engine with their sirens, the harbour
// crane with its hanging load, the forklift, the fans, the circling
// helicopter, and a level's loose cargo.

#include "level_data/level_data.h"
#include "level_data/map_data.h"
#include "platform/game_object.h"

namespace tanker {

class GamePlayManager;

// Machines and people of the map under `town`; the police car drives under `trafficParent` with
// the other traffic.
void buildTownAmbient(platform::GameObject& town, platform::GameObject& trafficParent,
                      const level_data::MapData& map);

// Workers walking their waypoints under `parent`.
void buildWalkers(platform::GameObject& parent, const level_data::WalkerRoute& route);

// The level's walkers under its `group`, and its cargo under gpm.boxes, loaded by a CargoLoader in
// the group.
void buildLevelAmbient(platform::GameObject& group, GamePlayManager& gpm, const level_data::LevelData& level);

}  // namespace tanker
