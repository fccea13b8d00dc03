#pragma once
// The town's buildings as the map gives them (a box with a colour and a
// style): city blocks ringed with terraces, shops with flats above or offices,
// and single sheds, halls, offices, kiosks and shops. Walls wear window rows,
// ground floors wear shopfronts or front doors; ledges, cornices, awnings,
// roofs and rooftop plant finish them. The origin is on the ground in the
// middle of the footprint, x across and z along it. Each look (size, colour,
// style) is built once and shared.

#include <vector>

#include "level_data/map_data.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tanker {

struct BuiltModel {
    platform::Mesh mesh;
    std::vector<platform::MaterialPtr> materials;
};

// `size` is the footprint and height of the box that collides.
const BuiltModel& buildingModel(level_data::BuildingStyle style, platform::Vec3 size, platform::Vec3 colour);

}  // namespace tanker
