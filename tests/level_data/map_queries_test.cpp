#include "level_data/map_queries.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "level_data/route_planner.h"
#include "support/vec_expect.h"

namespace tanker::level_data {
namespace {

using platform::Vec3;

RoadSegment road(const char* from, const char* to, float width = 8.0f, bool closed = false) {
    RoadSegment segment;
    segment.from = from;
    segment.to = to;
    segment.width = width;
    segment.closed = closed;
    return segment;
}

// A square block a-b-c-d of 100 m sides with a wide avenue a-b and a closed diagonal a-c.
MapData squareBlock() {
    MapData map;
    map.nodes = {{"a", {0, 0, 0}}, {"b", {100, 0, 0}}, {"c", {100, 0, 100}}, {"d", {0, 0, 100}}};
    map.segments = {road("a", "b", 14.0f), road("b", "c"), road("c", "d"), road("d", "a"),
                    road("a", "c", 8.0f, true)};
    return map;
}

TEST(MapQueries, NodePositionsAreFoundByIdAndAnUnknownIdIsNamed) {
    const MapData map = squareBlock();
    ASSERT_TRUE(nodePosition(map, "c").has_value());
    testing_support::expectNear(*nodePosition(map, "c"), {100, 0, 100});
    EXPECT_FALSE(nodePosition(map, "z").has_value());
    testing_support::expectNear(requireNodePosition(map, "b"), {100, 0, 0});
    try {
        requireNodePosition(map, "z");
        FAIL() << "an unknown node must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "no road node 'z'");
    }
}

TEST(MapQueries, RoadWidthIsTheSameBothWaysAndDefaultsWhereNoRoadJoins) {
    const MapData map = squareBlock();
    EXPECT_FLOAT_EQ(roadWidth(map, "a", "b"), 14.0f);
    EXPECT_FLOAT_EQ(roadWidth(map, "b", "a"), 14.0f);
    EXPECT_FLOAT_EQ(roadWidth(map, "b", "d"), RoadSegment{}.width);
}

TEST(RoutePlannerTest, GoesAroundTheBlockOnOpenRoadsAndEndsAtTheTarget) {
    const MapData map = squareBlock();
    const RoutePlanner planner(map);
    // Just off the avenue near a, heading towards a; the target stands beside road c-d.
    const auto plan = planner.plan({10, 0, 2}, {-1, 0, 0}, {50, 0, 102});
    ASSERT_TRUE(plan.has_value());
    // a, d, then the target.
    ASSERT_EQ(plan->points.size(), 3u);
    testing_support::expectNear(plan->points[0], {0, 0, 0});
    testing_support::expectNear(plan->points[1], {0, 0, 100});
    testing_support::expectNear(plan->points.back(), {50, 0, 102});
    // Onto the avenue and back to a (12 m), a -> d (100 m), then to the target beside c-d (52 m).
    EXPECT_NEAR(plan->length, 164.0, 0.5);
}

TEST(RoutePlannerTest, ATargetAheadOnTheSameRoadIsReachedStraight) {
    const MapData map = squareBlock();
    const RoutePlanner planner(map);
    const auto plan = planner.plan({10, 0, 0}, {1, 0, 0}, {80, 0, 1});
    ASSERT_TRUE(plan.has_value());
    ASSERT_EQ(plan->points.size(), 1u);
    EXPECT_NEAR(plan->length, 70.0, 0.1);
}

TEST(RoutePlannerTest, TurningRoundCostsMoreThanDrivingOnInTheSameDirection) {
    const MapData map = squareBlock();
    const RoutePlanner planner(map);
    // Halfway along a-b; the target beside d. Facing a, the way via a is short; facing b it costs a turn.
    const auto facingA = planner.plan({50, 0, 0}, {-1, 0, 0}, {0, 0, 98});
    const auto facingB = planner.plan({50, 0, 0}, {1, 0, 0}, {0, 0, 98});
    ASSERT_TRUE(facingA.has_value());
    ASSERT_TRUE(facingB.has_value());
    EXPECT_LT(facingA->length, facingB->length);
}

TEST(RoutePlannerTest, NoOpenRoadBetweenThemGivesNoPlan) {
    MapData map = squareBlock();
    map.nodes.push_back({"island", {500, 0, 500}});
    map.nodes.push_back({"pier", {600, 0, 500}});
    map.segments.push_back(road("island", "pier"));
    const RoutePlanner planner(map);
    EXPECT_FALSE(planner.plan({10, 0, 0}, {1, 0, 0}, {550, 0, 501}).has_value());
}

}  // namespace
}  // namespace tanker::level_data
