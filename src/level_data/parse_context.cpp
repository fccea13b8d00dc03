/*
 * Checks the values and references that the readers take from JSON, failing at the field at fault.
 * Node references are looked up in the road graph, place references in the map's current list of
 * places, and new ids in a set that lives as long as the context. For a level, takeIdsOf must run
 * before the level's objects are read, or an id already on the map would pass.
 */
#include "level_data/parse_context.h"

#include <cmath>

namespace tanker::level_data {

namespace {

constexpr double kLowest = -50.0;
constexpr double kHighest = 500.0;

}  // namespace

platform::Vec3 readPosition(const JsonReader& reader, platform::Vec2 mapSize) {
    // Checked as doubles, so that a huge value is reported as off the map before it could become a float.
    const std::vector<double> p = reader.finiteNumbers(3);
    // The y of mapSize is the extent along z. A size of 1000 by 800 allows x from -500 to 500 and
    // z from -400 to 400, borders included.
    const double halfX = mapSize.x / 2.0;
    const double halfZ = mapSize.y / 2.0;
    if (std::abs(p[0]) > halfX || std::abs(p[2]) > halfZ || p[1] < kLowest || p[1] > kHighest) {
        reader.fail("(" + formatNumber(p[0]) + ", " + formatNumber(p[1]) + ", " + formatNumber(p[2]) +
                    ") lies outside the map (x from " + formatNumber(-halfX) + " to " + formatNumber(halfX) +
                    ", z from " + formatNumber(-halfZ) + " to " + formatNumber(halfZ) + ", height from " +
                    formatNumber(kLowest) + " to " + formatNumber(kHighest) + ")");
    }
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

ParseContext::ParseContext(const MapData& map, const RoadGraph& roads) : map_(map), roads_(roads) {}

platform::Vec3 ParseContext::size(const JsonReader& reader) const {
    return reader.vec3(0.01f, 2000.0f);
}

float ParseContext::heading(const JsonReader& reader) const {
    return reader.real(-360.0f, 360.0f);
}

std::string ParseContext::newId(const JsonReader& object) {
    const JsonReader field = object.at("id");
    std::string id = field.id();
    if (!ids_.insert(id).second) field.fail("id '" + id + "' is already used by another object");
    return id;
}

// Inserts without looking at the result, so repeated ids pass quietly here. Road nodes are left
// out, so an object may share its id with a node.
void ParseContext::takeIdsOf(const MapData& map) {
    auto take = [this](const auto& items) {
        for (const auto& item : items) ids_.insert(item.id);
    };
    take(map.places);
    take(map.props);
    take(map.obstacles);
    take(map.endBarriers);
    take(map.fuelZones);
    take(map.traffic);
    take(map.pedestrians);
    take(map.walkers);
    take(map.barrierPoles);
    take(map.sirenCars);
    take(map.fans);
    for (const std::string* id :
         {&map.crane.id, &map.chain.id, &map.forklift.id, &map.flareStack.id, &map.helicopter.id}) {
        ids_.insert(*id);
    }
}

std::string ParseContext::nodeRef(const JsonReader& reader) const {
    std::string id = reader.text();
    if (!roads_.hasNode(id)) reader.fail("unknown road node '" + id + "'");
    return id;
}

std::string ParseContext::placeRef(const JsonReader& reader) const {
    std::string id = reader.text();
    // Sees only the places stored in the map at the time of the call.
    if (findById(map_.places, id) == nullptr) reader.fail("unknown place '" + id + "'");
    return id;
}

void ParseContext::requireNear(const JsonReader& at, platform::Vec3 position, const std::string& node,
                               float maxDistance) const {
    const RoadNode* road = roads_.node(node);
    // An unknown node is let through, since nodeRef is the check that reports it.
    if (road == nullptr) return;
    // Height counts as well: 24 m across and 32 m up make 40 m, which a limit of 40 still allows.
    const float distance = glm::length(position - road->position);
    if (distance > maxDistance) {
        at.fail("lies " + formatNumber(std::round(distance)) + " m from its road node '" + node +
                "' (at most " + formatNumber(maxDistance) + " m)");
    }
}

}  // namespace tanker::level_data
