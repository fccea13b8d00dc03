#pragma once
// The oil trucks of the shop, built from the truck file's data: each with its
// own colours, its own handling and a 62-unit tank. Drivable trucks are made
// inactive, as the level loader expects; models are the same look without
// physics, for cut-scenes, the accident and the showrooms.

#include <string>

#include "level_data/truck_data.h"
#include "platform/game_object.h"
#include "platform/math.h"

namespace tanker {

inline constexpr int kTruckCount = level_data::kTruckCount;
// The fuel dialog's half and full tanks expect this capacity.
inline constexpr float kTruckTank = 62.0f;
// Height of a truck's origin above the road when it stands on its wheels.
inline constexpr float kTruckRideHeight = 1.45f;

// The drivable truck: body, collider tagged "Player", vehicle controller with a full tank, its
// sounds, mini-map marker. Inactive.
platform::GameObject& makeDrivableTruck(platform::Scene& scene, const level_data::TruckData& truck,
                                        platform::GameObject* parent);

// The look of the truck without physics, at a local pose under `parent`; inactive.
platform::GameObject& makeTruckModel(platform::GameObject& parent, const level_data::TruckData& truck,
                                     const std::string& name, platform::Vec3 position, float headingDegrees);
// The same at the top of the scene, at a world pose; inactive.
platform::GameObject& makeTruckModel(platform::Scene& scene, const level_data::TruckData& truck,
                                     const std::string& name, platform::Vec3 position, float headingDegrees);

}  // namespace tanker
