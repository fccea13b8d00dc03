/*
 * Turns a map's road graph into merged street meshes and puts them into the scene. buildStreets
 * asks streetModels for the geometry, which is built once per distinct map and then reused. The
 * build first gives each node its arms, then walks the segments to lay road, markings, kerbs,
 * walks and furniture, and last paves the junction corners. Everything is sorted into square
 * tiles, each with a ground mesh and a standing mesh that have simpler forms for afar. Lamp and
 * tree positions are returned along with the meshes.
 */
#include "scenes/street_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "level_data/map_queries.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_builder.h"
#include "platform/scene.h"
#include "scenes/palette.h"
#include "scenes/scene_shapes.h"

namespace tanker {
namespace {

using level_data::MapData;
using platform::ModelBuilder;
using platform::SurfaceKind;
using platform::Vec2;
using platform::Vec3;

// Indexes both the material list and the pass table in build(), so a new slot needs an entry in
// each. kSlots must stay last, as it is their size.
enum Slot : std::size_t {
    kAsphalt,
    kPaint,
    kYellowPaint,
    kKerb,
    kSidewalk,
    kLampPost,
    kLampGlow,
    kTrunk,
    kLeaves,
    kBench,
    kDarkLeaves,
    kSlots
};

// Side of a square tile in metres. A road segment goes whole into the tile of its midpoint, so a
// tile's mesh may reach past its borders.
constexpr float kTile = 250.0f;
// Beyond this the street furniture of a tile is only its trees, plainly.
constexpr float kFurnitureFarFrom = 320.0f;
// Beyond this a tile's ground is only the roads and walks, their upper faces: no lines, crossings or kerbs,
// which would be under a pixel across.
constexpr float kGroundDistantFrom = 450.0f;
constexpr float kKerbWidth = 0.24f;
constexpr float kPlaceClearance = 26.0f;  // metres either way round a place that stand clear
// The tops are all at different heights: road 0.03, paint 0.045, walk 0.12, kerb 0.15. Where
// pieces overlap, one is therefore clearly above the other and their faces do not flicker against
// each other.
constexpr float kKerbHeight = 0.15f;
constexpr float kWalkWidth = 3.5f;
constexpr float kWalkTop = 0.12f;
constexpr float kRoadTop = 0.03f;
constexpr float kPaintTop = 0.045f;

// Drops the height, so that lengths and headings are measured on the ground plane and streets are
// laid at zero.
Vec3 flat(Vec3 v) {
    v.y = 0.0f;
    return v;
}

// A quarter turn to the right seen from above: +z gives +x, and +x gives -z. The length is kept
// when `d` is already flat.
Vec3 rightOf(Vec3 d) {
    return {d.z, 0.0f, -d.x};
}

// A flat strip on the ground from `a` to `b`, `width` across, between heights y0 and y1.
void strip(ModelBuilder& b, Vec3 a, Vec3 c, float width, float y0, float y1) {
    // The box is built along z around the origin and then turned and moved into place. From (0, 0,
    // 0) to (10, 0, 0) the length is 10, the heading 90 and the centre (5, 0, 0). Pieces under 5
    // cm are dropped, which also avoids a heading taken from no direction at all.
    const Vec3 d = flat(c - a);
    const float length = glm::length(d);
    if (length < 0.05f) return;
    const float heading = glm::degrees(std::atan2(d.x, d.z));
    b.push((a + c) * 0.5f, {0.0f, heading, 0.0f});
    b.box({0.0f, (y0 + y1) * 0.5f, 0.0f}, {width, y1 - y0, length});
    b.pop();
}

// One street leaving a node: a flat unit vector pointing away from the node, and the full width of
// the carriageway.
struct Arm {
    Vec3 direction;
    float width;
};

// A point of the road graph with the streets that meet there. `at` keeps the map's height; users
// flatten it where needed.
struct Node {
    Vec3 at;
    std::vector<Arm> arms;
};

// The arm of `node` pointing along `dir`, if there is one.
const Arm* armAlong(const Node& node, Vec3 dir) {
    // A dot product above 0.95 means within about 18 degrees, so streets that are slightly off
    // square still match. The pointer leads into node.arms and is valid only as long as that list
    // does not change.
    for (const Arm& a : node.arms) {
        if (glm::dot(a.direction, dir) > 0.95f) return &a;
    }
    return nullptr;
}

// Three or more arms always count. Two count only if the road bends there: arms at a right angle
// have a dot product of 0 and pass, while arms straight opposite give -1 and are just a joint in
// one road. A dead end is no junction.
bool isJunction(const Node& n) {
    if (n.arms.size() >= 3) return true;
    return n.arms.size() == 2 && glm::dot(n.arms[0].direction, n.arms[1].direction) > -0.95f;
}

// The same strip's upper face alone, for the ground seen from afar.
void stripTop(ModelBuilder& b, Vec3 a, Vec3 c, float width, float y) {
    // Uses the same placing and the same 5 cm limit as strip(), so a piece is either present both
    // near and far or in neither.
    const Vec3 d = flat(c - a);
    const float length = glm::length(d);
    if (length < 0.05f) return;
    const float heading = glm::degrees(std::atan2(d.x, d.z));
    b.push((a + c) * 0.5f, {0.0f, heading, 0.0f});
    b.top({0.0f, y, 0.0f}, {width, length});
    b.pop();
}

// ---- the things along the streets, built once ------------------------------------------------------

platform::ModelGeometryPtr lampModel() {
    // The origin is at the foot of the post, so the lamp can be stamped directly at a point on the
    // ground.
    ModelBuilder b;
    b.use(kLampPost);
    b.box({0.0f, 0.2f, 0.0f}, {0.3f, 0.4f, 0.3f});
    b.bar({0.0f, 0.4f, 0.0f}, {0.0f, 6.2f, 0.0f}, 0.08f, 4, false);
    // The arm reaches out over the road (+x), the lamp under its end.
    b.bar({0.0f, 6.1f, 0.0f}, {1.4f, 6.3f, 0.0f}, 0.05f, 4, false);
    b.box({1.5f, 6.25f, 0.0f}, {0.7f, 0.16f, 0.32f});
    // The head's underside is at 6.17 and the glowing plate reaches down to 6.125, so it shows
    // below the housing.
    b.use(kLampGlow).box({1.5f, 6.15f, 0.0f}, {0.55f, 0.05f, 0.24f});
    return b.build();
}

// Takes any non-negative variant and folds it onto three kinds. All share the trunk and stand with
// their foot at the origin.
platform::ModelGeometryPtr treeModel(int variant) {
    ModelBuilder b;
    b.use(kTrunk).frustum({0.0f, 0.0f, 0.0f}, 0.22f, 0.14f, 2.6f, 5, false);
    switch (variant % 3) {
        case 0:
            // A round crown of two lumps.
            b.use(kLeaves).sphere({0.0f, 3.8f, 0.0f}, 2.0f, 6);
            b.use(kDarkLeaves).sphere({0.7f, 4.7f, 0.4f}, 1.2f, 5);
            break;
        case 1:
            // A pine: tiers of cones.
            b.use(kDarkLeaves);
            // The tiers overlap so that no trunk or gap shows between them: they span 1.6 to 4.4,
            // 3.0 to 5.4 and 4.3 to 6.3.
            b.frustum({0.0f, 1.6f, 0.0f}, 2.0f, 0.0f, 2.8f, 6, false);
            b.frustum({0.0f, 3.0f, 0.0f}, 1.5f, 0.0f, 2.4f, 6, false);
            b.frustum({0.0f, 4.3f, 0.0f}, 1.0f, 0.0f, 2.0f, 6, false);
            break;
        default:
            // A poplar: tall and narrow.
            b.use(kLeaves).frustum({0.0f, 2.2f, 0.0f}, 1.0f, 0.15f, 5.5f, 6, false);
            // Closes the crown from below: it widens from 0.3 to 1.0 between heights 1.8 and 2.2,
            // exactly where the crown above begins.
            b.frustum({0.0f, 1.8f, 0.0f}, 0.3f, 1.0f, 0.4f, 6, false);
            break;
    }
    return b.build();
}

platform::ModelGeometryPtr benchModel() {
    ModelBuilder b;
    b.use(kBench);
    b.box({0.0f, 0.45f, 0.0f}, {1.8f, 0.08f, 0.45f});
    // The backrest is on the -z side, so whoever sits here looks along +z. The heading used in
    // build() relies on this.
    b.box({0.0f, 0.75f, -0.22f}, {1.8f, 0.4f, 0.06f});
    b.use(kLampPost);
    for (float x : {-0.75f, 0.75f}) b.box({x, 0.22f, 0.0f}, {0.08f, 0.45f, 0.4f});
    return b.build();
}

// ---- keeping the street furniture where it belongs -------------------------------------------------

struct Keepout {
    // Seen from above: x is the world's x, and y holds the world's z.
    Vec2 centre;
    Vec2 half;
};

// Half the footprint of a box turned by `heading` degrees, as seen along the world's axes.
Vec2 halfFootprint(Vec3 size, float heading) {
    // Projects both sides onto each axis and adds them. A size of 4 by 2 turned by 90 degrees
    // gives half extents of 1 and 2; turned by 45 degrees it gives about 2.12 both ways, the box
    // around the turned shape.
    const float a = glm::radians(heading);
    const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    return Vec2{size.x * c + size.z * s, size.x * s + size.z * c} * 0.5f;
}

// Collects axis-aligned rectangles in which no lamp, bench or tree may stand, each with a margin
// suited to its kind. Props that are not solid are passed over.
std::vector<Keepout> keepouts(const MapData& map) {
    std::vector<Keepout> out;
    for (const level_data::Prop& p : map.props) {
        if (!p.solid) continue;
        out.push_back({{p.position.x, p.position.z}, halfFootprint(p.size, p.heading) + Vec2{2.0f}});
    }
    // Where the levels send the truck (and where fires break out) is seen whole from the road.
    for (const level_data::Place& p : map.places)
        out.push_back({{p.position.x, p.position.z}, Vec2{kPlaceClearance}});
    for (const level_data::FuelZone& z : map.fuelZones)
        out.push_back({{z.position.x, z.position.z}, Vec2{z.size.x, z.size.z} * 0.5f + Vec2{3.0f}});
    for (const level_data::Obstacle& o : map.obstacles)
        out.push_back({{o.position.x, o.position.z}, Vec2{2.0f}});
    // The full pole length is used in all directions, so the area is clear whichever way the pole
    // points.
    for (const level_data::BarrierPole& p : map.barrierPoles)
        out.push_back({{p.position.x, p.position.z}, Vec2{p.length + 3.0f}});
    for (const level_data::EndBarrier& e : map.endBarriers)
        out.push_back({{e.position.x, e.position.z}, halfFootprint(e.size, e.heading) + Vec2{2.0f}});
    return out;
}

// A point exactly on an edge is free, since the comparisons are strict. Only the point itself is
// tested, so the margins in keepouts() have to allow for the size of what is placed.
bool blocked(const std::vector<Keepout>& keep, Vec3 at) {
    for (const Keepout& k : keep) {
        if (std::fabs(at.x - k.centre.x) < k.half.x && std::fabs(at.z - k.centre.y) < k.half.y) return true;
    }
    return false;
}

// Farther than `clearance` from every road's edge.
bool offTheRoads(const MapData& map, Vec3 at, float clearance) {
    // Finds the nearest point on each centre line by projecting onto it and clamping to its ends.
    // For a road 8 wide from x = 0 to 100, a point at x = 50 and 6 to the side gives t = 0.5 and
    // distance 6; with a clearance of 1.5 the limit is 5.5, so it passes.
    for (const level_data::RoadSegment& s : map.segments) {
        const Vec3 a = level_data::requireNodePosition(map, s.from),
                   c = level_data::requireNodePosition(map, s.to);
        const Vec3 d = flat(c - a);
        const float len2 = glm::dot(d, d);
        // Both ends in the same spot would mean dividing by zero below.
        if (len2 < 1e-6f) continue;
        const float t = std::clamp(glm::dot(flat(at - a), d) / len2, 0.0f, 1.0f);
        if (glm::length(flat(at - (a + d * t))) < s.width * 0.5f + clearance) return false;
    }
    return true;
}

// ---- building the lot ------------------------------------------------------------------------------

struct TileParts {
    ModelBuilder flat;
    // The same ground seen from afar.
    ModelBuilder distantFlat;
    // Lamps, benches and trees, kept apart from the ground because they change to their far form
    // at another distance and get their own renderer.
    ModelBuilder standing;
};

struct TileBuilders {
    // Looking up a tile creates it on first use. build() holds references to a tile's ground while
    // adding others, which works because std::map never moves its elements; a vector or a hash map
    // with elements stored in place of nodes would not do.
    std::map<std::pair<int, int>, TileParts> tiles;
    ModelBuilder& flatAt(Vec3 p) { return tiles[keyOf(p)].flat; }
    ModelBuilder& distantFlatAt(Vec3 p) { return tiles[keyOf(p)].distantFlat; }
    ModelBuilder& standingAt(Vec3 p) { return tiles[keyOf(p)].standing; }
    static std::pair<int, int> keyOf(Vec3 p) {
        // Rounds down, not towards zero: x = -10 belongs to tile -1. A plain cast would put it in
        // tile 0 together with x = 10 and make the tiles around zero twice as wide.
        return {static_cast<int>(std::floor(p.x / kTile)), static_cast<int>(std::floor(p.z / kTile))};
    }
};

// Copies a ready model into the tile's mesh; the push and pop keep its placement from affecting
// what is added next.
void stamp(ModelBuilder& b, const platform::ModelGeometry& model, Vec3 at, float heading, float scale) {
    b.push(at, {0.0f, heading, 0.0f}, Vec3{scale});
    b.add(model);
    b.pop();
}

// Gives the same number for the same spot on every run, so a tree keeps its kind, turn and size.
// Positions count in tenths of a metre, and the step through a signed integer keeps negative
// coordinates well defined.
std::uint32_t hashOf(Vec3 p, std::uint32_t salt) {
    auto h = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(p.x * 10.0f))) * 0x9e3779b1u;
    h ^= static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(p.z * 10.0f))) * 0x85ebca6bu + salt;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

