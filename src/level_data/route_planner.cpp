/*
 * Plans a drive between two free positions by tying each to the road graph. entries finds the
 * nodes through which a position joins the roads and what reaching each costs; plan tries the
 * pairs of start and goal nodes, lets RoadGraph find the way between them and keeps the cheapest
 * total. The points returned are flattened to height 0 and end with the target itself. A last step
 * replaces the result with a straight drive when the target lies ahead on the same road.
 */
#include "level_data/route_planner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tanker::level_data {

namespace {

using platform::Vec3;

// Turning a truck round on a two-lane road takes about this much driving.
constexpr double kTurnRoundCost = 120.0;

Vec3 flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

double flatDistance(Vec3 a, Vec3 b) {
    const double dx = a.x - b.x;
    const double dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Distance from p to the segment ab on the ground, and where along it (0..1) the nearest point lies.
std::pair<double, double> toSegment(Vec3 p, Vec3 a, Vec3 b) {
    const double abx = b.x - a.x;
    const double abz = b.z - a.z;
    const double len2 = abx * abx + abz * abz;
    double t = 0.0;
    // Projects p onto the line and clamps to its ends. With a at (0, 0), b at (100, 0) and p at
    // (30, 40) on the ground, t is 3000 / 10000 = 0.3 and the distance 40. The test avoids
    // dividing by zero when both ends coincide; t then stays 0.
    if (len2 > 1e-9) t = std::clamp(((p.x - a.x) * abx + (p.z - a.z) * abz) / len2, 0.0, 1.0);
    const Vec3 q{static_cast<float>(a.x + abx * t), 0.0f, static_cast<float>(a.z + abz * t)};
    return {flatDistance(p, q), t};
}

}  // namespace

RoutePlanner::RoutePlanner(const MapData& map) : graph_(map.nodes, map.segments) {}

std::vector<RoutePlanner::Entry> RoutePlanner::entries(Vec3 p, Vec3 heading, bool leaving) const {
    const auto& nodes = graph_.nodes();
    auto indexOf = [&](const std::string& id) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].id == id) return i;
        }
        return std::nullopt;
    };
    double best = std::numeric_limits<double>::infinity();
    std::vector<Entry> out;
    for (const RoadSegment& s : graph_.segments()) {
        if (s.closed) continue;
        const auto ia = indexOf(s.from);
        const auto ib = indexOf(s.to);
        if (!ia || !ib) continue;
        const Vec3 a = nodes[*ia].position;
        const Vec3 b = nodes[*ib].position;
        const auto [d, t] = toSegment(p, a, b);
        // Only a strictly nearer road replaces the current one, so on a tie the first in the list
        // stays.
        if (d >= best) continue;
        best = d;
        const double len = flatDistance(a, b);
        // The cost is the way to the road plus the way along it. At distance 40 and t 0.3 on a
        // road 100 long, the ends cost 70 and 110.
        out = {{*ia, d + t * len}, {*ib, d + (1.0 - t) * len}};
    }
    if (out.empty()) {
        // Off every open road: head for the nearest node.
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const double d = flatDistance(p, nodes[i].position);
            if (d < best) {
                best = d;
                out = {{i, d}};
            }
        }
    }
    if (leaving) {
        for (Entry& e : out) {
            const Vec3 to = flat(nodes[e.node].position) - flat(p);
            // A negative dot product means the node lies behind the truck. One costing 70 then
            // rises to 190, while one within 10 is spared the charge.
            if (to.x * heading.x + to.z * heading.z < 0.0f && e.cost > 10.0) e.cost += kTurnRoundCost;
        }
    }
    return out;
}

std::optional<RoutePlanner::Plan> RoutePlanner::plan(Vec3 from, Vec3 heading, Vec3 target) const {
    const auto starts = entries(from, heading, true);
    // With leaving false the heading goes unused, so no turning cost is added at the target.
    const auto goals = entries(target, heading, false);
    const auto& nodes = graph_.nodes();
    std::optional<Plan> best;
    for (const Entry& s : starts) {
        for (const Entry& g : goals) {
            const auto route = graph_.shortestRoute(nodes[s.node].id, nodes[g.node].id);
            if (!route) continue;
            const double total = s.cost + route->length + g.cost;
            if (best && total >= best->length) continue;
            Plan p;
            p.length = total;
            for (const std::string& id : route->nodes) p.points.push_back(flat(graph_.node(id)->position));
            p.points.push_back(flat(target));
            best = std::move(p);
        }
    }
    // Target on the same road and ahead: straight there.
    if (best && !starts.empty() && !goals.empty()) {
        const Vec3 to = flat(target) - flat(from);
        const bool ahead = to.x * heading.x + to.z * heading.z > 0.0f;
        // The size tests guard the indexing, as entries gives a single node when no road is open.
        // The ends are compared in both orders.
        const bool sameRoad = starts.size() == 2 && goals.size() == 2 &&
                              ((starts[0].node == goals[0].node && starts[1].node == goals[1].node) ||
                               (starts[0].node == goals[1].node && starts[1].node == goals[0].node));
        if (sameRoad && ahead) best = Plan{flatDistance(from, target), {flat(target)}};
    }
    return best;
}

}  // namespace tanker::level_data
