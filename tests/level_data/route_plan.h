#pragma once
// How long a level takes a truck that cruises at 12 m/s (about 43 km/h) along
// the shortest roads from checkpoint to checkpoint, and whether its tank
// lasts, burning fuel as at full engine speed all the way.

#include <optional>
#include <string>
#include <vector>

#include "level_data/game_world_data.h"
#include "level_data/road_graph.h"

namespace tanker::level_data::testing {

inline constexpr double kCruiseSpeed = 12.0;       // m/s
inline constexpr double kOpeningDialog = 5.0;      // reading the mission text; the countdown runs
inline constexpr double kShortestCutscene = 15.0;  // a cut-scene with its fades and message, at least
inline constexpr double kMessageReading = 3.0;     // closing "Now Deliver To Next Destination!!"
inline constexpr double kWinSequence = 5.5;        // last checkpoint to the completion panel

struct RouteLeg {
    std::string to;  // checkpoint or fuel zone id
    double length = 0.0;
    std::vector<std::string> nodes;
};

struct RoutePlan {
    std::vector<RouteLeg> legs;
    double length = 0.0;
    double drivingSeconds = 0.0;
    double totalSeconds = 0.0;  // driving, dialogs and cut-scenes
};

// Seconds of countdown that checkpoint `index` of the level costs after the truck reaches it.
double checkpointSeconds(const LevelData& level, std::size_t index);

// Start to each checkpoint in turn; with `fuelStop`, the fuel zone is visited once `stopAfter` checkpoints
// are reached (0: on the way to the first).
RoutePlan planRoute(const RoadGraph& roads, const LevelData& level, const FuelZone* fuelStop = nullptr,
                    std::size_t stopAfter = 0);

struct FuelPlan {
    double tankSeconds = 0.0;            // full throttle from a full tank
    std::optional<std::string> stopAt;   // the fuel zone visited, when the tank alone does not last
    std::size_t stopAfter = 0;           // checkpoints reached before the stop
    double longestStretchSeconds = 0.0;  // driving between refills
    RoutePlan route;
};

// The route that lasts on one tank, else the quickest one with a single stop at one of the level's fuel
// zones after which neither stretch runs the tank dry; nullopt when there is none.
std::optional<FuelPlan> planFuel(const GameWorldData& world, const RoadGraph& roads, const LevelData& level);

}  // namespace tanker::level_data::testing
