/*
 * Checks the road graph's answers on one small hand-made town: shortest routes, segment lookup,
 * open-road tests and connected groups. The fixture builds a fresh graph for each test. No segment
 * states a length, so the expected metres follow from the node positions. Closed roads can still
 * be looked up but carry no route.
 */
#include "level_data/road_graph.h"

#include <gtest/gtest.h>

namespace tanker::level_data {
namespace {

// A square block a-b-c-d of 100 m sides with a closed diagonal a-c, and e beyond a closed road from d.
class SmallTown : public ::testing::Test {
protected:
    static RoadSegment road(const char* from, const char* to, bool closed = false) {
        RoadSegment segment;
        segment.from = from;
        segment.to = to;
        segment.closed = closed;
        return segment;
    }

    // The closed road d-e is 500 m long and is e's only link, so e is in the graph yet cut off.
    RoadGraph graph{
        {{"a", {0, 0, 0}}, {"b", {100, 0, 0}}, {"c", {100, 0, 100}}, {"d", {0, 0, 100}}, {"e", {0, 0, 600}}},
        {road("a", "b"), road("b", "c"), road("c", "d"), road("d", "a"), road("a", "c", true),
         road("d", "e", true), road("a", "nowhere")}};
};

TEST_F(SmallTown, RoutesGoRoundAClosedShortcut) {
    // Both ways round, by b or by d, are 100 + 100 = 200 m, while the closed diagonal would be
    // about 141 m. Because they tie, the middle node is left unchecked.
    const auto route = graph.shortestRoute("a", "c");
    ASSERT_TRUE(route.has_value());
    EXPECT_DOUBLE_EQ(route->length, 200.0);
    ASSERT_EQ(route->nodes.size(), 3u);
    EXPECT_EQ(route->nodes.front(), "a");
    EXPECT_EQ(route->nodes.back(), "c");
}

TEST_F(SmallTown, PicksTheShorterWayRound) {
    const auto route = graph.shortestRoute("b", "d");
    ASSERT_TRUE(route.has_value());
    EXPECT_DOUBLE_EQ(route->length, 200.0);
    // Asked against the direction in which b-c is listed, so this also shows that roads run both
    // ways.
    const auto direct = graph.shortestRoute("c", "b");
    ASSERT_TRUE(direct.has_value());
    EXPECT_DOUBLE_EQ(direct->length, 100.0);
    EXPECT_EQ(direct->nodes, (std::vector<std::string>{"c", "b"}));
}

TEST_F(SmallTown, NoRouteBeyondAClosedRoadOrToAnUnknownNode) {
    EXPECT_FALSE(graph.shortestRoute("a", "e").has_value());
    EXPECT_FALSE(graph.shortestRoute("a", "nowhere").has_value());
    // A route from a node to itself exists: zero length and that one node, not nullopt.
    const auto home = graph.shortestRoute("d", "d");
    ASSERT_TRUE(home.has_value());
    EXPECT_EQ(home->length, 0.0);
    EXPECT_EQ(home->nodes, (std::vector<std::string>{"d"}));
}

TEST_F(SmallTown, SegmentsAreFoundEitherWayAndClosedOnesCarryNoRoute) {
    ASSERT_NE(graph.segmentBetween("c", "a"), nullptr);
    EXPECT_TRUE(graph.segmentBetween("c", "a")->closed);
    EXPECT_FALSE(graph.hasOpenRoad("a", "c"));
    EXPECT_TRUE(graph.hasOpenRoad("b", "a"));
    EXPECT_EQ(graph.segmentBetween("b", "d"), nullptr);
    // The segment to an unknown node is left out.
    EXPECT_EQ(graph.segments().size(), 6u);
}

TEST_F(SmallTown, GroupsFollowOpenRoadsOnly) {
    const auto groups = graph.connectedGroups();
    ASSERT_EQ(groups.size(), 2u);
    // The order of the groups and of the ids inside them is compared too.
    EXPECT_EQ(groups[0], (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(groups[1], (std::vector<std::string>{"e"}));
}

}  // namespace
}  // namespace tanker::level_data
