// The town's hanging load and its traffic lanes: the chain carries its own
// load for good and a hard knock breaks it and fails the level; traffic keeps
// to the right-hand lane of every road of its loop.

#include "scenes/ambient_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "game/state/game_constants.h"
#include "level_data/map_queries.h"
#include "platform/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/transform.h"
#include "scenes/traffic_car_builder.h"
#include "scenes/world_builders.h"
#include "support/engine_fixture.h"

namespace {

using platform::Vec3;

// A map with nothing but the chain. Its 14 links of 1.5 m make 21 m, so from the anchor at 26 m it
// ends about 5 m above the ground, which leaves the load room to drop.
tanker::level_data::MapData chainOnly() {
    tanker::level_data::MapData map;
    map.chain.id = "crane_chain";
    map.chain.anchor = {0.0f, 26.0f, 0.0f};
    map.chain.links = 14;
    map.chain.linkLength = 1.5f;
    map.chain.breakForce = 2500.0f;
    map.chain.load = {{2.5f, 1.5f, 2.5f}, 600.0f, {0.4f, 0.3f, 0.2f}};
    return map;
}

// Searching backwards from position 0 can match only at the very start of a text, so this is a
// prefix test: whatever the log adds after "chain broke: " doesn't matter.
bool logged(const platform::Log& log, const std::string& start) {
    for (const std::string& t : log.texts()) {
        if (t.rfind(start, 0) == 0) return true;
    }
    return false;
}

class HangingLoadTest : public testing_support::EngineFixture {
protected:
    // The game constants are static and outlive a test, so they are reset first; otherwise a level
    // failed in one test would still count as failed in the next. The load is looked up by the
    // chain's id with "Load" added, and the tests assert that it was found before using it.
    HangingLoadTest() {
        tanker::GameConstants::resetToInitialValues();
        auto& town = object("Town");
        tanker::buildTownAmbient(town, object("Traffic"), chainOnly());
        start();
        load = engine.findByName("crane_chainLoad");
    }
    platform::GameObject* load = nullptr;
};

TEST_F(HangingLoadTest, TheChainCarriesItsLoadAtRestForGood) {
    ASSERT_NE(load, nullptr);
    const Vec3 before = load->transform().position();
    // A load left out of the physics world would also hang still, and the height check would then
    // pass without any chain holding it.
    ASSERT_TRUE(load->requireComponent<platform::Rigidbody>().inWorld());
    runFor(5.0);
    const Vec3 after = load->transform().position();
    EXPECT_LT(std::fabs(after.y - before.y), 0.05f);
    EXPECT_FALSE(tanker::GameConstants::isLevelFail);
    EXPECT_FALSE(logged(engine.log(), "chain broke: "));
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(HangingLoadTest, AHardKnockBreaksTheChainDropsTheLoadAndFailsTheLevel) {
    ASSERT_NE(load, nullptr);
    frame();
    const float startY = load->transform().position().y;
    // A truck's bump: 10 t at a few metres per second against 600 kg.
    load->requireComponent<platform::Rigidbody>().addForce({40000.0f, 0.0f, 0.0f},
                                                           platform::ForceMode::Impulse);
    // On a free 600 kg body this impulse means 40000 / 600, about 67 m/s sideways. A load cut
    // loose can fall about 4.9 m in one second, well past the 1 m asked for below, while one still
    // on a taut chain would swing upwards.
    runFor(1.0);
    EXPECT_TRUE(tanker::GameConstants::isLevelFail);
    EXPECT_TRUE(logged(engine.log(), "chain broke: "));
    EXPECT_LT(load->transform().position().y, startY - 1.0f);
}

// ---- lanes ------------------------------------------------------------------------------------------

struct LaneCase {
    const char* name;
    std::vector<std::string> loop;
};

class TrafficLaneTest : public testing::TestWithParam<LaneCase> {};

// Signed distance of p to the right of the line a -> b, on the ground.
float rightOfLine(Vec3 p, Vec3 a, Vec3 b) {
    // The cross product on the ground divided by the line's length. Going from (0,0,0) to
    // (100,0,0), a point at (50,0,-2) gives (50 * 0 + 2 * 100) / 100 = 2, two metres to the right;
    // a point on the left comes out negative. The two ends must not coincide on the ground.
    const Vec3 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.z * d.z);
    return ((p.x - a.x) * d.z - (p.z - a.z) * d.x) / len;
}

TEST_P(TrafficLaneTest, EveryCornerOfTheLoopLiesAQuarterRoadToTheRightOfBothItsRoads) {
    tanker::level_data::MapData map;
    // A square with sides of 100 m. Only the road from c to d is 12 m wide, so corners c and d
    // join two different widths while a and b join equal ones.
    map.nodes = {{"a", {0, 0, 0}}, {"b", {100, 0, 0}}, {"c", {100, 0, 100}}, {"d", {0, 0, 100}}};
    for (const auto& [from, to, width] : {std::tuple{"a", "b", 8.0f}, std::tuple{"b", "c", 8.0f},
                                          std::tuple{"c", "d", 12.0f}, std::tuple{"d", "a", 8.0f}}) {
        tanker::level_data::RoadSegment s;
        s.from = from;
        s.to = to;
        s.width = width;
        map.segments.push_back(s);
    }
    const auto& loop = GetParam().loop;
    const std::vector<Vec3> lane = tanker::trafficLane(map, loop);
    ASSERT_EQ(lane.size(), loop.size());
    const std::size_t n = loop.size();
    auto at = [&](std::size_t i) { return tanker::level_data::requireNodePosition(map, loop[i % n]); };
    // Each road is stored in one direction only, so both are compared; the clockwise loop runs
    // against all of them. A pair of nodes without a road gives 0.
    auto width = [&](std::size_t i, std::size_t j) {
        for (const auto& s : map.segments) {
            if ((s.from == loop[i % n] && s.to == loop[j % n]) ||
                (s.to == loop[i % n] && s.from == loop[j % n]))
                return s.width;
        }
        return 0.0f;
    };
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE("corner " + loop[i]);
        // Adding n - 1 steps back one corner without taking the unsigned index below zero at
        // corner 0; the modulo in the helpers wraps it round.
        const float inWidth = width(i + n - 1, i);
        const float outWidth = width(i, i + 1);
        // A quarter of the mean of both widths. At b that is 0.125 * (8 + 8) = 2 m, at c 0.125 *
        // (8 + 12) = 2.5 m. One offset for both roads is what lets the corner lie equally far from
        // either line.
        const float expected = 0.125f * (inWidth + outWidth);
        EXPECT_NEAR(rightOfLine(lane[i], at(i + n - 1), at(i)), expected, 0.01f);
        EXPECT_NEAR(rightOfLine(lane[i], at(i), at(i + 1)), expected, 0.01f);
        EXPECT_GT(lane[i].y, 0.0f);  // at body height, not in the road
    }
}

// The same square driven both ways: the right-hand lane then has to change sides, so an offset
// that merely pointed outwards or inwards would fail one of the two.
INSTANTIATE_TEST_SUITE_P(BothWaysRound, TrafficLaneTest,
                         testing::Values(LaneCase{"Anticlockwise", {"a", "b", "c", "d"}},
                                         LaneCase{"Clockwise", {"a", "d", "c", "b"}}),
                         [](const testing::TestParamInfo<LaneCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
