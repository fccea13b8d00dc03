#pragma once
// The harbour town shared by every level: the ground, the roads, the places'
// props, the roadside obstacles, the end barriers, the barrier poles, the
// flare stack and the traffic (under `trafficParent`, the manager's TrafficObj).
// Returns the town's root object, under which the map's props stand.

#include "level_data/map_data.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace tanker {

platform::GameObject& buildTown(platform::Scene& scene, const level_data::MapData& map,
                                platform::GameObject& trafficParent);

}  // namespace tanker
