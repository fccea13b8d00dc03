#pragma once
// The guidance on the driving screen, beside the main layer's own controls:
// the speed in km/h with an R while backing up (under the countdown), the distance
// to the checkpoint under the mini-map, the hint for a stuck truck, and the
// mini-map's roads and the route to the checkpoint, from the map's road data.
// Built after the driving screen, whose layers and mini-map it adds to.

#include "level_data/map_data.h"
#include "platform/scene.h"

namespace tanker {

class GamePlayManager;

void buildGuidance(platform::Scene& scene, GamePlayManager& gpm, const level_data::MapData& map);

}  // namespace tanker
