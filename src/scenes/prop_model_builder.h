#pragma once
// The props that are not buildings, each drawn as what it is: storage tanks
// with ladders and rings, ribbed containers, fuel pumps on their islands, the
// ship's hull, bridge and derrick, the moving sea, the quay with its wall and
// bollards, pipe racks, loading and hose arms, the flare's plinth, fences,
// the oil station's canopy, the crane's lattice tower, the forklift, a pallet
// of drums and a hose reel. The origin is on the ground in the middle of the
// footprint; each look (kind, size, colour) is built once and shared.

#include "level_data/map_data.h"
#include "scenes/building_builder.h"

namespace tanker {

// The model of `prop`, or nullptr for a prop drawn as its plain shape (no kind, a gauge).
const BuiltModel* propModel(const level_data::Prop& prop);

}  // namespace tanker
