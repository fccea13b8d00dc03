#pragma once
// The four oil trucks of the shop, in shop order (truck 1 to 4): each with its
// own colours, its own handling and a 62-unit tank. Drivable trucks are made
// inactive, as the level loader expects; models are the same look without
// physics, for cut-scenes and the accident.

#include <array>
#include <string>

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/render/colour.h"
#include "platform/vehicle/vehicle_settings.h"

namespace tanker {

struct TruckDesign {
    std::string name;
    platform::Colour cab;
    platform::Colour tank;
    platform::Colour trim;
    platform::VehicleSettings handling;
};

inline constexpr int kTruckCount = 4;
inline constexpr float kTruckTank = 62.0f;
// Height of a truck's origin above the road when it stands on its wheels.
inline constexpr float kTruckRideHeight = 1.45f;

// Truck 1..4; anything else is refused with std::out_of_range.
const TruckDesign& truckDesign(int truck);

// The drivable truck `truck` (1..4): body, collider tagged "Player", vehicle controller with a full
// tank, mini-map marker. Inactive.
platform::GameObject& makeDrivableTruck(platform::Scene& scene, int truck, platform::GameObject* parent);

// The look of truck `truck` without physics, at a local pose under `parent`; inactive.
platform::GameObject& makeTruckModel(platform::GameObject& parent, int truck, const std::string& name,
                                     platform::Vec3 position, float headingDegrees);

}  // namespace tanker
