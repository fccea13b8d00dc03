#pragma once
// The map's roads as a graph for routing: open segments join their nodes in
// both directions, weighted by their length; closed roads join nothing.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "level_data/map_data.h"

namespace tanker::level_data {

class RoadGraph {
public:
    // Segments that name an unknown node are left out; the map reader refuses them before this.
    RoadGraph(const std::vector<RoadNode>& nodes, const std::vector<RoadSegment>& segments);

    struct Route {
        double length = 0.0;
        std::vector<std::string> nodes;  // from the first node to the last, both included
    };

    const RoadNode* node(std::string_view id) const;
    bool hasNode(std::string_view id) const { return node(id) != nullptr; }
    // The segment joining two nodes, in either direction, or nullptr.
    const RoadSegment* segmentBetween(std::string_view a, std::string_view b) const;
    bool hasOpenRoad(std::string_view a, std::string_view b) const;
    // The shortest way along open roads; nullopt when there is none.
    std::optional<Route> shortestRoute(std::string_view from, std::string_view to) const;
    // The nodes in groups that open roads join, each group in node order; a node with no open road is alone.
    std::vector<std::vector<std::string>> connectedGroups() const;

    const std::vector<RoadNode>& nodes() const { return nodes_; }
    const std::vector<RoadSegment>& segments() const { return segments_; }

private:
    struct Edge {
        std::size_t to = 0;
        double length = 0.0;
    };

    std::optional<std::size_t> indexOf(std::string_view id) const;

    std::vector<RoadNode> nodes_;
    std::vector<RoadSegment> segments_;
    std::map<std::string, std::size_t, std::less<>> index_;
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> segmentIndex_;  // (lower, higher) node index
    std::vector<std::vector<Edge>> edges_;
};

}  // namespace tanker::level_data
