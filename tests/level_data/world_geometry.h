#pragma once
// Flat geometry over the map for the content tests: footprints on the
// ground (x, z) and how far things stand from the roads.

#include <vector>

#include "platform/math.h"
#include "level_data/map_data.h"

namespace tanker::level_data::testing {

inline constexpr float kTruckWidth = 3.0f;
inline constexpr float kTruckLength = 10.0f;

// A rectangle on the ground turned by `heading` degrees (0: its length `halfSize.y` along +z).
struct Footprint {
    platform::Vec2 centre{};
    platform::Vec2 halfSize{};
    float heading = 0.0f;
};

inline platform::Vec2 ground(platform::Vec3 p) {
    return {p.x, p.z};
}

Footprint footprintOf(const Prop& prop);
Footprint boxFootprint(platform::Vec3 position, platform::Vec3 size, float heading = 0.0f);
Footprint truckFootprint(platform::Vec3 position, float heading);

// 0 inside the rectangle.
float distanceToFootprint(platform::Vec2 p, const Footprint& footprint);
float distanceToSegment(platform::Vec2 p, platform::Vec2 a, platform::Vec2 b);
bool footprintsOverlap(const Footprint& a, const Footprint& b);

// Distance from `p` to the nearest edge of a road (negative on the road); closed roads count when asked.
float distanceFromRoads(const MapData& map, platform::Vec2 p, bool closedToo);
// Whether the footprint comes within `margin` of an open road's surface.
bool touchesOpenRoad(const MapData& map, const Footprint& footprint, float margin);

// Points every metre along a path, closed back to its first point when `loop`.
std::vector<platform::Vec2> samplePath(const std::vector<platform::Vec3>& points, bool loop);

// The solid props standing low enough for a truck or a person to run into.
std::vector<const Prop*> groundProps(const MapData& map, const std::vector<Prop>& extra = {});

}  // namespace tanker::level_data::testing
