#pragma once
// Plans the way along the town's open roads from where the truck is to a
// target on or beside a road: onto the nearest road, along the shortest
// route between road nodes, then to the target itself.

#include <optional>
#include <vector>

#include "level_data/map_data.h"
#include "level_data/road_graph.h"
#include "platform/math.h"

namespace tanker::level_data {

class RoutePlanner {
public:
    explicit RoutePlanner(const MapData& map);

    struct Plan {
        double length = 0.0;
        std::vector<platform::Vec3> points;  // ground points, the target last
    };

    // `heading` is the truck's forward direction: a start that needs turning round costs extra.
    // nullopt when no open road joins the two.
    std::optional<Plan> plan(platform::Vec3 from, platform::Vec3 heading, platform::Vec3 target) const;

private:
    struct Entry {
        std::size_t node = 0;  // index into the graph's nodes
        double cost = 0.0;     // to reach that node from the point
    };
    // The two ends of the open road nearest to `p`, with the distance to each along it.
    std::vector<Entry> entries(platform::Vec3 p, platform::Vec3 heading, bool leaving) const;

    RoadGraph graph_;
};

}  // namespace tanker::level_data
