#pragma once
// The look of an oil truck, made from its design in the truck file: a cab
// (flat-faced over the front axle, or behind a bonnet) with windscreen, side
// windows, grille, bumper, head- and tail-lamps, mirrors and exhaust stacks;
// the chassis; the tank with its end caps, ribs, stripe, walkway, hatches and
// ladder; mudguards; and a wheel with its tyre, rim and hub. Each design is
// built once and shared by every truck that wears it, headless runs too.
// Positions are the truck's own space: y up, +z forward, the origin at the
// middle of the chassis, the road kTruckRideHeight below it.

#include <vector>

#include "level_data/truck_data.h"
#include "platform/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tanker {

struct TruckLookModels {
    // The body without its wheels, for a truck whose wheels its physics places.
    platform::Mesh body;
    std::vector<platform::MaterialPtr> bodyMaterials;
    // One wheel at the truck's wheel size: axle along x, outer face to +x.
    platform::Mesh wheel;
    std::vector<platform::MaterialPtr> wheelMaterials;
    // The body with its wheels in place, for a model that stands still.
    platform::Mesh standing;
    std::vector<platform::MaterialPtr> standingMaterials;
    // Where the lamps shine from and the stacks puff, in the truck's space.
    std::vector<platform::Vec3> headLamps;
    std::vector<platform::Vec3> tailLamps;
    std::vector<platform::Vec3> stackTops;
    // Wheel centres of the standing model.
    std::vector<platform::Vec3> wheels;
};

// The look of `truck`; the same design (its look, colours, wheel size and axles) gives the same models.
const TruckLookModels& truckLook(const level_data::TruckData& truck);

}  // namespace tanker
