/*
 * Answers questions on node positions and road widths straight from the lists of a MapData,
 * without building a graph.
 */
#include "level_data/map_queries.h"

#include <stdexcept>
#include <string>

namespace tanker::level_data {

std::optional<platform::Vec3> nodePosition(const MapData& map, std::string_view id) {
    if (const RoadNode* n = findById(map.nodes, id)) return n->position;
    return std::nullopt;
}

platform::Vec3 requireNodePosition(const MapData& map, std::string_view id) {
    if (const std::optional<platform::Vec3> p = nodePosition(map, id)) return *p;
    throw std::invalid_argument("no road node '" + std::string(id) + "'");
}

// Closed roads count too. An unknown id matches no segment and so gets the default width rather
// than an error.
float roadWidth(const MapData& map, std::string_view a, std::string_view b) {
    for (const RoadSegment& s : map.segments) {
        if ((s.from == a && s.to == b) || (s.from == b && s.to == a)) return s.width;
    }
    return RoadSegment{}.width;
}

}  // namespace tanker::level_data
