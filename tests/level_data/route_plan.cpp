/*
 * Estimates how long a level takes to drive and whether its fuel lasts. planRoute lines up the
 * start, the checkpoints and an optional fuel stop, joins neighbours by shortest roads and adds
 * the waiting time from checkpointSeconds. planFuel first takes the route without a stop; if that
 * outlasts a tank, it tries each of the level's fuel zones at each position in the chain and keeps
 * the quickest that works.
 */
#include "route_plan.h"

#include <algorithm>
#include <stdexcept>

#include "platform/vehicle/vehicle_settings.h"
#include "level_data/level_rules.h"

namespace tanker::level_data::testing {

namespace {

struct Stop {
    std::string id;
    std::string node;
    platform::Vec3 position{};
    bool refuels = false;
};

// Straight line between a stop and its node, which must be in the graph. It is added to the leg
// that arrives and to the leg that leaves, so a stop 10 m off its node costs 20 m.
double offRoad(const RoadGraph& roads, const Stop& stop) {
    return glm::length(stop.position - roads.node(stop.node)->position);
}

}  // namespace

double checkpointSeconds(const LevelData& level, std::size_t index) {
    // Fade 2 s, the shot, 1.5 s back through black, then the message to close.
    const double shot = 2.0 + cutsceneDelayFor(level.level) + 1.5;
    // Tested before the last-checkpoint rule, so level 1 is charged for its shot even when the
    // checkpoint ends the level.
    if (level.level == 1)
        return std::max(kShortestCutscene, shot);  // the filling shot ends at the win camera
    if (index + 1 == level.checkpoints.size()) return kWinSequence;
    return std::max(kShortestCutscene, shot + kMessageReading);
}

RoutePlan planRoute(const RoadGraph& roads, const LevelData& level, const FuelZone* fuelStop,
                    std::size_t stopAfter) {
    std::vector<Stop> stops{{"start", level.start.nearNode, level.start.position, false}};
    // Runs one step past the last checkpoint so that a fuel stop can also come at the very end.
    // With two checkpoints, stopAfter 1 gives start, first checkpoint, fuel, second checkpoint.
    for (std::size_t i = 0; i <= level.checkpoints.size(); ++i) {
        if (fuelStop != nullptr && i == stopAfter) {
            stops.push_back({fuelStop->id, fuelStop->nearNode, fuelStop->position, true});
        }
        if (i < level.checkpoints.size()) {
            const Checkpoint& checkpoint = level.checkpoints[i];
            stops.push_back({checkpoint.id, checkpoint.nearNode, checkpoint.position, false});
        }
    }
    RoutePlan plan;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const auto road = roads.shortestRoute(stops[i - 1].node, stops[i].node);
        if (!road) throw std::runtime_error("no road from " + stops[i - 1].id + " to " + stops[i].id);
        RouteLeg leg{stops[i].id, road->length + offRoad(roads, stops[i - 1]) + offRoad(roads, stops[i]),
                     road->nodes};
        plan.length += leg.length;
        plan.legs.push_back(std::move(leg));
    }
    plan.drivingSeconds = plan.length / kCruiseSpeed;
    plan.totalSeconds = kOpeningDialog + plan.drivingSeconds;
    // A fuel stop costs only its extra driving; waiting time is added for checkpoints alone.
    for (std::size_t i = 0; i < level.checkpoints.size(); ++i)
        plan.totalSeconds += checkpointSeconds(level, i);
    return plan;
}

std::optional<FuelPlan> planFuel(const GameWorldData& world, const RoadGraph& roads, const LevelData& level) {
    const platform::VehicleSettings truck;
    FuelPlan best;
    best.tankSeconds = truck.fuelCapacity / truck.fuelConsumptionRate;
    best.route = planRoute(roads, level);
    best.longestStretchSeconds = best.route.drivingSeconds;
    if (best.longestStretchSeconds <= best.tankSeconds) return best;

    std::optional<FuelPlan> found;
    for (const std::string& zoneId : level.fuelZones) {
        const FuelZone* zone = findById(world.map.fuelZones, zoneId);
        for (std::size_t after = 0; after <= level.checkpoints.size(); ++after) {
            FuelPlan plan = best;
            plan.route = planRoute(roads, level, zone, after);
            double before = 0.0;
            // The fuel stop is stop number after + 1, so legs 0 to after are the drive up to the
            // refill.
            for (std::size_t leg = 0; leg <= after; ++leg)
                before += plan.route.legs[leg].length / kCruiseSpeed;
            plan.longestStretchSeconds = std::max(before, plan.route.drivingSeconds - before);
            if (plan.longestStretchSeconds > plan.tankSeconds) continue;
            plan.stopAt = zoneId;
            plan.stopAfter = after;
            // Strictly less, so on a tie the zone listed first and the earlier stop win.
            if (!found || plan.route.totalSeconds < found->route.totalSeconds) found = plan;
        }
    }
    return found;
}

}  // namespace tanker::level_data::testing
