// The shipped level files against what the game plays: they load, their
// checkpoint chains are the game's, and every level can be driven well
// inside its countdown on the fuel it can get.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "route_plan.h"
#include "level_data/level_data_error.h"
#include "shipped_world.h"

namespace tanker::level_data::testing {
namespace {

TEST(ShippedLevels, EveryFileLoads) {
    try {
        // The first use of the shared world loads the files, so a load error is thrown here and
        // caught below. A static whose initialiser throws is tried again at its next use.
        const GameWorldData& world = shippedWorld();
        EXPECT_EQ(world.missions.size(), 8u);
        EXPECT_EQ(world.freeRoam.mode, LevelMode::FreeRoam);
    } catch (const LevelDataError& e) {
        FAIL() << e.what();
    }
}

struct ChainCase {
    int level;
    std::size_t checkpoints;
    // One length for the whole level: each checkpoint that has a cut-scene must use it.
    float shotSeconds;
    float budget;
};

class ShippedChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ShippedChain, MatchesWhatTheTriggerZonesAndCountdownPlay) {
    const ChainCase c = GetParam();
    const LevelData& level = *shippedWorld().mission(c.level);
    EXPECT_EQ(level.level, c.level);
    EXPECT_EQ(level.budget, c.budget);
    ASSERT_EQ(level.checkpoints.size(), c.checkpoints);
    for (std::size_t i = 0; i < level.checkpoints.size(); ++i) {
        const bool last = i + 1 == level.checkpoints.size();
        const auto& cutscene = level.checkpoints[i].cutscene;
        // Outside level 1 the last checkpoint ends the level without a shot. Level 1 keeps the
        // shot on its only checkpoint, the same split that checkpointSeconds makes.
        if (last && c.level != 1) {
            EXPECT_FALSE(cutscene.has_value()) << "checkpoint " << i << " ends the level";
        } else {
            ASSERT_TRUE(cutscene.has_value()) << "checkpoint " << i;
            // An exact comparison works because the table holds whole seconds, which float stores
            // exactly.
            EXPECT_EQ(cutscene->duration, c.shotSeconds) << "checkpoint " << i;
        }
    }
    ASSERT_TRUE(level.winCamera.has_value());
}

// Each row is level, number of checkpoints, shot seconds and countdown. Level 4 has two
// checkpoints, a 13 s shot at the first and 300 s to finish. The test names come from the level
// number, so a level may have only one row here.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedChain,
                         ::testing::Values(ChainCase{1, 1, 10.0f, 500.0f}, ChainCase{2, 2, 5.0f, 300.0f},
                                           ChainCase{3, 3, 6.0f, 300.0f}, ChainCase{4, 2, 13.0f, 300.0f},
                                           ChainCase{5, 2, 5.0f, 300.0f}, ChainCase{6, 2, 14.0f, 300.0f},
                                           ChainCase{7, 3, 5.0f, 300.0f}, ChainCase{8, 5, 5.0f, 700.0f}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The places each mission text sends the truck to, in order; "pump" stands for any of the pumps.
struct ObjectiveCase {
    int level;
    // "any" accepts whatever place the level has, but the rule against visiting a place twice
    // still applies to it.
    std::vector<std::string> places;
};

class ShippedObjectives : public ::testing::TestWithParam<ObjectiveCase> {};

TEST_P(ShippedObjectives, CheckpointsSitAtThePlacesTheMissionNames) {
    const ObjectiveCase c = GetParam();
    const LevelData& level = *shippedWorld().mission(c.level);
    ASSERT_EQ(level.checkpoints.size(), c.places.size());
    std::vector<std::string> visited;
    for (std::size_t i = 0; i < c.places.size(); ++i) {
        const std::string& place = level.checkpoints[i].place;
        if (c.places[i] == "pump") {
            // rfind with start position 0 can match only at the beginning, so this tests for a
            // prefix: "pump_a" gives 0, while "old_pump_a" gives npos and fails.
            EXPECT_EQ(place.rfind("pump_", 0), 0u) << "checkpoint " << i << " is at '" << place << "'";
        } else if (c.places[i] != "any") {
            EXPECT_EQ(place, c.places[i]) << "checkpoint " << i;
        }
        // Counts before the place is added, so a checkpoint is compared only with those before it.
        EXPECT_EQ(std::count(visited.begin(), visited.end(), place), 0) << "'" << place << "' twice";
        visited.push_back(place);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedObjectives,
                         ::testing::Values(ObjectiveCase{1, {"refinery"}}, ObjectiveCase{2, {"pump", "pump"}},
                                           ObjectiveCase{3, {"pump", "pump", "pump"}},
                                           ObjectiveCase{4, {"oil_station", "pump"}},
                                           ObjectiveCase{5, {"tanker_ship", "pump"}},
                                           ObjectiveCase{6, {"refinery", "tanker_ship"}},
                                           ObjectiveCase{7, {"any", "any", "any"}},
                                           ObjectiveCase{8, {"any", "any", "any", "any", "any"}}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

class ShippedRoute : public ::testing::TestWithParam<int> {};

// Builds the one-line summary that the route test prints: the stops in order, the length, the
// times against the countdown and its 70% limit, and the fuel.
std::string describe(const LevelData& level, const FuelPlan& plan) {
    std::string line = "level " + std::to_string(level.level) + ": " + level.start.nearNode;
    for (const RouteLeg& leg : plan.route.legs) line += " -> " + leg.to;
    char numbers[200];
    std::snprintf(numbers, sizeof numbers,
                  ": %.0f m, about %.0f s of %.0f s (limit %.0f s); fuel: ", plan.route.length,
                  plan.route.totalSeconds, level.budget, 0.7 * level.budget);
    // The first numbers must be appended before the second snprintf writes over the same buffer.
    line += numbers;
    if (plan.stopAt) {
        line += "stop at " + *plan.stopAt + ", ";
    } else {
        line += "one tank, ";
    }
    std::snprintf(numbers, sizeof numbers, "longest stretch %.0f s of %.0f s", plan.longestStretchSeconds,
                  plan.tankSeconds);
    return line + numbers;
}

TEST_P(ShippedRoute, IsDrivenWellInsideTheCountdownOnTheFuelOnTheWay) {
    const LevelData& level = *shippedWorld().mission(GetParam());
    const auto plan = planFuel(shippedWorld(), shippedRoads(), level);
    ASSERT_TRUE(plan.has_value()) << "the tank runs dry and no fuel zone of the level helps";
    // Printed before the limits are checked, so a level that fails them still shows its numbers.
    std::printf("%s\n", describe(level, *plan).c_str());
    // Leaves 30% of the countdown for a player slower than the model: 210 of 300 s, 350 of 500 s,
    // 490 of 700 s.
    EXPECT_LT(plan->route.totalSeconds, 0.7 * level.budget);
    // A fuel stop is on the way, not a trip of its own.
    const double direct = planRoute(shippedRoads(), level).length;
    // Without a fuel stop the two routes are the same and the difference is 0. With one, it is the
    // whole detour, including the way between the road and the zone.
    EXPECT_LT(plan->route.length - direct, 300.0);
}

// Range leaves out its end value, so this runs levels 1 to 8.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedRoute, ::testing::Range(1, 9),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(ShippedLevels, TheLongTourNeedsItsFuelStop) {
    // Level 8 is longer than a tank; if this changes, the fuel zone on its way is no longer put to use.
    const LevelData& level = *shippedWorld().mission(8);
    const auto plan = planFuel(shippedWorld(), shippedRoads(), level);
    ASSERT_TRUE(plan.has_value());
    // The same comparison by which planFuel decides that one tank is not enough, made here on the
    // route without a stop.
    EXPECT_GT(planRoute(shippedRoads(), level).drivingSeconds, plan->tankSeconds);
    EXPECT_TRUE(plan->stopAt.has_value());
}

TEST(ShippedLevels, FiresBelongToTheLevelsThatPutThemOut) {
    for (const LevelData* level : shippedLevels()) {
        // The list includes free roam, so its level number decides what is expected of it too. The
        // check works both ways: a listed level without fires fails, and so does any other level
        // with one.
        const bool expected = level->level == 5 || level->level == 7 || level->level == 8;
        EXPECT_EQ(!level->fires.empty(), expected) << level->file;
    }
    // Level 7's burning shop is on the way, so the side task is a short stop.
    const LevelData& seven = *shippedWorld().mission(7);
    const FuelPlan plan = *planFuel(shippedWorld(), shippedRoads(), seven);
    for (const Fire& fire : seven.fires) {
        bool onRoute = false;
        for (const RouteLeg& leg : plan.route.legs) {
            // A leg's nodes include both of its ends and those it passes through, so a fire near a
            // node that the truck merely drives past counts as on the route.
            onRoute = onRoute || std::count(leg.nodes.begin(), leg.nodes.end(), fire.nearNode) > 0;
        }
        EXPECT_TRUE(onRoute) << fire.id << " near " << fire.nearNode;
    }
}

TEST(ShippedLevels, LevelFiveCarriesDrumsFromTheShip) {
    const LevelData& level = *shippedWorld().mission(5);
    // Without this, an empty cargo list would pass the loop below unchecked.
    ASSERT_FALSE(level.cargo.empty());
    for (const CargoBox& drum : level.cargo) {
        EXPECT_EQ(drum.kind, CargoKind::Drum) << drum.id;
        // The drums must be loaded at the first checkpoint, which the objectives table above
        // places at the tanker ship.
        EXPECT_EQ(drum.loadedAt, level.checkpoints.front().id) << drum.id;
    }
}

}  // namespace
}  // namespace tanker::level_data::testing