// Runs in a fixed order: all arms must be known before the first segment is drawn, since junctions
// and kerb ends depend on them, and all trees must be placed before the tiles are turned into
// meshes.
StreetModels build(const MapData& map) {
    std::map<std::string, Node> nodes;
    for (const level_data::RoadNode& n : map.nodes) nodes[n.id].at = n.position;
    for (const level_data::RoadSegment& s : map.segments) {
        Node& a = nodes[s.from];
        Node& b = nodes[s.to];
        const Vec3 d = flat(b.at - a.at);
        // The same limit applies in the drawing loop below, so a segment too short to draw adds no
        // arm either.
        if (glm::length(d) < 0.1f) continue;
        a.arms.push_back({glm::normalize(d), s.width});
        // Arms point away from their own node, hence the opposite direction at the far end.
        b.arms.push_back({-glm::normalize(d), s.width});
    }
    TileBuilders tiles;
    StreetModels out;
    const std::vector<Keepout> keep = keepouts(map);
    const platform::ModelGeometryPtr lamp = lampModel();
    const platform::ModelGeometryPtr bench = benchModel();
    const platform::ModelGeometryPtr trees[] = {treeModel(0), treeModel(1), treeModel(2)};

    for (const level_data::RoadSegment& s : map.segments) {
        const Node& na = nodes[s.from];
        const Node& nb = nodes[s.to];
        Vec3 d = flat(nb.at - na.at);
        const float length = glm::length(d);
        if (length < 0.1f) continue;
        d /= length;
        const Vec3 r = rightOf(d);
        const float half = s.width * 0.5f;
        const Vec3 a = flat(na.at), c = flat(nb.at);
        const Vec3 mid = (a + c) * 0.5f;
        ModelBuilder& ground = tiles.flatAt(mid);
        ModelBuilder& distantGround = tiles.distantFlatAt(mid);
        ground.use(kAsphalt);
        strip(ground, a, c, s.width, 0.0f, kRoadTop);
        distantGround.use(kAsphalt);
        stripTop(distantGround, a, c, s.width, kRoadTop);
        // Where the lines start and stop: short of a junction, with room for its crossing.
        const bool junctionA = isJunction(na), junctionB = isJunction(nb);
        // Distance from the node to where markings may begin: half the widest arm plus the kerb.
        // Arms 8 and 12 wide give 6 + 0.24 = 6.24.
        const auto reach = [](const Node& n) {
            float w = 0.0f;
            for (const Arm& arm : n.arms) w = std::max(w, arm.width);
            return w * 0.5f + kKerbWidth;
        };
        const float ra = junctionA ? reach(na) : 0.0f, rb = junctionB ? reach(nb) : 0.0f;
        // A closed street keeps its surface, kerbs and walks but gets no markings, and further
        // down no lamps, benches or trees.
        if (!s.closed) {
            // The crossing takes 0.6 to 3.6 beyond the junction, so starting at 4.6 leaves a metre
            // between it and the lines. Where the road merely continues or ends, half a metre is
            // left.
            const float from = ra + (junctionA ? 4.6f : 0.5f), to = length - rb - (junctionB ? 4.6f : 0.5f);
            ground.use(kPaint);
            // Dashes of 3 metres with gaps of 3, whole ones only. From 0.5 to 20 they start at
            // 0.5, 6.5 and 12.5; one at 18.5 would run to 21.5 and is left out.
            for (float t = from; t + 3.0f <= to; t += 6.0f)
                strip(ground, a + d * t, a + d * (t + 3.0f), 0.15f, kRoadTop, kPaintTop);
            for (float side : {-1.0f, 1.0f}) {
                const Vec3 off = r * (side * (half - 0.4f));
                // On a short street the two junction margins can overlap, and the edge line would
                // then be drawn backwards.
                if (to > from)
                    strip(ground, a + d * from + off, a + d * to + off, 0.12f, kRoadTop, kPaintTop);
            }
            // Zebra crossings before each junction.
            for (int end = 0; end < 2; ++end) {
                if (!(end == 0 ? junctionA : junctionB)) continue;
                const float at = end == 0 ? ra + 0.6f : length - rb - 3.6f;
                // Stripes half a metre wide, a metre apart. A road 8 wide gets seven, centred from
                // -3.3 to 2.7.
                for (float x = -half + 0.7f; x < half - 0.5f; x += 1.0f)
                    strip(ground, a + d * at + r * x, a + d * (at + 3.0f) + r * x, 0.5f, kRoadTop, kPaintTop);
            }
        }
        // Kerbs and sidewalks down both sides, stopping where a crossing street's own begin.
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 out = r * side;
            const Arm* atA = armAlong(na, out);
            const Arm* atB = armAlong(nb, out);
            // A kerb stops at the side of a crossing street, the walk further back where that
            // street's own walk ends. With a crossing street 8 wide the kerb starts at 4 and the
            // walk at 4 + 0.24 + 3.5 = 7.74; the corner paving further down fills the stretch
            // between.
            const float kerbA = atA ? atA->width * 0.5f : 0.0f, kerbB = atB ? atB->width * 0.5f : 0.0f;
            const float walkA = atA ? kerbA + kKerbWidth + kWalkWidth : 0.0f;
            const float walkB = atB ? kerbB + kKerbWidth + kWalkWidth : 0.0f;
            ground.use(kKerb);
            strip(ground, a + d * kerbA + out * (half + kKerbWidth * 0.5f),
                  c - d * kerbB + out * (half + kKerbWidth * 0.5f), kKerbWidth, 0.0f, kKerbHeight);
            ground.use(kSidewalk);
            const float walk = half + kKerbWidth + kWalkWidth * 0.5f;
            strip(ground, a + d * walkA + out * walk, c - d * walkB + out * walk, kWalkWidth, 0.0f, kWalkTop);
            // From afar the sidewalk reaches over its kerb.
            const float paved = half + (kKerbWidth + kWalkWidth) * 0.5f;
            distantGround.use(kSidewalk);
            stripTop(distantGround, a + d * walkA + out * paved, c - d * walkB + out * paved,
                     kKerbWidth + kWalkWidth, kWalkTop);
        }
        if (s.closed) continue;
        // Lamps every so often on alternating sides, a bench now and then; trees on the verges.
        int n = 0;
        // `n` advances even when a lamp is skipped, so a blocked spot does not shift the sides of
        // the lamps after it. Lamps are 32 metres apart along the road, and so 64 apart on either
        // side.
        for (float t = ra + 8.0f; t < length - rb - 8.0f; t += 32.0f, ++n) {
            const float side = (n % 2) ? 1.0f : -1.0f;
            const Vec3 at = a + d * t + r * (side * (half + kKerbWidth + 0.5f));
            if (blocked(keep, at)) continue;
            // The lamp's arm (its +x) reaches over the road.
            const Vec3 over = -r * side;
            // atan2 gives the heading that turns +z towards the road, but the arm is on +x, a
            // quarter turn further on. If the road lies towards +x, the result is 90 - 90 = 0 and
            // the model stays as it is.
            const float heading = glm::degrees(std::atan2(over.x, over.z)) - 90.0f;
            stamp(tiles.standingAt(at), *lamp, at, heading, 1.0f);
            // The light's position matches the glowing plate of lampModel(), 1.5 out and just
            // below it; move both together.
            out.lamps.push_back(at + over * 1.5f + Vec3{0.0f, 6.1f, 0.0f});
            if (n % 3 == 1) {
                // Every third lamp gets a bench 4 metres further on, near the outer edge of the
                // walk. Adding 90 undoes the lamp's correction, so the bench's +z faces the road.
                const Vec3 seat = a + d * (t + 4.0f) + r * (side * (half + kKerbWidth + kWalkWidth - 0.5f));
                if (!blocked(keep, seat)) stamp(tiles.standingAt(seat), *bench, seat, heading + 90.0f, 1.0f);
            }
        }
        for (float t = ra + 14.0f; t < length - rb - 10.0f; t += 30.0f) {
            for (float side : {-1.0f, 1.0f}) {
                const Vec3 at = a + d * t + r * (side * (half + kKerbWidth + kWalkWidth + 1.8f));
                // The spot lies well clear of its own street, so the road test matters for other
                // streets that run close by.
                if (blocked(keep, at) || !offTheRoads(map, at, 1.5f)) continue;
                const std::uint32_t h = hashOf(at, 17u);
                // Size comes from other bits of the hash than kind and turn, and ranges from 0.85
                // to just under 1.15.
                stamp(tiles.standingAt(at), *trees[h % 3], at, static_cast<float>(h % 360u),
                      0.85f + 0.3f * static_cast<float>((h >> 9) % 100u) / 100.0f);
                out.trees.push_back(at);
            }
        }
    }
    // Paving across the corners of each junction, between two streets that meet square.
    for (const auto& [id, node] : nodes) {
        for (const Arm& one : node.arms) {
            for (const Arm& other : node.arms) {
                // Each corner once: from an arm to the arm a right turn away.
                if (glm::dot(rightOf(one.direction), other.direction) < 0.95f) continue;
                const Vec3 base = flat(node.at);
                // The inner corner of the paving, where the edges of the two roads meet. Each
                // road's half width is measured along the other one. For two streets 8 wide it is
                // 4 out both ways, and the 3.74 square ends at 7.74, where the walks begin.
                const Vec3 lo =
                    base + other.direction * (one.width * 0.5f) + one.direction * (other.width * 0.5f);
                const float size = kKerbWidth + kWalkWidth;
                const Vec3 centre = lo + (other.direction + one.direction) * (size * 0.5f);
                ModelBuilder& g = tiles.flatAt(centre);
                g.use(kSidewalk);
                const float heading = glm::degrees(std::atan2(one.direction.x, one.direction.z));
                g.push(centre, {0.0f, heading, 0.0f});
                g.box({0.0f, kWalkTop * 0.5f, 0.0f}, {size, kWalkTop, size});
                g.pop();
                ModelBuilder& distantGround = tiles.distantFlatAt(centre);
                distantGround.use(kSidewalk);
                distantGround.push(centre, {0.0f, heading, 0.0f});
                distantGround.top({0.0f, kWalkTop, 0.0f}, {size, size});
                distantGround.pop();
            }
        }
    }
    out.materials.resize(kSlots);
    out.materials[kAsphalt] = sharedMaterial(palette::asphalt, SurfaceKind::Asphalt);
    out.materials[kPaint] = sharedMaterial(palette::lineWhite, SurfaceKind::Plain);
    out.materials[kYellowPaint] = sharedMaterial(palette::kerbYellow, SurfaceKind::Plain);
    out.materials[kKerb] = sharedMaterial(platform::colours::white, SurfaceKind::Concrete);
    out.materials[kSidewalk] = out.materials[kKerb];
    out.materials[kLampPost] = sharedMaterial(palette::lampPost, SurfaceKind::Metal);
    out.materials[kLampGlow] = sharedMaterial(palette::lampGlow, SurfaceKind::Plain, 1.4f);
    out.materials[kTrunk] = sharedMaterial(platform::colours::white, SurfaceKind::Wood);
    out.materials[kLeaves] = sharedMaterial(platform::colours::white, SurfaceKind::Foliage);
    out.materials[kBench] = out.materials[kTrunk];
    out.materials[kDarkLeaves] = out.materials[kLeaves];
    // Built in many slots, drawn in a few: what shares a surface shares a pass, its colour in its tint.
    std::vector<ModelBuilder::SlotTo> passes(kSlots);
    // Each entry names the slot to draw in and the tint. Asphalt has its colour in the material
    // and a white tint; the kerb's material is white and coloured by the tint, which is what lets
    // the sidewalk share it.
    passes[kAsphalt] = {kAsphalt, platform::colours::white};
    passes[kPaint] = {kPaint, platform::colours::white};
    passes[kYellowPaint] = {kPaint, palette::kerbYellow};
    passes[kKerb] = {kKerb, palette::kerb};
    passes[kSidewalk] = {kKerb, palette::sidewalk};
    passes[kLampPost] = {kLampPost, platform::colours::white};
    passes[kLampGlow] = {kLampGlow, platform::colours::white};
    passes[kTrunk] = {kTrunk, palette::trunk};
    passes[kBench] = {kTrunk, palette::bench};
    passes[kLeaves] = {kLeaves, palette::leaves};
    passes[kDarkLeaves] = {kLeaves, palette::darkLeaves};
    // Rebuilds a mesh through the pass table, so the merged slots end up without geometry. A slot
    // missing from the table would not be redirected as intended.
    const auto flatten = [&](const ModelBuilder& parts) {
        ModelBuilder fewer;
        fewer.add(*parts.build(), passes);
        return fewer.build();
    };
    // From afar the standing things are only their trees, each a plain lump.
    for (auto& [key, parts] : tiles.tiles) {
        StreetModels::Tile tile;
        tile.hasFlat = !parts.flat.empty();
        tile.hasStanding = !parts.standing.empty();
        if (tile.hasFlat) {
            // The distant ground, where there is one, replaces the full one from
            // kGroundDistantFrom on.
            tile.flat = parts.distantFlat.empty()
                            ? platform::Mesh::model(flatten(parts.flat))
                            : platform::Mesh::model(flatten(parts.flat),
                                                    {{flatten(parts.distantFlat), kGroundDistantFrom}});
        }
        if (tile.hasStanding) {
            ModelBuilder far;
            // This mesh does not go through flatten, so it names the shared leaf slot and its tint
            // directly.
            far.use(kLeaves, palette::darkLeaves);
            for (const Vec3& t : out.trees) {
                // Uses the same key as when the tree was stamped, so its far form lands in the
                // same tile as the near one.
                if (TileBuilders::keyOf(t) == key)
                    far.frustum(t + Vec3{0.0f, 1.4f, 0.0f}, 1.6f, 0.0f, 4.6f, 3, false);
            }
            tile.standing =
                platform::Mesh::model(flatten(parts.standing), {{far.build(), kFurnitureFarFrom}});
        }
        out.tiles.push_back(std::move(tile));
    }
    return out;
}

