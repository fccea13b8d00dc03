// The route model the content tests judge the levels by, on a made-up road:
// start - 2400 m - pump - 2400 m - harbour, a fuel zone beside the pump.

#include "route_plan.h"

#include <gtest/gtest.h>

namespace tanker::level_data::testing {
namespace {

class LongRoad : public ::testing::Test {
protected:
    LongRoad() {
        world.map.nodes = {{"start", {0, 0, 0}}, {"pump", {2400, 0, 0}}, {"harbour", {4800, 0, 0}}};
        RoadSegment first;
        first.from = "start";
        first.to = "pump";
        RoadSegment second;
        second.from = "pump";
        second.to = "harbour";
        world.map.segments = {first, second};
        FuelZone fuel;
        fuel.id = "fuel_pump";
        fuel.nearNode = "pump";
        fuel.position = {2400, 0, 10};
        world.map.fuelZones = {fuel};

        // Any level but 1 would keep clear of the level 1 rule in checkpointSeconds, so the first
        // checkpoint is priced as a cut-scene and the last as the win sequence.
        level.level = 2;
        level.budget = 300.0f;
        level.start.nearNode = "start";
        Checkpoint pump;
        pump.id = "deliver_pump";
        pump.nearNode = "pump";
        pump.position = {2400, 0, 0};
        Checkpoint harbour;
        harbour.id = "deliver_harbour";
        harbour.nearNode = "harbour";
        harbour.position = {4800, 0, 0};
        level.checkpoints = {pump, harbour};
    }

    // Builds a new graph at each call, so a change a test makes to the world beforehand is seen.
    RoadGraph roads() const { return RoadGraph(world.map.nodes, world.map.segments); }

    GameWorldData world;
    LevelData level;
};

TEST_F(LongRoad, TimesTheDriveTheDialogsAndTheShots) {
    // 4800 m at 12 m/s is 400 s, and 400 + 5 + 15 + 5.5 gives 425.5 s. The 15 s minimum applies
    // only while the level's shot is at most 8.5 s, as 2 + 8.5 + 1.5 + 3 = 15.
    const RoutePlan plan = planRoute(roads(), level);
    EXPECT_DOUBLE_EQ(plan.length, 4800.0);
    EXPECT_DOUBLE_EQ(plan.drivingSeconds, 400.0);
    EXPECT_DOUBLE_EQ(plan.totalSeconds, 400.0 + kOpeningDialog + kShortestCutscene + kWinSequence);
}

TEST_F(LongRoad, ALongShotCostsMoreThanTheShortestCutscene) {
    level.level = 4;  // 13 s before its fade
    // 2 + 13 + 1.5 + 3 = 19.5 s, which is above the 15 s minimum.
    EXPECT_GT(checkpointSeconds(level, 0), kShortestCutscene);
    EXPECT_DOUBLE_EQ(checkpointSeconds(level, 1), kWinSequence);
}

TEST_F(LongRoad, StopsForFuelWhereTheTankWouldRunDry) {
    // This needs a default truck whose tank lasts less than the full 400 s but at least 2410 / 12,
    // about 200.8 s.
    level.fuelZones = {"fuel_pump"};
    const auto plan = planFuel(world, roads(), level);
    ASSERT_TRUE(plan.has_value());
    ASSERT_TRUE(plan->stopAt.has_value());
    EXPECT_EQ(*plan->stopAt, "fuel_pump");
    // Beside the pump: just before or just after delivering there, the same drive.
    EXPECT_LE(plan->stopAfter, 1u);
    EXPECT_DOUBLE_EQ(plan->longestStretchSeconds, (2400.0 + 10.0) / kCruiseSpeed);
    // The zone lies 10 m off the pump's node, so going in and out adds 20 m to the 4800 m.
    EXPECT_DOUBLE_EQ(plan->route.length, 4820.0);
}

TEST_F(LongRoad, WithoutAFuelZoneTheLevelCannotBeDriven) {
    // The level lists no fuel zones, so planFuel has no candidate to try once the single tank
    // falls short.
    EXPECT_FALSE(planFuel(world, roads(), level).has_value());
}

TEST_F(LongRoad, AShortLevelLastsOnOneTank) {
    // Leaves only the pump delivery: 2400 m, or 200 s of driving.
    level.checkpoints.pop_back();
    const auto plan = planFuel(world, roads(), level);
    ASSERT_TRUE(plan.has_value());
    EXPECT_FALSE(plan->stopAt.has_value());
    EXPECT_DOUBLE_EQ(plan->longestStretchSeconds, 200.0);
}

}  // namespace
}  // namespace tanker::level_data::testing
