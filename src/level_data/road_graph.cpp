/*
 * Builds an undirected graph from copies of the nodes and segments and answers lookups, shortest
 * routes and groupings on it. Ids are turned into node indices once, and the work inside runs on
 * those. Closed roads can be looked up as segments but get no edges, so routes and groups ignore
 * them. The tables are filled in the constructor and hold positions in nodes_ and segments_, so
 * neither vector may be reordered afterwards.
 */
#include "level_data/road_graph.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>

namespace tanker::level_data {

namespace {

// Gives a pair of nodes one key whatever the direction: (5, 2) and (2, 5) both become (2, 5).
// Storing and looking up must both use it.
std::pair<std::size_t, std::size_t> ordered(std::size_t a, std::size_t b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

}  // namespace

RoadGraph::RoadGraph(const std::vector<RoadNode>& nodes, const std::vector<RoadSegment>& segments)
    : nodes_(nodes), edges_(nodes.size()) {
    for (std::size_t i = 0; i < nodes_.size(); ++i) index_.emplace(nodes_[i].id, i);
    for (const RoadSegment& segment : segments) {
        const auto from = indexOf(segment.from);
        const auto to = indexOf(segment.to);
        if (!from || !to || *from == *to) continue;
        // The index stored is the one the segment gets from the push_back that follows, so nothing
        // may come between that changes segments_. A second segment for the same pair is dropped
        // and the first one stays.
        if (!segmentIndex_.emplace(ordered(*from, *to), segments_.size()).second) continue;
        segments_.push_back(segment);
        if (segment.closed) continue;
        const double length = glm::length(nodes_[*to].position - nodes_[*from].position);
        edges_[*from].push_back({*to, length});
        edges_[*to].push_back({*from, length});
    }
}

std::optional<std::size_t> RoadGraph::indexOf(std::string_view id) const {
    const auto found = index_.find(id);
    if (found == index_.end()) return std::nullopt;
    return found->second;
}

// The pointer leads into the graph's own copy of the nodes and is valid only as long as the graph.
const RoadNode* RoadGraph::node(std::string_view id) const {
    const auto index = indexOf(id);
    return index ? &nodes_[*index] : nullptr;
}

const RoadSegment* RoadGraph::segmentBetween(std::string_view a, std::string_view b) const {
    const auto from = indexOf(a);
    const auto to = indexOf(b);
    if (!from || !to) return nullptr;
    const auto found = segmentIndex_.find(ordered(*from, *to));
    return found == segmentIndex_.end() ? nullptr : &segments_[found->second];
}

bool RoadGraph::hasOpenRoad(std::string_view a, std::string_view b) const {
    const RoadSegment* segment = segmentBetween(a, b);
    return segment != nullptr && !segment->closed;
}

// Dijkstra's algorithm with the nearest open entry on top of the queue. Equal ends give a route of
// length 0 with that one node.
std::optional<RoadGraph::Route> RoadGraph::shortestRoute(std::string_view from, std::string_view to) const {
    const auto start = indexOf(from);
    const auto goal = indexOf(to);
    if (!start || !goal) return std::nullopt;

    constexpr double kUnreached = std::numeric_limits<double>::infinity();
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::vector<double> distance(nodes_.size(), kUnreached);
    std::vector<std::size_t> previous(nodes_.size(), kNone);
    using Entry = std::pair<double, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    distance[*start] = 0.0;
    open.push({0.0, *start});
    while (!open.empty()) {
        const auto [reached, at] = open.top();
        open.pop();
        // A node is queued again when a shorter way is found, and the old entry stays behind. If
        // it was queued at 10 and then at 7, the 7 is handled first and the 10 is skipped here.
        if (reached > distance[at]) continue;
        // Lengths are not negative, so the goal's distance is final once it comes off the queue.
        if (at == *goal) break;
        for (const Edge& edge : edges_[at]) {
            const double through = reached + edge.length;
            if (through < distance[edge.to]) {
                distance[edge.to] = through;
                previous[edge.to] = at;
                open.push({through, edge.to});
            }
        }
    }
    if (distance[*goal] == kUnreached) return std::nullopt;

    Route route;
    route.length = distance[*goal];
    // Walks back from the goal; the start has no previous node and ends the loop, which leaves the
    // list to be reversed.
    for (std::size_t at = *goal; at != kNone; at = previous[at]) route.nodes.push_back(nodes_[at].id);
    std::reverse(route.nodes.begin(), route.nodes.end());
    return route;
}

std::vector<std::vector<std::string>> RoadGraph::connectedGroups() const {
    std::vector<int> group(nodes_.size(), -1);
    std::vector<std::vector<std::string>> groups;
    for (std::size_t first = 0; first < nodes_.size(); ++first) {
        if (group[first] >= 0) continue;
        const int current = static_cast<int>(groups.size());
        std::vector<std::size_t> members{first};
        group[first] = current;
        // members is both the queue and the result. It grows inside the loop, so it is walked by
        // index; a push_back could invalidate iterators.
        for (std::size_t next = 0; next < members.size(); ++next) {
            for (const Edge& edge : edges_[members[next]]) {
                if (group[edge.to] < 0) {
                    group[edge.to] = current;
                    members.push_back(edge.to);
                }
            }
        }
        // The search adds nodes in the order it meets them; sorting the indices restores node
        // order.
        std::sort(members.begin(), members.end());
        std::vector<std::string> names;
        for (std::size_t member : members) names.push_back(nodes_[member].id);
        groups.push_back(std::move(names));
    }
    return groups;
}

}  // namespace tanker::level_data