// Numbers are written in the map's own order, so the same streets listed differently make a
// different key.
std::string mapKey(const MapData& map) {
    std::ostringstream k;
    for (const level_data::RoadNode& n : map.nodes)
        k << n.id << ':' << n.position.x << ',' << n.position.z << ';';
    for (const level_data::RoadSegment& s : map.segments)
        k << s.from << '>' << s.to << ':' << s.width << s.closed << ';';
    k << map.props.size() << '/' << map.fuelZones.size() << '/' << map.obstacles.size();
    return k.str();
}

}  // namespace

// From the centre line to the outer edge of the walk: a road 8 wide gives 4 + 0.24 + 3.5 = 7.74.
float pavedHalfWidth(float roadWidth) {
    return roadWidth * 0.5f + kKerbWidth + kWalkWidth;
}

// The models live in a static map behind pointers, so a returned reference remains valid while
// further maps are added. If a build throws, its slot stays empty and the next call tries again.
const StreetModels& streetModels(const MapData& map) {
    static std::map<std::string, std::unique_ptr<StreetModels>> built;
    auto& slot = built[mapKey(map)];
    if (!slot) slot = std::make_unique<StreetModels>(build(map));
    return *slot;
}

void buildStreets(platform::GameObject& town, const MapData& map) {
    const StreetModels& streets = streetModels(map);
    auto& group = town.scene().createObject("Streets", &town);
    int n = 0;
    for (const StreetModels::Tile& tile : streets.tiles) {
        // Counts every tile, including those lacking one of the two meshes, so "Ground3" and
        // "Furniture3" belong to the same tile.
        ++n;
        if (tile.hasFlat) {
            auto& o = town.scene().createObject("Ground" + std::to_string(n), &group);
            auto& r = o.addComponent<platform::MeshRenderer>(tile.flat, streets.materials);
            // Flat on the ground: nothing below it to shade.
            r.castShadows = false;
            r.still = true;
        }
        if (tile.hasStanding) {
            auto& o = town.scene().createObject("Furniture" + std::to_string(n), &group);
            o.addComponent<platform::MeshRenderer>(tile.standing, streets.materials).still = true;
        }
    }
}

}  // namespace tanker
