#pragma once
// The town's other vehicles as low-poly models: cars, taxis, vans, pickups,
// buses, the tram, the police car and the fire engine, each with windows,
// lamps and bumpers, in the paint they are given. Their wheels are separate
// (they spin); the body is built once per kind and paint and shared. The
// origin sits `lift` above the road, in the middle of the body, +z forward.

#include <vector>

#include "level_data/map_data.h"
#include "platform/math.h"
#include "platform/render/colour.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tanker {

enum class VehicleBody { Car, Van, Pickup, Taxi, Bus, Tram, Police, FireEngine };

struct VehicleLook {
    platform::Mesh body;
    std::vector<platform::MaterialPtr> materials;
    // The size of the box that collides, and where its wheels turn (centres, origin space).
    platform::Vec3 size;
    std::vector<platform::Vec3> wheels;
    float wheelRadius = 0.34f;
    // Heights over the origin: the roof (for a siren bar) and the tail lamps.
    float roof = 0.0f;
    float tailLampHeight = 0.0f;
};

// The body of `kind` painted `paint`, for a vehicle whose origin is `lift` metres above the road.
const VehicleLook& vehicleLook(VehicleBody kind, platform::Colour paint, float lift);
// The wheel every one of them turns on: axle along x, `radius` metres.
const platform::Mesh& vehicleWheel(float radius);
const std::vector<platform::MaterialPtr>& vehicleWheelMaterials();

VehicleBody bodyOf(level_data::VehicleKind kind);

}  // namespace tanker
