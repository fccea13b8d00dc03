/*
 * Treats the map as flat: positions lose their height, and props and trucks become turned
 * rectangles described by a centre, half sizes and a heading. The rectangle tests project onto the
 * axes that `axesOf` derives from the heading, while the road tests measure against segments
 * between map nodes. `touchesOpenRoad` joins the two by sampling a road's centre line and
 * measuring each sample against the rectangle. No state is kept between calls.
 */
#include "world_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tanker::level_data::testing {

namespace {

// Props whose base is this high clear a truck.
constexpr float kClearance = 4.5f;

// The footprint's own axes: right, then forward.
std::array<platform::Vec2, 2> axesOf(const Footprint& footprint) {
    // At heading 0 right is (1, 0) and forward is (0, 1). At 90 degrees forward becomes (1, 0) and
    // right (0, -1).
    const float radians = glm::radians(footprint.heading);
    return {platform::Vec2{std::cos(radians), -std::sin(radians)},
            platform::Vec2{std::sin(radians), std::cos(radians)}};
}

// Half the footprint's extent along a unit axis.
float reach(const Footprint& footprint, platform::Vec2 axis) {
    // Both half sides add their projected lengths. A half size of (1.5, 5) at heading 0 reaches
    // 1.5 along x, and about 4.6 along the diagonal (0.707, 0.707).
    const auto own = axesOf(footprint);
    return footprint.halfSize.x * std::abs(glm::dot(own[0], axis)) +
           footprint.halfSize.y * std::abs(glm::dot(own[1], axis));
}

// The id must name a node of this map, because the lookup result is dereferenced straight away.
platform::Vec2 nodeAt(const MapData& map, const std::string& id) {
    return ground(findById(map.nodes, id)->position);
}

}  // namespace

Footprint boxFootprint(platform::Vec3 position, platform::Vec3 size, float heading) {
    return {ground(position), {size.x / 2.0f, size.z / 2.0f}, heading};
}

// Only boxes keep their heading. Other shapes are measured as an unturned rectangle of their x and
// z size.
Footprint footprintOf(const Prop& prop) {
    return boxFootprint(prop.position, prop.size, prop.shape == PropShape::Box ? prop.heading : 0.0f);
}

Footprint truckFootprint(platform::Vec3 position, float heading) {
    return {ground(position), {kTruckWidth / 2.0f, kTruckLength / 2.0f}, heading};
}

float distanceToFootprint(platform::Vec2 p, const Footprint& footprint) {
    const auto axes = axesOf(footprint);
    const platform::Vec2 d = p - footprint.centre;
    // Only the part beyond the half size counts, so a point inside gives 0 on both axes. With half
    // size (1.5, 5) at heading 0, a point at (4.5, 9) from the centre is 3 and 4 outside, hence 5
    // away.
    const float outX = std::max(std::abs(glm::dot(d, axes[0])) - footprint.halfSize.x, 0.0f);
    const float outZ = std::max(std::abs(glm::dot(d, axes[1])) - footprint.halfSize.y, 0.0f);
    return std::hypot(outX, outZ);
}

bool footprintsOverlap(const Footprint& a, const Footprint& b) {
    // Separating axes: the rectangles are apart when some edge direction of either keeps them apart.
    const platform::Vec2 d = b.centre - a.centre;
    for (const auto& axes : {axesOf(a), axesOf(b)}) {
        for (const platform::Vec2& axis : axes) {
            // The comparison is strict, so rectangles that just touch count as overlapping.
            if (std::abs(glm::dot(d, axis)) > reach(a, axis) + reach(b, axis)) return false;
        }
    }
    return true;
}

float distanceToSegment(platform::Vec2 p, platform::Vec2 a, platform::Vec2 b) {
    const platform::Vec2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // Clamping keeps the nearest point between the ends. A segment of zero length would divide by
    // zero, so it is treated as the point `a`.
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float distanceFromRoads(const MapData& map, platform::Vec2 p, bool closedToo) {
    // Infinity remains the result when the map has no road that counts.
    float nearest = std::numeric_limits<float>::infinity();
    for (const RoadSegment& segment : map.segments) {
        if (segment.closed && !closedToo) continue;
        // Measured from the road's edge: 3 from the centre line of a road 8 wide gives -1.
        const float d =
            distanceToSegment(p, nodeAt(map, segment.from), nodeAt(map, segment.to)) - segment.width / 2.0f;
        nearest = std::min(nearest, d);
    }
    return nearest;
}

bool touchesOpenRoad(const MapData& map, const Footprint& footprint, float margin) {
    for (const RoadSegment& segment : map.segments) {
        if (segment.closed) continue;
        const platform::Vec2 a = nodeAt(map, segment.from);
        const platform::Vec2 b = nodeAt(map, segment.to);
        // The nodes get a height of 0 only because `samplePath` takes 3D points, and it drops the
        // height again.
        for (const platform::Vec2& point : samplePath({{a.x, 0.0f, a.y}, {b.x, 0.0f, b.y}}, false)) {
            if (distanceToFootprint(point, footprint) < segment.width / 2.0f + margin) return true;
        }
    }
    return false;
}

std::vector<platform::Vec2> samplePath(const std::vector<platform::Vec3>& points, bool loop) {
    std::vector<platform::Vec2> samples;
    if (points.size() < 2) return samples;
    // A loop has one more leg, from the last point back to the first: four points give four legs
    // instead of three.
    const std::size_t legs = loop ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < legs; ++i) {
        const platform::Vec2 a = ground(points[i]);
        const platform::Vec2 b = ground(points[(i + 1) % points.size()]);
        // Rounding up keeps steps at one metre or less: a 2.5 m leg gets 3 steps and 4 samples.
        // The minimum of 1 avoids dividing by zero when two points coincide. Inner points appear
        // twice, as the end of one leg and the start of the next.
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(b - a))));
        for (int step = 0; step <= steps; ++step)
            samples.push_back(a + (b - a) * (static_cast<float>(step) / steps));
    }
    return samples;
}

// The result points into `map` and `extra`, so both must outlive it and their lists must not be
// resized meanwhile.
std::vector<const Prop*> groundProps(const MapData& map, const std::vector<Prop>& extra) {
    std::vector<const Prop*> props;
    for (const std::vector<Prop>* list : {&map.props, &extra}) {
        for (const Prop& prop : *list) {
            // A base at exactly `kClearance` already clears a truck and is left out.
            if (prop.solid && prop.position.y < kClearance) props.push_back(&prop);
        }
    }
    return props;
}

}  // namespace tanker::level_data::testing
